#pragma once

#include <QString>

#include <functional>

// "1023 b", "1 Kb", …; empty for an unknown size (-1).
QString fileSizeText(qint64 size);

// The path, or "..." and its longest tail that fits into room by the given text width.
QString elidePathFront(const QString& path, int room, const std::function<int(const QString&)>& textWidth);

// "Width: W; Height: H;"
QString imageSizeText(int width, int height);

// Size of a file in bytes, or -1 when it cannot be read.
qint64 FileSizeOf(const QString& path);
