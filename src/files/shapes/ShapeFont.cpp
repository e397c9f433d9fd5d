/*
 * Converts between the stored pixel Height and points at 96 DPI, and between ShapeFont and QFont
 * for drawing and for the font dialog.
 */
#include "shapes/ShapeFont.h"

#include "shapes/ShapeEnums.h"
#include "shapes/ShapeMath.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Larger glyphs cannot show on any raster the program handles; they only cost time.
constexpr int MaxPixelSize = 1 << 14;
constexpr int DefaultPixelSize = 16;

} // namespace

int ShapeFont::Size() const
{
    // Negated before rounding, so the saturated ends of the int range cannot overflow.
    return roundToInt(-static_cast<double>(Height) * 72.0 / 96.0);
}

void ShapeFont::SetSize(int points)
{
    // A point size becomes a negative character height: 12 points gives -16.
    Height = roundToInt(-static_cast<double>(points) * 96.0 / 72.0);
}

QFont ShapeFont::toQFont() const
{
    QFont font(Name);
    // Only the magnitude becomes the pixel size; llabs on a long long cannot overflow at INT_MIN,
    // a height of 0 falls back to 16 pixels, and anything above 16384 stops there.
    const qint64 magnitude = std::llabs(static_cast<long long>(Height));
    font.setPixelSize(magnitude == 0 ? DefaultPixelSize : static_cast<int>(std::min<qint64>(magnitude, MaxPixelSize)));
    font.setBold((Style & fsBold) != 0);
    font.setItalic((Style & fsItalic) != 0);
    font.setUnderline((Style & fsUnderline) != 0);
    font.setStrikeOut((Style & fsStrikeOut) != 0);
    return font;
}

ShapeFont ShapeFont::fromQFont(const QFont& font, const ShapeFont& base)
{
    ShapeFont result = base;
    result.Name = font.family();
    // A pixel-sized font keeps its pixel size; otherwise its point size is rounded and clamped to
    // 1..16384 before SetSize converts it.
    if (font.pixelSize() > 0)
        result.Height = -std::min(font.pixelSize(), MaxPixelSize);
    else
        result.SetSize(std::clamp(roundToInt(font.pointSizeF()), 1, MaxPixelSize));
    result.Style = static_cast<quint8>((font.bold() ? fsBold : 0) | (font.italic() ? fsItalic : 0)
                                       | (font.underline() ? fsUnderline : 0) | (font.strikeOut() ? fsStrikeOut : 0));
    return result;
}
