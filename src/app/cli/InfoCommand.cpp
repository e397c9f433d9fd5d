/*
 * Implements info. It reads one picture's facts with readPictureFacts and prints them either as a
 * JSON object in fixed field order, with null for absent text facts, or as plain lines.
 */
#include "cli/ImageCommands.h"

#include "cli/CliImageFiles.h"
#include "cli/OrderedJson.h"
#include "image/source/PictureFacts.h"
#include "text/MessageTable.h"

namespace {

QJsonValue textOrNull(const QString& text)
{
    // An empty string becomes JSON null, so absent facts appear as null and not "".
    return text.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(text);
}

void printJson(const QString& file, const PictureFacts& facts, QTextStream& out)
{
    OrderedJson json;
    json.add(QStringLiteral("file"), file)
        .add(QStringLiteral("width"), facts.size.width())
        .add(QStringLiteral("height"), facts.size.height())
        .add(QStringLiteral("format"), formatName(facts.format))
        .add(QStringLiteral("orientation"), facts.orientation)
        .add(QStringLiteral("profile"), textOrNull(facts.profile))
        .add(QStringLiteral("camera"), textOrNull(facts.camera))
        .add(QStringLiteral("lens"), textOrNull(facts.lens))
        .add(QStringLiteral("taken"), textOrNull(facts.taken));
    out << json.toJson();
}

// The first line as it always was; a line for each fact the file has beyond it.
void printText(const PictureFacts& facts, QTextStream& out)
{
    out << facts.size.width() << 'x' << facts.size.height() << ' ' << formatName(facts.format) << '\n';
    // Orientation 1 is left out of the text output, though the JSON form always carries it.
    if (facts.orientation != 1)
        out << "orientation: " << facts.orientation << '\n';
    // Each pair refers to a string inside facts. Empty facts print no line.
    const std::pair<const char*, const QString&> lines[] = {
        {"profile", facts.profile}, {"camera", facts.camera}, {"lens", facts.lens}, {"taken", facts.taken}};
    for (const auto& [label, text] : lines) {
        if (!text.isEmpty())
            out << label << ": " << text << '\n';
    }
}

} // namespace

int runInfo(const QStringList& args, QTextStream& out, QTextStream& err)
{
    // --json counts only as the first argument. "info IN --json" leaves two names and fails, and
    // "--json" alone leaves none and fails too.
    const bool json = !args.isEmpty() && args.first() == QLatin1String("--json");
    const QStringList files = json ? args.mid(1) : args;
    if (files.size() != 1 || files.first().startsWith(QLatin1String("--"))) {
        err << "usage: vistrel-cli info [--json] IN\n";
        return 2;
    }
    PictureFacts facts;
    QString reason;
    if (!readPictureFacts(files.first(), facts, &reason)) {
        err << messageWithReason(msg(Msg::InvalidFileFormat), reason) << '\n';
        return 1;
    }
    if (json)
        printJson(files.first(), facts, out);
    else
        printText(facts, out);
    return 0;
}
