#pragma once

#include <QList>
#include <QPoint>

#include <optional>

// A rectangle by its four edges; Right and Bottom are exclusive.
struct EdgeRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    bool contains(QPoint p) const { return Left <= p.x() && p.x() < Right && Top <= p.y() && p.y() < Bottom; }
    qint64 width() const { return static_cast<qint64>(Right) - Left; }
    qint64 height() const { return static_cast<qint64>(Bottom) - Top; }
    EdgeRect inflated(int d) const;
    static EdgeRect fromCorners(QPoint a, QPoint b);
    // The smallest box with every point on or inside its edges; nothing for no points.
    static std::optional<EdgeRect> boundingBox(const QList<QPoint>& points);

    friend bool operator==(const EdgeRect&, const EdgeRect&) = default;
};
