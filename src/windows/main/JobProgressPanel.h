#pragma once

#include <QWidget>

#include <map>

class JobRunner;
class QLabel;
class QProgressBar;
class QPushButton;
class QVBoxLayout;

// The progress panel: one row per running job with its caption, its progress bar and its own
// "Stop". Shown while any job runs.
class JobProgressPanel : public QWidget {
    Q_OBJECT

public:
    explicit JobProgressPanel(JobRunner& runner, QWidget* parent = nullptr);

    int rowCount() const { return int(rows_.size()); }
    // The Stop button of the row of job `id`, or none.
    QPushButton* stopButton(quint64 id) const;
    QProgressBar* progressBar(quint64 id) const;
    QString caption(quint64 id) const;

private:
    struct Row {
        QWidget* widget;
        QLabel* caption;
        QProgressBar* bar;
        QPushButton* stop;
    };

    void addRow(quint64 id);
    void showProgress(quint64 id);
    void removeRow(quint64 id);

    JobRunner& runner_;
    QVBoxLayout* layout_;
    std::map<quint64, Row> rows_;
};
