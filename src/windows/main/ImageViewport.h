#pragma once

#include <QPoint>

class Document;
class ImageView;
class QCheckBox;
class QComboBox;
class QScrollArea;
struct ProgramState;

// The scale the picture is shown at: fitted into the image area, or at a percentage from the
// Scale list inside the scroll area; and the mapping between the control's and the picture's
// points that follows from it. The view options live in the state's View.
class ImageViewport {
public:
    ImageViewport(Document& doc, ProgramState& state, QScrollArea& scroll, ImageView& image, QCheckBox& fit,
                  QComboBox& scale);

    void FitCheckClick();
    void ScaleComboChange();
    // A new or cropped picture: fitted or at 100 %, as the View options say.
    void restart();
    // The picture took another size: the view keeps its scale.
    void keepScale();
    // The picture's ImageRatio from the control's size and the initial properties' option.
    void CalcImageRatio();

    // Drags the picture by `moved` pixels of the screen: the scroll bars go the other way.
    void panBy(QPoint moved);

    QPoint toImagePoint(QPoint controlPoint) const;
    // Image coordinates of the part scrolled out of view (none when fitted).
    QPoint visibleImageOrigin() const;

private:
    void applyScale(int percent, float factor);

    Document& doc_;
    ProgramState& state_;
    QScrollArea& scroll_;
    ImageView& image_;
    QCheckBox& fit_;
    QComboBox& scale_;
};
