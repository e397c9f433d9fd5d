/*
 * Owns the shapes in drawing order, the last drawn on top, and tracks the current index, which
 * every insertion, removal and move keeps pointing at the same shape. CreateQShape builds, names
 * and appends a shape and makes it current. Hit tests walk from the top shape down, and
 * CountQFocused recounts the selection from the shapes' own flags.
 */
#include "shapes/TQShapeList.h"

#include "shapes/ShapeFactory.h"
#include "shapes/ShapeMath.h"
#include "shapes/TQFill.h"
#include "shapes/TQManyPoints.h"
#include "text/MessageTable.h"

#include <QSet>

#include <algorithm>
#include <cmath>

namespace {

constexpr int MaxNameNumber = 100000;

bool startsWithOnePoint(TQShapeType kind)
{
    return kind == qsPencil || kind == qsBezier || kind == qsPolygon;
}

bool hasDefaultPoints(TQShapeType kind)
{
    return !startsWithOnePoint(kind) && kind != qsFill;
}

} // namespace

TQShape* TQShapeList::current()
{
    if (QShapeIndex < 0 || QShapeIndex >= count())
        return nullptr;
    return QShapes[static_cast<size_t>(QShapeIndex)].get();
}

void TQShapeList::append(std::unique_ptr<TQShape> Shape)
{
    QShapes.push_back(std::move(Shape));
}

void TQShapeList::insert(int Index, std::unique_ptr<TQShape> Shape)
{
    // Any index is accepted and clamped to 0..count(). When inserting at or before the current
    // shape the index is shifted: with current 2, inserting at 2 makes it 3.
    Index = std::clamp(Index, 0, count());
    QShapes.insert(QShapes.begin() + Index, std::move(Shape));
    if (QShapeIndex >= Index)
        ++QShapeIndex;
}

std::unique_ptr<TQShape> TQShapeList::takeAt(int Index)
{
    std::unique_ptr<TQShape> shape = std::move(QShapes.at(static_cast<size_t>(Index)));
    QShapes.erase(QShapes.begin() + Index);
    // Removing the current shape leaves no current shape; shapes after the removed one shift down
    // by one.
    if (QShapeIndex == Index)
        QShapeIndex = -1;
    else if (QShapeIndex > Index)
        --QShapeIndex;
    return shape;
}

void TQShapeList::removeAt(int Index)
{
    takeAt(Index);
}

void TQShapeList::move(int From, int To)
{
    if (From < 0 || From >= count())
        return;
    // Captured before takeAt resets the index, then restored at the new position. To is clamped
    // after removal: with 3 shapes, move(0, 5) puts the shape last, at 2.
    const bool wasCurrent = QShapeIndex == From;
    std::unique_ptr<TQShape> shape = takeAt(From);
    To = std::clamp(To, 0, count());
    insert(To, std::move(shape));
    if (wasCurrent)
        QShapeIndex = To;
}

int TQShapeList::CreateQShape(int X, int Y, TQShapeType Kind, float ImageRatio, QPoint VisibleOrigin,
                              const InitShapeProperties& Init)
{
    UnfocusQShapes();
    const int n = count();
    std::unique_ptr<TQShape> shape = createShape(Kind, Init, ImageRatio);
    if (!shape)
        return -1;
    // Many-point kinds start from the click point and stay unselected while points are still being
    // collected; a fill gets the click as its seed. Other kinds keep the constructor's default
    // points.
    if (startsWithOnePoint(Kind)) {
        shape->QFocused = false;
        static_cast<TQManyPoints&>(*shape).AddPoint(X, Y);
    } else if (Kind == qsFill) {
        static_cast<TQFill&>(*shape).SetPoint(X, Y);
    }
    shape->QName = NewQName(Kind, n);
    // A null point, (0,0), means no shift is needed.
    if (hasDefaultPoints(Kind) && !VisibleOrigin.isNull())
        shape->Move(VisibleOrigin.x(), VisibleOrigin.y());
    QShapes.push_back(std::move(shape));
    QShapeIndex = n;
    return n;
}

QString TQShapeList::NewQName(TQShapeType Kind, int Count) const
{
    QSet<QString> used;
    // Names are compared without case, so existing names P1 and p2 make the result P3.
    const int limit = std::min(Count, count());
    for (int i = 0; i < limit; ++i)
        used.insert(QShapes[static_cast<size_t>(i)]->QName.toLower());
    const QString prefix = shapeTypeName(Kind);
    for (int i = 1; i < MaxNameNumber; ++i) {
        const QString candidate = prefix + QString::number(i);
        if (!used.contains(candidate.toLower()))
            return candidate;
    }
    return prefix + QString::number(MaxNameNumber);
}

int TQShapeList::QShapeAt(int X, int Y) const
{
    // Checked from the topmost shape down, with the point first turned into the shape's unrotated
    // frame.
    for (int i = count() - 1; i >= 0; --i) {
        if (at(i).IsRect(RotateQPoint(i, QPoint(X, Y))))
            return i;
    }
    return -1;
}

QPoint TQShapeList::RotateQPoint(int Index, QPoint P) const
{
    if (Index < 0 || Index >= count())
        return P;
    const TQShape& shape = at(Index);
    const double theta = shape.QAngle;
    // The angle is in radians. The point is rotated by its negative about QCenter: at π/2 with
    // centre (0,0), point (0,10) becomes (10,0).
    if (theta == 0.0 || !std::isfinite(theta))
        return P;
    const double c = std::cos(-theta);
    const double s = std::sin(-theta);
    const double dx = static_cast<double>(P.x()) - shape.QCenter.x();
    const double dy = static_cast<double>(P.y()) - shape.QCenter.y();
    return QPoint(roundToInt(dx * c - dy * s + shape.QCenter.x()), roundToInt(dx * s + dy * c + shape.QCenter.y()));
}

void TQShapeList::UnfocusQShapes()
{
    for (auto& shape : QShapes)
        shape->QFocused = false;
}

void TQShapeList::CountQFocused()
{
    QFocusedCount = 0;
    QFocusedIndex = -1;
    for (int i = 0; i < count(); ++i) {
        if (at(i).QFocused) {
            ++QFocusedCount;
            // Ends as the last selected index, which is the only one when QFocusedCount is 1.
            QFocusedIndex = i;
        }
    }
}

void TQShapeList::FreeQShapes()
{
    QShapes.clear();
    QShapeIndex = -1;
    QFocusedCount = 0;
    QFocusedIndex = -1;
}
