#pragma once

#include <QComboBox>

// A list whose entries are drawn samples, in the index order of the stored values: pen styles
// (selection frame styles too), brush styles, or balloons. Both property windows use it.
class ShapeStyleCombo : public QComboBox {
    Q_OBJECT

public:
    enum class Kind { PenStyle, BrushStyle, Balloon };

    explicit ShapeStyleCombo(Kind kind, QWidget* parent = nullptr);

    Kind kind() const { return kind_; }
    // Draws entry index of the kind into rect.
    static void drawSample(QPainter& painter, const QRect& rect, Kind kind, int index);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Kind kind_;
};
