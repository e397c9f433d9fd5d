/*
 * Maps a picture file to its entries in the shared thumbnail cache, and reads and writes them. An
 * entry's file name is the MD5 of the file's URI, under a size folder chosen from the cache edge
 * or under the failure folder. find checks the failure entry first, then the thumbnail, and
 * accepts either only while its stored URI and modification time text still match the file. Every
 * write goes through writeEntry, which makes owner-only folders, stamps the texts and commits
 * through QSaveFile.
 */
#include "browser/ThumbnailCache.h"

#include "names/NativeNames.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUrl>

namespace {

// Through the name's own bytes: Qt finds no file whose name is not UTF-8.
QString mtimeText(const QString& file)
{
    // Whole seconds as decimal text, compared as text with the stored Thumb::MTime, so any change
    // of the file's time makes its entries stale.
    return QString::number(pathStatus(file).modifiedSeconds);
}

// Read, write and enter for the owner only.
constexpr QFileDevice::Permissions kPrivateFolder =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

} // namespace

ThumbnailCache::ThumbnailCache(QString root)
    : root_(std::move(root))
{
}

QString ThumbnailCache::defaultRoot()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + "/thumbnails";
}

int ThumbnailCache::cacheEdge(int boxEdge)
{
    // Doubles from 128 until it covers the box, capped at 1024: a box of 200 gives 256, 100 gives
    // 128, and 3000 gives 1024.
    int edge = 128;
    while (edge < boxEdge && edge < 1024)
        edge *= 2;
    return edge;
}

QString ThumbnailCache::sizeFolder(int cacheEdge)
{
    switch (cacheEdge) {
    case 128:
        return "normal";
    case 256:
        return "large";
    case 512:
        return "x-large";
    default:
        // Covers 1024 and any other edge not listed.
        return "xx-large";
    }
}

QByteArray ThumbnailCache::uriOf(const QString& file)
{
    const QString absolute = QFileInfo(file).absoluteFilePath();
    // A name that decodes cleanly gets the encoding QUrl gives it.
    if (!hasUndecodableBytes(absolute))
        return QUrl::fromLocalFile(absolute).toEncoded();
    // The address of the name's own bytes, as other programs write it for such a name.
    return "file://" + encodeFileName(absolute).toPercentEncoding("/!$&'()*+,;=:@");
}

QString ThumbnailCache::keyOf(const QString& file)
{
    // The hex digest is 32 Latin-1 characters, so fromLatin1 loses nothing.
    return QString::fromLatin1(QCryptographicHash::hash(uriOf(file), QCryptographicHash::Md5).toHex()) + ".png";
}

QString ThumbnailCache::thumbnailPath(const QString& file, int cacheEdge) const
{
    return root_ + '/' + sizeFolder(cacheEdge) + '/' + keyOf(file);
}

QString ThumbnailCache::failurePath(const QString& file) const
{
    return root_ + "/fail/vistrel-" + QStringLiteral(VISTREL_VERSION) + '/' + keyOf(file);
}

namespace {

// The reader's own text lookup splits keys at the first colon, so "Thumb::URI" is only found
// in the texts of the decoded picture.
bool readMatching(const QString& path, const QString& uri, const QString& mtime, QImage& image)
{
    QImageReader reader(path, "png");
    return reader.read(&image) && image.text("Thumb::URI") == uri && image.text("Thumb::MTime") == mtime;
}

} // namespace

ThumbnailCache::Lookup ThumbnailCache::find(const QString& file, int cacheEdge, QImage& thumbnail) const
{
    // Computed once for both checks below.
    const QString uri = QString::fromLatin1(uriOf(file));
    const QString mtime = mtimeText(file);
    QImage image;
    // A recorded failure for the current mtime wins over any thumbnail; once the file changes,
    // both entries stop matching and the result is Miss.
    if (readMatching(failurePath(file), uri, mtime, image))
        return Lookup::Failed;
    if (!readMatching(thumbnailPath(file, cacheEdge), uri, mtime, image))
        return Lookup::Miss;
    thumbnail = std::move(image);
    return Lookup::Hit;
}

bool ThumbnailCache::store(const QString& file, int cacheEdge, const QImage& thumbnail) const
{
    // Files inside the cache get no entry, so browsing the cache never adds thumbnails of its own
    // thumbnails.
    if (file.startsWith(root_ + '/'))
        return false;
    return writeEntry(thumbnailPath(file, cacheEdge), file, thumbnail);
}

bool ThumbnailCache::storeFailure(const QString& file) const
{
    // Only the texts of the failure mark matter; the picture is a single transparent pixel.
    QImage mark(1, 1, QImage::Format_ARGB32);
    mark.fill(Qt::transparent);
    return writeEntry(failurePath(file), file, mark);
}

bool ThumbnailCache::makeFolder(const QString& folder) const
{
    // Every folder from the cache root down is private to the user.
    if (!QDir().mkpath(folder))
        return false;
    // Walks up from the new folder through its parents and stops at the root; a folder not below
    // the root is left as mkpath made it.
    for (QString f = folder; f.startsWith(root_); f = QFileInfo(f).absolutePath()) {
        QFile::setPermissions(f, kPrivateFolder);
        if (f == root_)
            break;
    }
    return true;
}

// The image is taken by value so its texts can be set without touching the caller's picture.
bool ThumbnailCache::writeEntry(const QString& path, const QString& file, QImage image) const
{
    if (!makeFolder(QFileInfo(path).absolutePath()))
        return false;
    image.setText("Thumb::URI", QString::fromLatin1(uriOf(file)));
    image.setText("Thumb::MTime", mtimeText(file));
    image.setText("Thumb::Size", QString::number(pathStatus(file).size));
    image.setText("Software", "Vistrel " VISTREL_VERSION);
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    // The entry itself is readable and writable by its owner only.
    out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QImageWriter writer(&out, "png");
    if (!writer.write(image)) {
        // Discards the temporary file, so an entry already at this path stays as it was.
        out.cancelWriting();
        return false;
    }
    // commit moves the finished file into place, so readers never see a half-written PNG.
    return out.commit();
}
