/*
 * Builds combo boxes whose entries are painted samples instead of text. The constructor adds one
 * item for each entry of the kind and installs SampleDelegate, which paints every drop-down row
 * through the static drawSample. paintEvent draws the closed box's frame without text and then the
 * current entry's sample into the edit field. drawSample casts the row index straight to the
 * stored pen or brush style, so entry order must match the value order of those styles.
 */
#include "shapes/ShapeStyleCombo.h"

#include "shapes/ShapeBrush.h"
#include "shapes/ShapePen.h"

#include <QPainter>
#include <QPainterPath>
#include <QStylePainter>
#include <QStyledItemDelegate>

namespace {

constexpr quint32 SampleGreen = 0x008000;
const char* const BalloonNames[] = {
    QT_TRANSLATE_NOOP("ShapeStyleCombo", "None"), QT_TRANSLATE_NOOP("ShapeStyleCombo", "Left Top"),
    QT_TRANSLATE_NOOP("ShapeStyleCombo", "Right Top"), QT_TRANSLATE_NOOP("ShapeStyleCombo", "Left Bottom"),
    QT_TRANSLATE_NOOP("ShapeStyleCombo", "Right Bottom")};

// Number of entries per kind; the constructor adds exactly this many items, so a row index stays
// below it.
int entryCount(ShapeStyleCombo::Kind kind)
{
    switch (kind) {
    case ShapeStyleCombo::Kind::PenStyle:
        return 6;
    case ShapeStyleCombo::Kind::BrushStyle:
        return 8;
    case ShapeStyleCombo::Kind::Balloon:
        return 5;
    }
    // Reached only for a value outside the three enumerators, and then the constructor adds no
    // entries.
    return 0;
}

// A small speech balloon whose tail points to the corner of the entry (1..4 as TQBalloon).
void drawBalloonGlyph(QPainter& painter, const QRect& box, int corner)
{
    // The body is inset 4 pixels on each side, which leaves room for the tail, whose tip lies on a
    // corner of the whole box.
    const QRectF body(box.left() + 4, box.top() + 4, box.width() - 8, box.height() - 8);
    QPainterPath path;
    path.addRoundedRect(body, 4, 4);
    // Corner 0 draws no tail. Corners 1 and 3 are on the left and 1 and 2 at the top, so 4 is
    // right bottom.
    if (corner >= 1) {
        const bool left = corner == 1 || corner == 3;
        const bool top = corner == 1 || corner == 2;
        const QPointF tip(left ? box.left() : box.right(), top ? box.top() : box.bottom());
        // The tail's base sits a quarter of the body width in from the side facing the tip and is
        // 6 pixels wide (x-3 to x+3), on the body's top or bottom edge.
        const double x = left ? body.left() + body.width() / 4 : body.right() - body.width() / 4;
        const double y = top ? body.top() : body.bottom();
        QPainterPath tail;
        tail.moveTo(x - 3, y);
        tail.lineTo(tip);
        tail.lineTo(x + 3, y);
        tail.closeSubpath();
        // United with the body so that the outline is drawn once, with no line across the tail's
        // base.
        path = path.united(tail);
    }
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(QColor(0x00, 0xFF, 0xFF));
    painter.drawPath(path);
}

// Paints each drop-down row as the sample of the combo's kind, taking the row number as the entry
// index.
class SampleDelegate : public QStyledItemDelegate {
public:
    SampleDelegate(ShapeStyleCombo::Kind kind, QObject* parent)
        : QStyledItemDelegate(parent)
        , kind_(kind)
    {
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        painter->save();
        const bool selected = option.state & QStyle::State_Selected;
        // A selected row is filled with the highlight, and its sample is inset 3 pixels so that a
        // highlight frame shows around it.
        if (selected)
            painter->fillRect(option.rect, option.palette.highlight());
        ShapeStyleCombo::drawSample(*painter, selected ? option.rect.adjusted(3, 3, -3, -3) : option.rect, kind_,
                                    index.row());
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        // Rows are at least 20 pixels high, so the samples stay visible even though pen and brush
        // items have empty text.
        size.setHeight(std::max(size.height(), 20));
        return size;
    }

private:
    ShapeStyleCombo::Kind kind_;
};

} // namespace

ShapeStyleCombo::ShapeStyleCombo(Kind kind, QWidget* parent)
    : QComboBox(parent)
    , kind_(kind)
{
    // Pen and brush entries get empty text. Only balloon entries carry names, and drawSample
    // paints those names as well.
    for (int i = 0; i < entryCount(kind); ++i)
        addItem(kind == Kind::Balloon ? ShapeStyleCombo::tr(BalloonNames[i]) : QString());
    setItemDelegate(new SampleDelegate(kind, this));
    setMinimumWidth(120);
}

void ShapeStyleCombo::drawSample(QPainter& painter, const QRect& rect, Kind kind, int index)
{
    painter.fillRect(rect, Qt::white);
    switch (kind) {
    case Kind::PenStyle: {
        // The row index is the pen style; the line is 1 pixel wide, across the middle, 2 pixels in
        // from each side.
        painter.setPen(makeQPen(static_cast<ShapePenStyle>(index), SampleGreen, 1));
        const int y = rect.top() + rect.height() / 2;
        painter.drawLine(rect.left() + 2, y, rect.right() - 2, y);
        break;
    }
    case Kind::BrushStyle:
        painter.fillRect(rect.adjusted(1, 1, -1, -1),
                         ShapeBrush{SampleGreen, static_cast<ShapeBrushStyle>(index)}.toQBrush());
        break;
    case Kind::Balloon: {
        // The glyph box is the row height plus 8 wide and 2 pixels shorter than the row. For
        // example, a row 20 high gives a 28 by 18 box at left+2, top+1, and the text starts 36
        // pixels in.
        const QRect glyph(rect.left() + 2, rect.top() + 1, rect.height() + 8, rect.height() - 2);
        // Entry 0 ("None") has no glyph, but its text keeps the same offset as the others.
        if (index > 0)
            drawBalloonGlyph(painter, glyph, index);
        painter.setPen(Qt::black);
        painter.drawText(rect.adjusted(glyph.width() + 8, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft,
                         ShapeStyleCombo::tr(BalloonNames[std::clamp(index, 0, 4)]));
        break;
    }
    }
}

void ShapeStyleCombo::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // Cleared so that the style draws no item text under the sample.
    option.currentText.clear();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    // An index of -1 means an empty box, and only the frame is drawn.
    if (currentIndex() >= 0)
        drawSample(painter, field.adjusted(1, 2, -1, -2), kind_, currentIndex());
}
