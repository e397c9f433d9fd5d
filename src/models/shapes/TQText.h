#pragma once

#include "shapes/TQShape.h"

#include <QStringList>

struct BalloonGeometry;

// A block of text lines, optionally in a speech balloon. Point 0 is the block's top-left
// corner; point 1 follows the measured text at every drawing and measuring.
class TQText : public TQShape {
public:
    TQText(const InitShapeProperties& Init, float ImageRatio);
    std::unique_ptr<TQShape> Clone() const override;
    void Draw(QPainter& Canvas, int FocusedCount) override;
    void Measure(QPainter& Canvas) override;

    TextAlignment QAlignment = taLeftJustify;
    TQBalloon QBalloon = qbNone;
    ShapeFont QFont;
    QStringList Text;

private:
    struct TextBlock {
        int W = 0;
        int H = 0;
        int TH = 0;
    };

    TextBlock MeasureText(QPainter& Canvas) const;
    // Point 1 from the measured text; false when there is no text to draw.
    bool FitBox(QPainter& Canvas, TextBlock& Block);
    void DrawBalloon(QPainter& Canvas, const BalloonGeometry& Balloon) const;
    void DrawLines(QPainter& Canvas, const TextBlock& Block, bool Opaque) const;
    int LineX(int LineWidth, const TextBlock& Block) const;
};
