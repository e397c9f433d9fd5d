/*
 * Implements gif. It takes the frames from a slide list file or from the file names given, and
 * feeds them to a FrameCollector whose signals are handled inside a local event loop. Each skipped
 * file is reported and counted. When the collector finishes, the animation gets the loop flag and
 * is saved. Exit code 2 means bad usage, 1 a list, save or frame failure or any unreadable file,
 * and 0 success.
 */
#include "cli/GifCommand.h"

#include "cli/CliImageFiles.h"
#include "slides/FrameCollector.h"
#include "slides/SlideListFile.h"
#include "slides/SlidePaths.h"
#include "slides/SlideShowOptions.h"
#include "text/MessageTable.h"

#include <QEventLoop>

#include <optional>

namespace {

constexpr int kFailed = 1;
constexpr int kUsageError = 2;

struct GifRequest {
    QString output;
    int interval = 0;
    bool loop = true;
    QString list;
    QStringList files;
};

std::optional<GifRequest> parseGifArgs(const QStringList& args)
{
    GifRequest request;
    bool intervalGiven = false;
    for (int i = 0; i < args.size(); ++i) {
        // An option takes its value only when one follows. A trailing "--interval" with nothing
        // after it reaches the "--" branch and fails.
        if (args[i] == QLatin1String("--interval") && i + 1 < args.size()) {
            bool ok = false;
            request.interval = args[++i].toInt(&ok);
            if (!ok || request.interval < SlideShowOptions::MinInterval
                || request.interval > SlideShowOptions::MaxInterval)
                return std::nullopt;
            intervalGiven = true;
        } else if (args[i] == QLatin1String("--list") && i + 1 < args.size()) {
            request.list = args[++i];
        } else if (args[i] == QLatin1String("--no-loop")) {
            request.loop = false;
        } else if (args[i].startsWith(QLatin1String("--"))) {
            return std::nullopt;
        } else if (request.output.isEmpty()) {
            request.output = args[i];
        } else {
            request.files << args[i];
        }
    }
    // --interval is required and exactly one source is allowed. The equality holds when both or
    // neither of files and --list are given, so "--list a.sld x.png" fails, and so does OUT alone.
    if (!intervalGiven || request.output.isEmpty() || request.files.isEmpty() == request.list.isEmpty())
        return std::nullopt;
    return request;
}

// The slide list's files in order, as "Save Slides As GIF..." takes them.
bool readListFiles(GifRequest& request, QTextStream& err)
{
    QString folder;
    QStringList entries;
    const SlideListResult opened = OpenSlideFile(request.list, folder, entries);
    if (!opened.ok()) {
        err << request.list << ": " << messageWithReason(slideListMessage(opened.error), opened.reason) << '\n';
        return false;
    }
    for (const QString& entry : entries) {
        // Entries for which slideFilePath returns an empty path are left out without a message.
        const QString path = slideFilePath(folder, entry);
        if (!path.isEmpty())
            request.files << path;
    }
    return true;
}

} // namespace

int runGif(const QStringList& args, QTextStream& out, QTextStream& err)
{
    std::optional<GifRequest> request = parseGifArgs(args);
    if (!request) {
        err << "usage: vistrel-cli gif OUT.gif --interval SECONDS [--no-loop] (--list FILE.sld | FILES...)   "
               "(SECONDS from "
            << SlideShowOptions::MinInterval << " to " << SlideShowOptions::MaxInterval << ")\n";
        return kUsageError;
    }
    if (!request->list.isEmpty() && !readListFiles(*request, err))
        return kFailed;
    FrameCollector collector;
    int skipped = 0;
    // index points into request->files, which after readListFiles holds the list's resolved paths.
    QObject::connect(&collector, &FrameCollector::skipped, [&](int index, const QString& reason) {
        ++skipped;
        err << request->files[index] << ": " << messageWithReason(msg(Msg::InvalidFileFormat), reason) << '\n';
    });
    QEventLoop loop;
    QObject::connect(&collector, &FrameCollector::finished, &loop, &QEventLoop::quit);
    collector.startFiles(request->files, AnimatedGif::delayForSeconds(request->interval));
    // A quit sent before exec has no effect, so exec is entered only while the collector still
    // runs. Otherwise it would wait for a finished signal that has already come.
    if (collector.running())
        loop.exec();
    AnimatedGif gif = collector.takeAnimation();
    if (gif.isEmpty()) {
        err << "No frame: none of the files could be read\n";
        return kFailed;
    }
    gif.Looping = request->loop;
    QString reason;
    if (!gif.save(request->output, &reason)) {
        err << messageWithReason(msg(Msg::UnableToSaveImage), reason) << '\n';
        return kFailed;
    }
    out << gif.count() << " frames, " << skipped << " unreadable; " << request->output << '\n';
    // Unreadable files still leave a saved GIF, but the exit code is then 1.
    return skipped > 0 ? kFailed : 0;
}
