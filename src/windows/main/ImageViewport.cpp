/*
 * Switches the picture between fitted mode and a percentage scale inside the scroll area. It keeps
 * the state's View fields, the Fit box and the Scale list in step, and recomputes
 * Document::ImageRatio after each change. FitCheckClick and ScaleComboChange call each other to
 * move between the two modes. applyScale resizes the control and carries the scroll position over.
 */
#include "main/ImageViewport.h"

#include "image/DisplayMath.h"
#include "image/Document.h"
#include "image/ImageView.h"
#include "state/ProgramState.h"

#include <QCheckBox>
#include <QComboBox>
#include <QScrollArea>
#include <QScrollBar>

ImageViewport::ImageViewport(Document& doc, ProgramState& state, QScrollArea& scroll, ImageView& image, QCheckBox& fit,
                             QComboBox& scale)
    : doc_(doc)
    , state_(state)
    , scroll_(scroll)
    , image_(image)
    , fit_(fit)
    , scale_(scale)
{
}

void ImageViewport::restart()
{
    fit_.setChecked(state_.View.Fit);
    // With IsScale off, FitCheckClick resets the scale to 100 %.
    state_.View.IsScale = false;
    FitCheckClick();
}

void ImageViewport::keepScale()
{
    if (state_.View.Fit)
        CalcImageRatio();
    else
        applyScale(state_.View.PreviousScale, 1.0f);
}

void ImageViewport::panBy(QPoint moved)
{
    QScrollBar* across = scroll_.horizontalScrollBar();
    QScrollBar* down = scroll_.verticalScrollBar();
    // Dragging right by 5 lowers the horizontal bar by 5, so the picture follows the pointer.
    across->setValue(across->value() - moved.x());
    down->setValue(down->value() - moved.y());
}

void ImageViewport::CalcImageRatio()
{
    // The scroll area centres a control smaller than itself and starts a larger one at the top-left.
    doc_.ImageRatio =
        calcImageRatio(state_.InitProperties.InitProportional, state_.View.Fit, doc_.imageSize(), image_.size());
}

QPoint ImageViewport::toImagePoint(QPoint controlPoint) const
{
    return convertCoord(controlPoint, image_.size(), doc_.imageSize());
}

QPoint ImageViewport::visibleImageOrigin() const
{
    if (state_.View.Fit)
        return {};
    // The scroll bar values give the control point at the viewport's top-left corner.
    return toImagePoint(QPoint(scroll_.horizontalScrollBar()->value(), scroll_.verticalScrollBar()->value()));
}

void ImageViewport::FitCheckClick()
{
    ViewState& view = state_.View;
    if (!view.IsScale) {
        view.PreviousScale = 100;
        view.ScaleIndex = ViewState::FullScaleIndex;
        scale_.setCurrentIndex(view.ScaleIndex);
    }
    if (!view.Fit) {
        ScaleComboChange();
        return;
    }
    scroll_.setWidgetResizable(true);
    image_.setFitMode(true);
    CalcImageRatio();
}

void ImageViewport::ScaleComboChange()
{
    ViewState& view = state_.View;
    view.IsScale = true;
    if (fit_.isChecked()) {
        // Leaving fit mode goes through FitCheckClick, which comes back here while View.Fit is
        // off.
        fit_.setChecked(false);
        FitCheckClick();
        return;
    }
    view.ScaleIndex = scale_.currentIndex();
    const int percent = ViewState::scalePercent(view.ScaleIndex);
    // This is the ratio to the previous scale, used for the scroll positions: going from 50 % to
    // 200 % gives 4.
    const float factor = static_cast<float>(percent) / static_cast<float>(view.PreviousScale);
    view.PreviousScale = percent;
    applyScale(percent, factor);
}

void ImageViewport::applyScale(int percent, float factor)
{
    const float k = static_cast<float>(percent) / 100.0f;
    QScrollBar* hbar = scroll_.horizontalScrollBar();
    QScrollBar* vbar = scroll_.verticalScrollBar();
    // These are read before the resize, which changes the scroll bars' ranges.
    const int oldX = hbar->value();
    const int oldY = vbar->value();
    const QSize oldSize = image_.size();
    // Without this, the scroll area would size the control itself and undo the resize.
    scroll_.setWidgetResizable(false);
    image_.setFitMode(false);
    const QSize image = doc_.imageSize();
    // A 1000×800 picture at 150 % gives 1500×1200.
    const QSize newSize(nearest(double(image.width() * k)), nearest(double(image.height() * k)));
    image_.resize(newSize);
    const QSize view = scroll_.viewport()->size();
    hbar->setValue(scaledScrollPosition(view.width(), oldSize.width(), newSize.width(), oldX, factor));
    vbar->setValue(scaledScrollPosition(view.height(), oldSize.height(), newSize.height(), oldY, factor));
    CalcImageRatio();
}
