#pragma once

#include "effects/EffectWorkspace.h"
#include "effects/TQOperation.h"

#include <QDialog>
#include <QImage>

class QLabel;
class QPushButton;
class QSlider;
class CoalescedPreview;
class DocumentContext;

// The one-slider preview: each slider position shows the effect at that amount; Close keeps the
// last one. An effect that maps each pixel alone is shown over the picture on screen only and
// applied to the raster at Close, so a slider step costs the same on any size of picture; the
// others restore the picture taken at opening and apply the effect to it anew.
class TContrastForm : public QDialog {
    Q_OBJECT

public:
    TContrastForm(DocumentContext& context, QWidget* parent);

    // Sets the effect, caption and range, takes the copy of the raster and shows the window.
    void openFor(TQOperation operation, const QString& caption, int minimum, int maximum);

    TQOperation Operation = qoContrast;
    bool IsChange = false;
    QImage Buffer; // the picture at opening, for the effects applied at each step
    QSlider* ContrastBar;
    QLabel* ContrastValue;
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
    void recordScreenPreview(const QString& caption);
    bool previewsOnScreen() const;

    DocumentContext& context_;
    EffectWorkspace workspace_;
    CoalescedPreview* preview_;
    bool moved_ = false; // a step was shown since opening
};
