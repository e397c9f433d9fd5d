#pragma once

#include <QPoint>
#include <QtGlobal>

// Ties-to-even rounding, saturated to the int32 range; NaN gives 0.
int roundToInt(double value);

// An int64 result saturated to the int32 range.
int clampToInt(qint64 value);

// (a + b) without int32 overflow.
int saturatedAdd(int a, int b);

// The colour value with red in the low byte as an opaque Qt colour.
class QColor;
QColor colorRefToQColor(quint32 colorRef);
