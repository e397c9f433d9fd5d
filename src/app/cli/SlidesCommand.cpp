/*
 * Prints a slide list file as JSON with its folder and entries, as OpenSlideFile reads them; on
 * failure the message for the slide-list error and its reason go to err, and the exit code is 1.
 */
#include "cli/SlidesCommand.h"

#include "cli/CliImageFiles.h"
#include "slides/SlideListFile.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

int runSlides(const QStringList& args, QTextStream& out, QTextStream& err)
{
    if (args.size() != 1) {
        err << "usage: vistrel-cli slides FILE.sld\n";
        return 2;
    }
    QString folder;
    QStringList entries;
    const SlideListResult result = OpenSlideFile(args[0], folder, entries);
    if (!result.ok()) {
        err << messageWithReason(slideListMessage(result.error), result.reason) << '\n';
        return 1;
    }
    const QJsonObject json{{"folder", folder}, {"entries", QJsonArray::fromStringList(entries)}};
    out << QJsonDocument(json).toJson(QJsonDocument::Indented);
    return 0;
}
