/*
 * Keeps one row of caption, bar and Stop for each job of the JobRunner, keyed by job id. started
 * adds a row, progressed refreshes it from runner_.status, and finished removes it. The panel is
 * visible while rows_ holds any row and hides when it empties. The accessors return null or an
 * empty string for ids without a row.
 */
#include "main/JobProgressPanel.h"

#include "jobs/JobRunner.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <limits>

JobProgressPanel::JobProgressPanel(JobRunner& runner, QWidget* parent)
    : QWidget(parent)
    , runner_(runner)
    , layout_(new QVBoxLayout(this))
{
    layout_->setContentsMargins(10, 2, 10, 2);
    layout_->setSpacing(2);
    connect(&runner_, &JobRunner::started, this, &JobProgressPanel::addRow);
    connect(&runner_, &JobRunner::progressed, this, &JobProgressPanel::showProgress);
    connect(&runner_, &JobRunner::finished, this, &JobProgressPanel::removeRow);
    // Jobs already running when the panel is made get their rows here.
    for (const quint64 id : runner_.jobs())
        addRow(id);
    setVisible(!rows_.empty());
}

void JobProgressPanel::addRow(quint64 id)
{
    Row row;
    row.widget = new QWidget;
    row.widget->setFixedHeight(28);
    row.caption = new QLabel;
    row.bar = new QProgressBar;
    row.stop = new QPushButton(tr("Stop"));
    auto* line = new QHBoxLayout(row.widget);
    line->setContentsMargins(0, 0, 0, 0);
    line->addWidget(row.caption);
    line->addWidget(row.bar, 1);
    line->addWidget(row.stop);
    // The id is captured, so each Stop ends only its own job.
    connect(row.stop, &QPushButton::clicked, this, [this, id] { runner_.stop(id); });
    layout_->addWidget(row.widget);
    rows_.emplace(id, row);
    showProgress(id);
    show();
}

void JobProgressPanel::showProgress(quint64 id)
{
    const auto found = rows_.find(id);
    if (found == rows_.end())
        return;
    Row& row = found->second;
    const JobRunner::Status status = runner_.status(id);
    row.caption->setText(status.caption);
    row.caption->setVisible(!status.caption.isEmpty());
    // The bar counts in int: 64-bit maxima are shifted down to fit.
    int shift = 0;
    // A maximum of 2^33 needs a shift of 3: 2^33 >> 2 is still above 2^31 − 1, but 2^33 >> 3 is
    // not. The position is capped at the maximum and shifted the same way.
    while ((status.maximum >> shift) > std::numeric_limits<int>::max())
        ++shift;
    // A maximum of none shows the bar busy.
    row.bar->setRange(0, int(status.maximum >> shift));
    row.bar->setValue(int(std::min(status.position, status.maximum) >> shift));
}

void JobProgressPanel::removeRow(quint64 id)
{
    const auto found = rows_.find(id);
    if (found == rows_.end())
        return;
    // Later: the row's own Stop may be what ended the job, inside its click.
    found->second.widget->hide();
    found->second.widget->deleteLater();
    // The entry is erased now even though the widget goes later, so a repeated finish for this id
    // finds nothing.
    rows_.erase(found);
    if (rows_.empty())
        hide();
}

QPushButton* JobProgressPanel::stopButton(quint64 id) const
{
    const auto found = rows_.find(id);
    return found == rows_.end() ? nullptr : found->second.stop;
}

QProgressBar* JobProgressPanel::progressBar(quint64 id) const
{
    const auto found = rows_.find(id);
    return found == rows_.end() ? nullptr : found->second.bar;
}

QString JobProgressPanel::caption(quint64 id) const
{
    const auto found = rows_.find(id);
    return found == rows_.end() ? QString() : found->second.caption->text();
}
