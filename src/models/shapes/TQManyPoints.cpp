/*
 * Appends one point per call while a many-point shape is drawn.
 */
#include "shapes/TQManyPoints.h"

void TQManyPoints::AddPoint(int X, int Y)
{
    QPoints.append(QPoint(X, Y));
}
