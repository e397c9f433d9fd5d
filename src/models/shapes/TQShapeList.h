#pragma once

#include "shapes/InitShapeProperties.h"
#include "shapes/ShapeEnums.h"
#include "shapes/TQShape.h"

#include <memory>
#include <vector>

// The ordered shapes of the document (index 0 is drawn first) with the current shape and
// the selection counts. The list owns its shapes.
class TQShapeList {
public:
    TQShapeList() = default;
    TQShapeList(const TQShapeList&) = delete;
    TQShapeList& operator=(const TQShapeList&) = delete;

    int count() const { return static_cast<int>(QShapes.size()); }
    bool isEmpty() const { return QShapes.empty(); }
    TQShape& at(int Index) { return *QShapes.at(static_cast<size_t>(Index)); }
    const TQShape& at(int Index) const { return *QShapes.at(static_cast<size_t>(Index)); }
    // The shape at QShapeIndex, or nullptr when there is none.
    TQShape* current();

    // Structural changes keep QShapeIndex on the same shape (or −1 when it is removed).
    void append(std::unique_ptr<TQShape> Shape);
    void insert(int Index, std::unique_ptr<TQShape> Shape);
    std::unique_ptr<TQShape> takeAt(int Index);
    void removeAt(int Index);
    // To is clamped to the list; an index From outside it moves nothing.
    void move(int From, int To);

    // Appends a new shape of the kind, named and current; returns its index (−1 for an unknown
    // kind). Pencil, Bezier and
    // Polygon start unselected with (X, Y) as their first point, a Fill has its seed there, the
    // other kinds take the default points. VisibleOrigin (image coordinates of the part scrolled
    // out of view) moves the kinds with default points into sight.
    int CreateQShape(int X, int Y, TQShapeType Kind, float ImageRatio, QPoint VisibleOrigin = {},
                     const InitShapeProperties& Init = InitShapeProperties());

    // The kind's prefix and the smallest number 1..100000 that no shape at 0..Count−1 uses
    // (ignoring case); 100000 when all are taken.
    QString NewQName(TQShapeType Kind, int Count) const;

    int QShapeAt(int X, int Y) const;
    QPoint RotateQPoint(int Index, QPoint P) const;
    void UnfocusQShapes();
    void CountQFocused();
    // Frees every shape; the indices become −1 and the count 0.
    void FreeQShapes();

    int QShapeIndex = -1;
    int QFocusedCount = 0;
    int QFocusedIndex = -1;

private:
    std::vector<std::unique_ptr<TQShape>> QShapes;
};
