#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QSlider;

// "JPEG Quality": the slider takes effect at once; there is no cancel.
class TJPEGForm : public QDialog {
    Q_OBJECT

public:
    explicit TJPEGForm(QWidget* parent = nullptr);

    void setQuality(int quality);
    int quality() const;

    QSlider* QualityBar;
    QLabel* QualityLabel;
    QPushButton* CloseButton;

signals:
    void qualityChanged(int quality);

public slots:
    void QualityBarChange();
    void CloseButtonClick();
};
