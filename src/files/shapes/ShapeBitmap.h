#pragma once

#include <QImage>

// A raster owned by a shape (texture or picture). Copies are deep: no two bitmaps share pixels.
// When transparent, drawing leaves out the colour of the bottom-left pixel.
class ShapeBitmap {
public:
    ShapeBitmap() = default;
    explicit ShapeBitmap(const QImage& image);
    ShapeBitmap(const ShapeBitmap& other);
    ShapeBitmap& operator=(const ShapeBitmap& other);
    ShapeBitmap(ShapeBitmap&&) noexcept = default;
    ShapeBitmap& operator=(ShapeBitmap&&) noexcept = default;

    const QImage& image() const { return m_image; }
    void setImage(const QImage& image);
    void clear();
    bool isEmpty() const { return m_image.isNull(); }
    int width() const { return m_image.width(); }
    int height() const { return m_image.height(); }

    bool transparent() const { return m_transparent; }
    void setTransparent(bool transparent);
    QRgb transparentColor() const;

    // The image to draw: with the transparent colour keyed out when the flag is set.
    const QImage& drawable() const;

private:
    QImage m_image;
    bool m_transparent = false;
    mutable QImage m_keyed;
};
