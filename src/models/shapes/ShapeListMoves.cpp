/*
 * Carries out the shape list window's selection, deletion and reordering on a TQShapeList, keeping
 * a parallel list of selection marks aligned with the shapes. The functions that change the list
 * stop at the shorter of the two lists. toFront and toBack build a target order and apply it move
 * by move. forward and backward swap neighbours in a single sweep. select and remove rebuild the
 * list's focus state through UnfocusQShapes and CountQFocused.
 */
#include "shapes/ShapeListMoves.h"

#include "shapes/TQShapeList.h"

namespace ShapeListMoves {

namespace {

// Moves the selected shapes to one end, keeping the order within both groups.
void partition(TQShapeList& shapes, QList<bool>& selected, bool selectedLast)
{
    const int n = std::min<int>(shapes.count(), static_cast<int>(selected.size()));
    QList<int> order;
    for (int pass = 0; pass < 2; ++pass) {
        // Pass 0 collects the group that ends up at the back: the unselected shapes for toFront,
        // the selected ones for toBack.
        const bool takeSelected = (pass == 1) == selectedLast;
        for (int i = 0; i < n; ++i) {
            if (selected[i] == takeSelected)
                order.append(i);
        }
    }
    // order[k] is the old index of the shape that goes to k; each move shifts the rest.
    QList<int> current(n);
    for (int i = 0; i < n; ++i)
        current[i] = i;
    // Example: marks [T,F,T,F] with toFront give the order 1,3,0,2. current records where each old
    // index sits now, because every move shifts the shapes in between.
    for (int k = 0; k < n; ++k) {
        const int from = static_cast<int>(current.indexOf(order[k]));
        shapes.move(from, k);
        current.move(from, k);
        selected.move(from, k);
    }
}

void swapAt(TQShapeList& shapes, QList<bool>& selected, int i, int j)
{
    // A move between neighbours is a swap, so swapItemsAt keeps the marks aligned with the shapes.
    shapes.move(i, j);
    selected.swapItemsAt(i, j);
}

} // namespace

QList<bool> focusedOf(const TQShapeList& shapes)
{
    QList<bool> selected;
    for (int i = 0; i < shapes.count(); ++i)
        selected.append(shapes.at(i).QFocused);
    return selected;
}

Buttons buttonsFor(const QList<bool>& selected)
{
    Buttons b;
    b.Select = selected.contains(true);
    b.Delete = b.Select;
    // Front and Up need a selection and an unselected last shape; Down and Back need an unselected
    // first shape. With every shape selected, none of the four is enabled.
    b.Front = b.Delete && !selected.isEmpty() && !selected.last();
    b.Up = b.Front;
    b.Down = b.Delete && !selected.isEmpty() && !selected.first();
    b.Back = b.Down;
    return b;
}

void select(TQShapeList& shapes, const QList<bool>& selected)
{
    // An empty selection leaves the focus and the current shape as they were.
    if (!selected.contains(true))
        return;
    shapes.UnfocusQShapes();
    for (int i = 0; i < shapes.count() && i < selected.size(); ++i)
        shapes.at(i).QFocused = selected[i];
    shapes.CountQFocused();
    shapes.QShapeIndex = shapes.QFocusedIndex;
}

void remove(TQShapeList& shapes, QList<bool>& selected)
{
    // Going from the back keeps the indexes still to be visited valid after each removal.
    for (int i = std::min<int>(shapes.count(), static_cast<int>(selected.size())) - 1; i >= 0; --i) {
        if (selected[i]) {
            shapes.removeAt(i);
            selected.removeAt(i);
        }
    }
    shapes.UnfocusQShapes();
    shapes.QShapeIndex = -1;
    shapes.CountQFocused();
}

void toFront(TQShapeList& shapes, QList<bool>& selected)
{
    partition(shapes, selected, true);
}

void toBack(TQShapeList& shapes, QList<bool>& selected)
{
    partition(shapes, selected, false);
}

void forward(TQShapeList& shapes, QList<bool>& selected)
{
    const int n = std::min<int>(shapes.count(), static_cast<int>(selected.size()));
    // Sweeping from the front end moves a block of adjacent selected shapes together. For marks
    // [T,T,F], i=1 swaps first, giving [T,F,T]; then i=0 finds its neighbour unselected and swaps,
    // giving [F,T,T].
    for (int i = n - 2; i >= 0; --i) {
        if (selected[i] && !selected[i + 1])
            swapAt(shapes, selected, i, i + 1);
    }
}

void backward(TQShapeList& shapes, QList<bool>& selected)
{
    const int n = std::min<int>(shapes.count(), static_cast<int>(selected.size()));
    // This mirrors forward, sweeping up from index 1 toward the front.
    for (int i = 1; i < n; ++i) {
        if (selected[i] && !selected[i - 1])
            swapAt(shapes, selected, i, i - 1);
    }
}

} // namespace ShapeListMoves
