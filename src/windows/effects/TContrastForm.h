#pragma once

#include "effects/EffectWorkspace.h"
#include "effects/TQOperation.h"

#include <QDialog>
#include <QImage>

class QPushButton;
class QSlider;
class CoalescedPreview;
class DocumentContext;

// The one-slider preview: each slider position restores the picture taken at opening and
// applies the effect anew; Close keeps the last result.
class TContrastForm : public QDialog {
    Q_OBJECT

public:
    TContrastForm(DocumentContext& context, QWidget* parent);

    // Sets the effect, caption and range, takes the copy of the raster and shows the window.
    void openFor(TQOperation operation, const QString& caption, int minimum, int maximum);

    TQOperation Operation = qoContrast;
    bool IsChange = false;
    QImage Buffer;
    QSlider* ContrastBar;
    QPushButton* ResetButton;
    QPushButton* CloseButton;

public slots:
    void ContrastBarChange();
    void ResetButtonClick();
    void CloseButtonClick();

protected:
    void done(int result) override;

private:
    void schedulePreview();
    // One step when the window closed with the picture changed.
    void recordChange(const QString& caption);

    DocumentContext& context_;
    EffectWorkspace workspace_;
    CoalescedPreview* preview_;
};
