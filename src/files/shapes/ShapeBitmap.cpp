/*
 * Holds a shape's raster in RGB32 with a transparency flag, and caches in m_keyed the ARGB32 copy
 * that is drawn when the flag is set. Any change to the image or the flag empties the cache, and
 * drawable() rebuilds it on its next call.
 */
#include "shapes/ShapeBitmap.h"

ShapeBitmap::ShapeBitmap(const QImage& image)
{
    setImage(image);
}

// copy() gives this bitmap pixels of its own, since copied QImages otherwise share them; the cache
// starts empty and is rebuilt on demand.
ShapeBitmap::ShapeBitmap(const ShapeBitmap& other)
    : m_image(other.m_image.copy())
    , m_transparent(other.m_transparent)
    , m_storedDotsPerMeter(other.m_storedDotsPerMeter)
{
}

ShapeBitmap& ShapeBitmap::operator=(const ShapeBitmap& other)
{
    if (this != &other) {
        m_image = other.m_image.copy();
        m_transparent = other.m_transparent;
        m_storedDotsPerMeter = other.m_storedDotsPerMeter;
        m_keyed = QImage();
    }
    return *this;
}

void ShapeBitmap::setImage(const QImage& image)
{
    m_image = image.isNull() ? QImage() : image.convertToFormat(QImage::Format_RGB32);
    m_storedDotsPerMeter.reset();
    m_keyed = QImage();
}

void ShapeBitmap::clear()
{
    setImage(QImage());
}

void ShapeBitmap::setTransparent(bool transparent)
{
    m_transparent = transparent;
    m_keyed = QImage();
}

QRgb ShapeBitmap::transparentColor() const
{
    // The key colour is the bottom-left pixel; an empty bitmap gives 0.
    return isEmpty() ? 0 : m_image.pixel(0, m_image.height() - 1);
}

const QImage& ShapeBitmap::drawable() const
{
    if (!m_transparent || isEmpty())
        return m_image;
    if (m_keyed.isNull()) {
        const QRgb key = transparentColor();
        m_keyed = m_image.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < m_keyed.height(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(m_keyed.scanLine(y));
            for (int x = 0; x < m_keyed.width(); ++x) {
                // RGB32 pixels carry opaque alpha, which the ARGB32 copy keeps, so they compare
                // equal to the key; matches become fully transparent.
                if (row[x] == key)
                    row[x] = 0;
            }
        }
    }
    return m_keyed;
}
