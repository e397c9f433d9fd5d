#pragma once

#include <QImage>
#include <QPoint>

#include <optional>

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

    // The resolution the bitmap was stored with, written back while the raster is the one read
    // (a file may say 0, which a QImage cannot hold). A new raster drops it.
    std::optional<QPoint> storedDotsPerMeter() const { return m_storedDotsPerMeter; }
    void setStoredDotsPerMeter(QPoint dotsPerMeter) { m_storedDotsPerMeter = dotsPerMeter; }

private:
    QImage m_image;
    bool m_transparent = false;
    std::optional<QPoint> m_storedDotsPerMeter;
    mutable QImage m_keyed;
};
