/*
 * Builds, measures and paints a text shape. The constructor scales the initial font and corner by
 * the image ratio. Every Measure or Draw runs FitBox, which measures the lines with the painter's
 * font metrics and puts point 1 at the block's bottom-right, so the shape rectangle follows the
 * text. Draw then paints the optional balloon under the text, then the lines placed by LineX, and
 * last the base shape's drawing.
 */
#include "shapes/TQText.h"

#include "shapes/BalloonGeometry.h"
#include "shapes/CanvasPrimitives.h"
#include "shapes/InitShapeProperties.h"
#include "shapes/ShapeMath.h"

#include <QPainter>
#include <QPolygon>

#include <algorithm>

namespace {

// std::min keeps a scaled height at -19 or below: a scaled -10 becomes -19, a scaled -30 stays
// -30.
constexpr int MinTextHeight = -19;
constexpr quint32 Aqua = 0xFFFF00;

} // namespace

TQText::TQText(const InitShapeProperties& Init, float ImageRatio)
    : TQShape(qsText, Init, ImageRatio)
{
    Text = Init.InitText;
    QBalloon = Init.InitBalloon;
    QAlignment = Init.InitAlignment;
    QFont = Init.InitFont;
    QFont.Height = std::min(ScaleByRatio(Init.InitFont.Height, ImageRatio), MinTextHeight);
    const QPoint p0(ScaleByRatio(Init.InitCoordX[0], ImageRatio), ScaleByRatio(Init.InitCoordY[0], ImageRatio));
    // Both points start at the scaled corner, so the box is empty until FitBox first measures the
    // text.
    QPoints = {p0, p0};
    CreateRect();
    // Set after the base constructor, so a new text shape gets this solid fill over any brush the
    // base set.
    QBrush.Color = Aqua;
    QBrush.Style = bsSolid;
}

std::unique_ptr<TQShape> TQText::Clone() const
{
    return CloneOf(*this);
}

bool TQText::FitBox(QPainter& Canvas, TextBlock& Block)
{
    const QPoint origin = QPoints[0];
    // resize keeps point 0 and leaves exactly two points, padding with the origin, so point 1
    // always exists to be written.
    QPoints.resize(2, origin);
    if (Text.isEmpty())
        QPoints[1] = QPoints[0];
    // Without drawable text the rectangle still follows the points, and false tells Draw to skip
    // the balloon and the lines.
    if (Text.isEmpty() || !canDrawText()) {
        CreateRect();
        return false;
    }
    Canvas.setFont(QFont.toQFont());
    Block = MeasureText(Canvas);
    // saturatedAdd keeps a corner near the integer limit from wrapping when the block's size is
    // added.
    QPoints[1] = QPoint(saturatedAdd(QPoints[0].x(), Block.W), saturatedAdd(QPoints[0].y(), Block.TH));
    CreateRect();
    return true;
}

void TQText::Measure(QPainter& Canvas)
{
    if (QPoints.isEmpty())
        return;
    // FitBox sets the shape's font on the painter; save and restore keep that from reaching the
    // caller.
    Canvas.save();
    TextBlock block;
    FitBox(Canvas, block);
    Canvas.restore();
}

void TQText::Draw(QPainter& Canvas, int FocusedCount)
{
    TextBlock block;
    if (QPoints.isEmpty() || !FitBox(Canvas, block)) {
        // The base shape's drawing still runs when no text is painted.
        TQShape::Draw(Canvas, FocusedCount);
        return;
    }
    if (QBalloon != qbNone)
        DrawBalloon(Canvas, BalloonGeometry::of(QPoints[0], block.W, block.TH, QBalloon));
    // Lines get an opaque background only inside a balloon whose brush is not clear.
    DrawLines(Canvas, block, QBalloon != qbNone && QBrush.Style != bsClear);
    TQShape::Draw(Canvas, FocusedCount);
}

TQText::TextBlock TQText::MeasureText(QPainter& Canvas) const
{
    const QFontMetrics metrics = Canvas.fontMetrics();
    TextBlock block;
    for (const QString& line : Text)
        block.W = std::max(block.W, metrics.horizontalAdvance(line));
    block.H = metrics.height();
    // The total height is the line count times the line height, computed in 64 bits and clamped;
    // for example 3 lines of 16 px give 48.
    block.TH = clampToInt(static_cast<qint64>(Text.size()) * block.H);
    return block;
}

void TQText::DrawBalloon(QPainter& Canvas, const BalloonGeometry& Balloon) const
{
    // The fill has no outline of its own; the arc and the tail sides below form it.
    Canvas.setPen(Qt::NoPen);
    Canvas.setBrush(DrawingBrush());
    drawBoxEllipse(Canvas, Balloon.Ellipse);
    // Without a tail the whole ellipse is outlined; NoBrush keeps the fill from being painted
    // twice.
    if (!Balloon.HasTail) {
        Canvas.setPen(QPen.toQPen());
        Canvas.setBrush(Qt::NoBrush);
        drawBoxEllipse(Canvas, Balloon.Ellipse);
        return;
    }
    // The tail is filled with no pen. Then its two sides and the open arc from BaseC round to
    // BaseB draw the outline, leaving no line across where the tail meets the ellipse.
    Canvas.drawPolygon(QPolygon({Balloon.Tip, Balloon.BaseB, Balloon.BaseC}));
    Canvas.setPen(QPen.toQPen());
    drawRounded(Canvas, [&] { Canvas.drawPolyline(QPolygon({Balloon.BaseB, Balloon.Tip, Balloon.BaseC})); });
    Canvas.setBrush(Qt::NoBrush);
    drawPathRounded(Canvas, radialArcPath(Balloon.Ellipse, Balloon.BaseC, Balloon.BaseB, ArcClosure::Open));
}

void TQText::DrawLines(QPainter& Canvas, const TextBlock& Block, bool Opaque) const
{
    const QFontMetrics metrics = Canvas.fontMetrics();
    const QColor background = colorRefToQColor(QBrush.Color);
    Canvas.setPen(colorRefToQColor(QFont.Color));
    for (qsizetype d = 0; d < Text.size(); ++d) {
        const int lineWidth = metrics.horizontalAdvance(Text[d]);
        const int x = LineX(lineWidth, Block);
        // Line d starts d line heights below the corner, computed in 64 bits before clamping.
        const int y = clampToInt(QPoints[0].y() + static_cast<qint64>(Block.H) * d);
        if (Opaque)
            Canvas.fillRect(::QRect(x, y, lineWidth, Block.H), background);
        drawTextAt(Canvas, x, y, Text[d]);
    }
}

// With x0 10, a block width of 100 and a line of 60: right alignment gives 50 and centre gives 30.
// Left alignment, and any value no case matches, gives 10.
int TQText::LineX(int LineWidth, const TextBlock& Block) const
{
    const qint64 x0 = QPoints[0].x();
    switch (QAlignment) {
    case taRightJustify:
        return clampToInt(x0 + Block.W - LineWidth);
    case taCenter:
        return clampToInt(x0 + (Block.W - LineWidth) / 2);
    case taLeftJustify:
        break;
    }
    return QPoints[0].x();
}
