/*
 * Reads a settings file and prints it as ordered JSON, one object per section, for diagnosing
 * damaged files. readSettings fills a ProgramState and a Document, and a StepRecorder notes the
 * last step it reached. Each section in kSections is printed only if reading got past that
 * section's closing step, or the whole read succeeded. The image section H is the exception: it is
 * also printed in part once the picture step was reached. After the JSON, a failure names the
 * first section cut short, or reports bytes left after the last field. With --resave, a fully read
 * file is saved again to OUT.
 */
#include "cli/SettingsCommand.h"

#include "cli/CliImageFiles.h"
#include "cli/OrderedJson.h"
#include "cli/ShapesCommands.h"
#include "image/Document.h"
#include "records/RecordReader.h"
#include "settings/SettingsFile.h"
#include "shapes/ShapeFont.h"
#include "state/ProgramState.h"
#include "text/MessageTable.h"

#include <QCryptographicHash>
#include <QJsonArray>

#include <optional>

namespace {

// The sections of the file and the steps each one ends with.
struct Section {
    // The first letter picks the section's builder in sectionJson.
    const char* name;
    // The step that closes the section; the section counts as read once the last step reached is
    // later than this one.
    SettingsStep last;
};
// Listed in file order, which is also the printing order; each entry's closing step comes later
// than the one before, since completeness is judged by comparing steps.
constexpr Section kSections[] = {
    {"A", SettingsStep::SlideList},  {"B", SettingsStep::NewImage},        {"C", SettingsStep::InitProperties},
    {"D", SettingsStep::MainWindow}, {"E", SettingsStep::Tooltip},         {"F", SettingsStep::Thumbnails},
    {"G", SettingsStep::FolderTree}, {"H", SettingsStep::ImageShown},      {"J", SettingsStep::Drawing},
    {"K", SettingsStep::Folder},     {"L", SettingsStep::ColorManagement},
};

// Keeps only the latest step passed to apply, so after a failed read runSettings knows how far
// reading got; it stays empty if no step was applied.
class StepRecorder : public SettingsApplier {
public:
    std::optional<SettingsStep> last;
    void apply(SettingsStep step) override { last = step; }
};

// Widens to qint64 so a colour above 0x7FFFFFFF stays positive in JSON; for example, 0xFF000000
// prints as 4278190080.
qint64 color(quint32 value)
{
    return qint64(value);
}

// Width, height and a SHA-256 of the pixels: rows top to bottom, each pixel as red, green, blue.
OrderedJson pictureJson(const QImage& picture)
{
    // SHA-256 of the pixels after converting to RGB888, so the same picture hashes alike whatever
    // format it was stored in.
    QCryptographicHash hash(QCryptographicHash::Sha256);
    const QImage image = picture.convertToFormat(QImage::Format_RGB888);
    // Hashes width*3 bytes per row and skips the padding at the end of each scanline; a 5-pixel
    // row hashes 15 of its 16 bytes.
    for (int y = 0; y < image.height(); ++y)
        hash.addData(
            QByteArrayView(reinterpret_cast<const char*>(image.constScanLine(y)), qsizetype(image.width()) * 3));
    // Width and height come from the original picture; a null picture gives an empty sha256
    // instead of the hash of no bytes.
    return OrderedJson()
        .add("width", picture.width())
        .add("height", picture.height())
        .add("sha256", picture.isNull() ? QString() : QString::fromLatin1(hash.result().toHex()));
}

OrderedJson fontJson(const ShapeFont& font)
{
    return OrderedJson()
        .add("color", color(font.Color))
        .add("size", font.Size())
        .add("charset", font.Charset)
        .add("style", font.Style)
        .add("name", font.Name);
}

OrderedJson sectionA(const ProgramState& s)
{
    return OrderedJson()
        .add("tooltipVisible", s.Tooltip.Visible)
        .add("slideShowControl", s.SlideShow.ControlIndex)
        .add("slideShowInterval", s.SlideShow.Interval)
        .add("slideListModified", s.Slides.IsModify)
        .add("slideListFile", s.Slides.FileName)
        .add("slideFolder", s.Slides.Folder)
        .add("slideCount", int(s.Slides.Entries.size()))
        .add("slides", QJsonArray::fromStringList(s.Slides.Entries));
}

OrderedJson sectionB(const ProgramState& s)
{
    return OrderedJson()
        .add("width", s.NewImage.Width)
        .add("height", s.NewImage.Height)
        .add("backColor", color(s.NewImage.BackColor));
}

OrderedJson sectionC(const ProgramState& s)
{
    const InitShapeProperties& p = s.InitProperties;
    QJsonArray coords;
    // Pairs X and Y by index as [x, y]; the loop is sized by InitCoordX, so InitCoordY must hold
    // at least as many entries.
    for (size_t k = 0; k < p.InitCoordX.size(); ++k)
        coords.append(QJsonArray{p.InitCoordX[k], p.InitCoordY[k]});
    return OrderedJson()
        .add("proportional", p.InitProportional)
        .add("penColor", color(p.InitPenColor))
        .add("penWidth", p.InitPenWidth)
        .add("penStyle", p.InitPenStyle)
        .add("brushColor", color(p.InitBrushColor))
        .add("isTexture", p.InitIsTexture)
        .add("texture", pictureJson(p.InitTexture.image()))
        .add("brushStyle", p.InitBrushStyle)
        .add("pointLen", p.InitPointLen)
        .add("pointColor", color(p.InitPointColor))
        .add("pointWidth", p.InitPointWidth)
        .add("rectStyle", p.InitRectStyle)
        .add("coords", coords)
        .add("angle", double(p.InitAngle))
        .add("text", QJsonArray::fromStringList(p.InitText))
        .add("font", fontJson(p.InitFont))
        .add("alignment", p.InitAlignment)
        .add("balloon", p.InitBalloon);
}

OrderedJson sectionD(const ProgramState& s)
{
    const MainWindowOptions& m = s.MainWindow;
    return OrderedJson()
        .add("jpgQuality", m.JPGQuality)
        .add("windowState", m.State)
        .add("left", m.Geometry.left())
        .add("top", m.Geometry.top())
        .add("width", m.Geometry.width())
        .add("height", m.Geometry.height())
        .add("shapeProperties", m.ShapePropVisible)
        .add("filePanel", m.FilePanelVisible)
        .add("image", m.ImageVisible)
        .add("navigationBar", m.NavigationBarVisible)
        .add("statusBar", m.StatusBarVisible)
        .add("filePanelHeight", m.FilePanelHeight)
        .add("folderTreeWidth", m.FolderTreeWidth);
}

OrderedJson sectionE(const ProgramState& s)
{
    const TooltipState& t = s.Tooltip;
    return OrderedJson()
        .add("left", t.Geometry.left())
        .add("top", t.Geometry.top())
        .add("width", t.Geometry.width())
        .add("height", t.Geometry.height())
        .add("text", t.Text);
}

OrderedJson sectionF(const ProgramState& s)
{
    const ThumbnailOptions& t = s.Thumbnails;
    OrderedJson extensions;
    // Each flag is keyed by the name at the same index of ThumbnailOptions::Extensions, which must
    // be at least as long as ExtArr.
    for (size_t i = 0; i < t.ExtArr.size(); ++i)
        extensions.add(ThumbnailOptions::Extensions[i], t.ExtArr[i]);
    return OrderedJson()
        .add("asButtons", t.AsButtons)
        .add("titlePlacement", t.TitlePlacement)
        .add("maxWidth", t.MaxWidth)
        .add("maxHeight", t.MaxHeight)
        .add("color", color(t.Color))
        .add("thumbColor", color(t.TitleColor))
        .add("fontColor", color(t.FontColor))
        .add("selectedBackColor", color(t.SelectedBackColor))
        .add("selectedTextColor", color(t.SelectedTextColor))
        .add("extensions", extensions);
}

OrderedJson sectionG(const ProgramState& s)
{
    const FolderTreeOptions& g = s.FolderTree;
    return OrderedJson()
        .add("color", color(g.Color))
        .add("font", fontJson(g.Font))
        .add("indent", g.Indent)
        .add("showButtons", g.ShowButtons)
        .add("showLines", g.ShowLines);
}

// The crop frame as stored: handle settings, its rectangle as four edges, and its points as {x, y}
// objects.
OrderedJson cropFrameJson(const CropFrameRecord& f)
{
    QJsonArray points;
    for (const QPoint& p : f.QPoints)
        points.append(QJsonObject{{"x", p.x()}, {"y", p.y()}});
    return OrderedJson()
        .add("shapeType", f.ShapeType)
        .add("pointLen", f.QPointLen)
        .add("pointWidth", f.QPointWidth)
        .add("pointColor", color(f.QPointColor))
        .add("rectStyle", f.QRectStyle)
        .add("rect",
             OrderedJson()
                 .add("left", f.QRect.Left)
                 .add("top", f.QRect.Top)
                 .add("right", f.QRect.Right)
                 .add("bottom", f.QRect.Bottom))
        .add("points", points);
}

// The image section up to the step reading stopped at.
OrderedJson sectionH(const ProgramState& s, const Document& doc, SettingsStep reached)
{
    // The fields grow with the image type and with how far reading got; each later step adds its
    // fields only once reached. A file cut short after the picture shows the picture but not the
    // modified flags.
    OrderedJson h;
    h.add("imageType", doc.ImageType);
    // The size and back colour are printed only for a new image, and the file name only for an
    // image loaded from a file.
    if (doc.ImageType == qitNew)
        h.add("width", doc.imageSize().width())
            .add("height", doc.imageSize().height())
            .add("backColor", color(doc.BackColor));
    if (doc.ImageType == qitFile)
        h.add("fileName", doc.FileName);
    // With no image, or before the picture step, only the type and identity fields are printed.
    if (doc.ImageType == qitNone || reached < SettingsStep::Picture)
        return h;
    h.add("picture", pictureJson(doc.ShapeBuffer));
    if (reached >= SettingsStep::ModifiedFlags)
        h.add("isModify", doc.IsModify()).add("qShapesModify", doc.QShapesModify());
    if (reached >= SettingsStep::View)
        h.add("fit", s.View.Fit).add("scaleIndex", s.View.ScaleIndex);
    if (reached >= SettingsStep::Shapes)
        h.add("shapeFileName", doc.ShapeFileName).add("shapes", shapesJson(doc.QShapes));
    if (reached >= SettingsStep::CropWindow)
        h.add("isCrop", doc.IsCrop);
    // The red-eye flag and crop frame exist only while cropping is on.
    if (doc.IsCrop && reached >= SettingsStep::CropWindow)
        h.add("isRed", doc.IsRed);
    if (doc.IsCrop && reached >= SettingsStep::CropFrame)
        h.add("cropFrame", cropFrameJson(doc.CropShape));
    return h;
}

OrderedJson sectionJ(const ProgramState& s)
{
    const DrawingState& d = s.Drawing;
    return OrderedJson()
        .add("isPoly", d.IsPoly)
        .add("isFill", d.IsFill)
        .add("isPencil", d.IsPencil)
        .add("isLasso", d.IsLasso)
        .add("isBezier", d.IsBezier)
        .add("qFocusedCount", d.QFocusedCount)
        .add("qShapeIndex", d.QShapeIndex)
        .add("curPoint", d.CurPoint)
        .add("oldX", d.OldX)
        .add("oldY", d.OldY);
}

// Dispatches on the first letter of the section name; 'K' and any letter not listed fall to the
// default, the folder path.
OrderedJson sectionJson(const char* name, const ProgramState& s, const Document& doc, SettingsStep reached)
{
    switch (name[0]) {
    case 'A':
        return sectionA(s);
    case 'B':
        return sectionB(s);
    case 'C':
        return sectionC(s);
    case 'D':
        return sectionD(s);
    case 'E':
        return sectionE(s);
    case 'F':
        return sectionF(s);
    case 'G':
        return sectionG(s);
    case 'H':
        return sectionH(s, doc, reached);
    case 'J':
        return sectionJ(s);
    case 'L':
        return OrderedJson().add("colour_management", s.Color.Enabled);
    default:
        return OrderedJson().add("folder", s.FolderPath);
    }
}

} // namespace

int runSettings(const QStringList& args, QTextStream& out, QTextStream& err)
{
    // A resave needs exactly three arguments: FILE, --resave, OUT.
    const bool resave = args.size() == 3 && args[1] == QLatin1String("--resave");
    if (args.size() != 1 && !resave) {
        err << "usage: vistrel-cli settings FILE [--resave OUT]\n";
        return 2;
    }
    RecordReader reader;
    if (!reader.openFile(args[0])) {
        err << messageWithReason(msg(Msg::UnableToLoadSettings), reader.openError()) << '\n';
        return 1;
    }
    ProgramState state;
    Document doc;
    StepRecorder steps;
    const bool ok = readSettings(reader, {state, doc}, &steps);
    // Reading reached the End step and still failed, which the message below reports as bytes left
    // after the last field.
    const bool leftOver = !ok && steps.last == SettingsStep::End;
    OrderedJson json;
    const char* stopped = nullptr;
    for (const Section& section : kSections) {
        // Example: if reading stopped at Thumbnails, F's closing step, sections A to E are
        // complete because their steps are earlier, but F is not, since the step reached is not
        // past it.
        const bool complete = ok || leftOver || (steps.last && *steps.last > section.last);
        // H is printed in part when reading reached the picture but not past ImageShown; sectionH
        // then cuts its fields at the step reached.
        const bool partImage =
            section.name[0] == 'H' && steps.last && *steps.last >= SettingsStep::Picture && *steps.last <= section.last;
        // Records the first incomplete section for the error message.
        if (!complete && !stopped)
            stopped = section.name;
        // With no step recorded, Folder is passed, which is later than every image step, so a
        // complete H prints all its fields.
        if (complete || partImage)
            json.add(section.name, sectionJson(section.name, state, doc, steps.last.value_or(SettingsStep::Folder)));
    }
    // The JSON is printed before any error, so what could be read is still visible.
    out << json.toJson();
    out.flush();
    if (leftOver) {
        err << msg(Msg::UnableToLoadSettings) << " (" << reader.bytesLeft() << " bytes follow the last field)\n";
        return 1;
    }
    if (!ok) {
        err << msg(Msg::UnableToLoadSettings) << " (section " << stopped << " is cut short or damaged)\n";
        return 1;
    }
    QString reason;
    // Reached only after a full read, so a resave never writes a partly read state.
    if (resave && !SaveSettings(args[2], state, doc, &reason)) {
        err << messageWithReason(msg(Msg::UnableToSaveSettings), reason) << '\n';
        return 1;
    }
    return 0;
}
