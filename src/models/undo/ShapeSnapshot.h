#pragma once

#include <memory>
#include <vector>

class TQShape;
class TQShapeList;

// The whole shape list at one moment: copies of every shape with its selection, and the current
// shape. Steps share snapshots, so a drag's many moves keep one "before".
class ShapeSnapshot {
public:
    explicit ShapeSnapshot(const TQShapeList& shapes);
    ~ShapeSnapshot();
    ShapeSnapshot(const ShapeSnapshot&) = delete;
    ShapeSnapshot& operator=(const ShapeSnapshot&) = delete;

    // Replaces the list's shapes with copies of the snapshot's, selection and current shape too.
    void restoreInto(TQShapeList& shapes) const;

private:
    std::vector<std::unique_ptr<TQShape>> shapes_;
    std::vector<bool> focused_; // a copy comes out selected, so the selection is kept apart
    int current_ = -1;
};

using SharedShapes = std::shared_ptr<const ShapeSnapshot>;

inline SharedShapes snapshotOf(const TQShapeList& shapes)
{
    return std::make_shared<const ShapeSnapshot>(shapes);
}
