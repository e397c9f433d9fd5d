/*
 * Fills the thumbnail cache for every picture in a folder. Arguments give the folder and an edge
 * size from 30 to 600, 100 by default. The matching files go to a ThumbnailLoader, and a local
 * event loop runs until the loader signals finished. Each ready thumbnail updates the counts and,
 * on a terminal, a progress bar. A summary with the cache folder goes to out.
 */
#include "cli/ThumbsCommand.h"

#include "browser/FileListing.h"
#include "browser/ThumbnailCache.h"
#include "browser/ThumbnailLoader.h"
#include "browser/ThumbnailOptions.h"
#include "names/NativeNames.h"

#include <QEventLoop>

#include <cstdio>
#include <unistd.h>

namespace {

void drawBar(QTextStream& err, int done, int total)
{
    constexpr int width = 40;
    // For example, 3 of 8 done fills 3*40/8 = 15 '#' and 25 spaces; a total of 0 draws a full bar.
    // The '\r' redraws over the same line.
    const int filled = total > 0 ? done * width / total : width;
    err << '\r' << '[' << QString(filled, '#') << QString(width - filled, ' ') << "] " << done << '/' << total;
    err.flush();
}

} // namespace

int runThumbs(const QStringList& args, QTextStream& out, QTextStream& err)
{
    int size = 100;
    QString folder;
    // A second positional argument is a usage error; "--size" with nothing after it is taken as
    // the folder name.
    for (int i = 0; i < args.size(); ++i) {
        bool ok = true;
        if (args[i] == "--size" && i + 1 < args.size())
            size = args[++i].toInt(&ok);
        else if (folder.isEmpty())
            folder = args[i];
        else
            ok = false;
        // The size is checked after every argument, so an out-of-range or non-numeric N fails at
        // once.
        if (!ok || size < 30 || size > 600) {
            err << "usage: vistrel-cli thumbs FOLDER [--size N]   (N from 30 to 600)\n";
            return 2;
        }
    }
    if (folder.isEmpty() || pathKind(folder) != PathKind::Folder) {
        err << "usage: vistrel-cli thumbs FOLDER [--size N]   (FOLDER must exist)\n";
        return 2;
    }
    const QStringList files = listFolderFiles(folder, ThumbnailOptions().patterns());
    // The bar is drawn only when stderr is a terminal, so redirected output gets no '\r' lines.
    const bool terminal = isatty(fileno(stderr)) != 0;
    int done = 0, failed = 0;
    if (!files.isEmpty()) {
        ThumbnailLoader loader;
        loader.setCacheRoot(ThumbnailCache::defaultRoot());
        QEventLoop loop;
        QObject::connect(&loader, &ThumbnailLoader::thumbnailReady, [&](int, const QImage& picture) {
            ++done;
            // A null picture means that file could not be read.
            failed += picture.isNull() ? 1 : 0;
            if (terminal)
                drawBar(err, done, int(files.size()));
        });
        QObject::connect(&loader, &ThumbnailLoader::finished, &loop, &QEventLoop::quit);
        loader.start(files, QSize(size, size));
        // Blocks until the loader emits finished; no loop is run for an empty folder.
        loop.exec();
        if (terminal)
            err << '\n';
    }
    out << files.size() << " pictures, " << failed << " unreadable; cache "
        << ThumbnailCache::defaultRoot() + '/' + ThumbnailCache::sizeFolder(ThumbnailCache::cacheEdge(size)) << '\n';
    return 0;
}
