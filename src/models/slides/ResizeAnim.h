#pragma once

#include <QSize>

// The player's size in the panel: the proportions of the largest frame width and height (each
// at least 1), as large as the panel allows, so small animations are enlarged. Rounded to the
// nearest pixel, halves to even.
QSize ResizeAnim(QSize largestFrame, QSize panel);
