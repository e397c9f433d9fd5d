#pragma once

#include <QObject>

#include <functional>

class QTimer;

// Runs a preview once the event queue is empty, however many changes asked for it: a slider
// drag on a big picture never queues stale work, and the last change always gets its preview.
class CoalescedPreview : public QObject {
    Q_OBJECT

public:
    CoalescedPreview(QObject* parent, std::function<void()> preview);

    void schedule();
    // Cancels a pending preview; the caller is about to run it.
    void cancel();
    // Runs a pending preview now.
    void flush();

private:
    QTimer* timer_;
    std::function<void()> preview_;
};
