#pragma once

#include <QDialog>
#include <QSize>

#include <optional>

class QCheckBox;
class QPushButton;
class QSpinBox;
class UiHost;

// "Resize": the new width and height, kept proportional to the picture when asked.
class TResizeForm : public QDialog {
    Q_OBJECT

public:
    explicit TResizeForm(QWidget* parent = nullptr);

    // Shows the picture's size modally; the size asked for, or nothing when cancelled.
    std::optional<QSize> ask(UiHost& host, QSize picture);

    bool IsChange = true;
    QSpinBox* WidthSpin;
    QSpinBox* HeightSpin;
    QCheckBox* PropCheck;
    QPushButton* OKButton;
    QPushButton* CancelButton;

public slots:
    void WidthSpinChange();
    void HeightSpinChange();

private:
    void setOtherSide(QSpinBox* spin, int value);

    QSize picture_;
};
