#pragma once

#include <QtGlobal>

// Where the current image came from.
enum TQImageType : quint8 { qitNone, qitNew, qitFile, qitCopy };
