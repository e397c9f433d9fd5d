/*
 * Wraps a zero-interval single-shot timer: each schedule restarts it, so many requests before the
 * event loop runs produce one preview call. cancel drops a pending call, and flush runs the
 * preview at once if one is pending.
 */
#include "effects/CoalescedPreview.h"

#include <QTimer>

CoalescedPreview::CoalescedPreview(QObject* parent, std::function<void()> preview)
    : QObject(parent)
    , timer_(new QTimer(this))
    , preview_(std::move(preview))
{
    timer_->setSingleShot(true);
    timer_->setInterval(0);
    connect(timer_, &QTimer::timeout, this, [this] { preview_(); });
}

void CoalescedPreview::schedule()
{
    timer_->start();
}

void CoalescedPreview::cancel()
{
    timer_->stop();
}

void CoalescedPreview::flush()
{
    if (timer_->isActive())
        preview_();
}
