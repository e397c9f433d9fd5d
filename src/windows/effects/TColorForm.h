#pragma once

#include <QDialog>
#include <QImage>

class QLabel;
class QPushButton;
class QSlider;
class CoalescedPreview;
class DocumentContext;

// Red, green and blue balance with live preview over the picture on screen; Close applies the
// balance to the raster.
class TColorForm : public QDialog {
    Q_OBJECT

public:
    TColorForm(DocumentContext& context, QWidget* parent);

    // Shows the window and marks the picture modified afterwards.
    void runModal();
    void InitPos();

    bool IsChange = false;
    QSlider* RedBar;
    QSlider* GreenBar;
    QSlider* BlueBar;
    QLabel *RedValue, *GreenValue, *BlueValue;
    QPushButton* ResetButton;
    QPushButton* CloseButton;

public slots:
    void RedBarChange();
    void ResetButtonClick();
    void CloseButtonClick();

protected:
    void done(int result) override;

private:
    void schedulePreview();
    // One step when the window closed with the picture changed.
    void recordChange();

    DocumentContext& context_;
    CoalescedPreview* preview_;
};
