#pragma once

#include <QImage>
#include <QString>

// The freedesktop thumbnail cache shared with the other programs of the desktop:
// ROOT/{normal,large,x-large,xx-large}/MD5(URI).png with Thumb::URI, Thumb::MTime and
// Thumb::Size, and failures under ROOT/fail/vistrel-VERSION/.
class ThumbnailCache {
public:
    enum class Lookup { Miss, Hit, Failed };

    // ROOT is usually $XDG_CACHE_HOME/thumbnails.
    explicit ThumbnailCache(QString root);
    static QString defaultRoot();

    // The edge of the smallest cache size that covers a box of that edge (128 .. 1024).
    static int cacheEdge(int boxEdge);
    static QString sizeFolder(int cacheEdge);
    static QByteArray uriOf(const QString& file);
    // The cache file name of a picture: the MD5 of its URI in hex, ".png".
    static QString keyOf(const QString& file);

    QString thumbnailPath(const QString& file, int cacheEdge) const;
    QString failurePath(const QString& file) const;

    // A thumbnail whose URI and mtime still match the file; a recorded failure for this mtime.
    Lookup find(const QString& file, int cacheEdge, QImage& thumbnail) const;
    bool store(const QString& file, int cacheEdge, const QImage& thumbnail) const;
    bool storeFailure(const QString& file) const;

private:
    bool writeEntry(const QString& path, const QString& file, QImage image) const;
    bool makeFolder(const QString& folder) const;

    QString root_;
};
