/*
 * Maps message ids and shape kinds to user-visible text. Each lookup takes the English source text
 * from a fixed table and passes it through QCoreApplication::translate, which returns the
 * installed translator's text when it has one and the English text otherwise. QT_TRANSLATE_NOOP
 * only marks the strings for extraction under their context, so the context given to translate at
 * lookup must be the same string or no translation is found. The two tables use different
 * contexts, so the same English word, such as "Text", can be translated differently in each.
 */
#include "text/MessageTable.h"

#include <QCoreApplication>

#include <array>

namespace {

// The English source texts, in the table's order; the installed translator gives the others.
// clang-format off
constexpr std::array<const char*, MessageCount> kMessages = {{
    QT_TRANSLATE_NOOP("MessageTable", "Left click on the image to create the "),
    QT_TRANSLATE_NOOP("MessageTable", " point of the Bezier curve"),
    QT_TRANSLATE_NOOP("MessageTable", " control"),
    QT_TRANSLATE_NOOP("MessageTable", "first"),
    QT_TRANSLATE_NOOP("MessageTable", "end"),
    QT_TRANSLATE_NOOP("MessageTable", ", or right-click on the image to finish creating Bezier curves."),
    QT_TRANSLATE_NOOP("MessageTable", "second"),
    QT_TRANSLATE_NOOP("MessageTable", "start"),
    QT_TRANSLATE_NOOP("MessageTable", "Blur"),
    QT_TRANSLATE_NOOP("MessageTable", "Brightness"),
    QT_TRANSLATE_NOOP("MessageTable", "Color Noise"),
    QT_TRANSLATE_NOOP("MessageTable", "Contrast"),
    QT_TRANSLATE_NOOP("MessageTable", "Darkness"),
    QT_TRANSLATE_NOOP("MessageTable", "Unable to delete file!"),
    QT_TRANSLATE_NOOP("MessageTable", "\rTry to run the program as administrator."),
    QT_TRANSLATE_NOOP("MessageTable", "Unable to delete folder!"),
    QT_TRANSLATE_NOOP("MessageTable", "Sepia"),
    QT_TRANSLATE_NOOP("MessageTable", "Modified"),
    QT_TRANSLATE_NOOP("MessageTable", "There is no such folder path!"),
    QT_TRANSLATE_NOOP("MessageTable", "Set Folder Path"),
    QT_TRANSLATE_NOOP("MessageTable", "Folder Path:"),
    QT_TRANSLATE_NOOP("MessageTable", "Solorize"),
    QT_TRANSLATE_NOOP("MessageTable", "Split Blur"),
    QT_TRANSLATE_NOOP("MessageTable", "Split Light"),
    QT_TRANSLATE_NOOP("MessageTable", "Width"),
    QT_TRANSLATE_NOOP("MessageTable", "Height"),
    QT_TRANSLATE_NOOP("MessageTable", "b"),
    QT_TRANSLATE_NOOP("MessageTable", "Kb"),
    QT_TRANSLATE_NOOP("MessageTable", "Mb"),
    QT_TRANSLATE_NOOP("MessageTable", "Gb"),
    QT_TRANSLATE_NOOP("MessageTable", "Invalid file format!"),
    QT_TRANSLATE_NOOP("MessageTable", "Unable to save image!"),
    QT_TRANSLATE_NOOP("MessageTable", "Unable to save settings!"),
    QT_TRANSLATE_NOOP("MessageTable", "Unable to save shapes!"),
    QT_TRANSLATE_NOOP("MessageTable", "Saturation"),
    QT_TRANSLATE_NOOP("MessageTable", "Save image to file?"),
    QT_TRANSLATE_NOOP("MessageTable", "Save shapes to file?"),
    QT_TRANSLATE_NOOP("MessageTable", "Crop"),
    QT_TRANSLATE_NOOP("MessageTable", "There is a rectangle in the upper left corner of the image. The rectangle will contain the area of the image that remains after crop. Drag this rectangle with the mouse to the required position. Drag the squares in the upper left and lower right corners of this rectangle to resize the rectangle. If you want to make the crop region an ellipse, then select \"Ellipse\" from the \"Style\" drop-down list in the \"Crop\" window, click the \"Select\" button and select a color around the crop region. Click the \"Crop\" button in the \"Crop\" window."),
    QT_TRANSLATE_NOOP("MessageTable", "Fish Eye"),
    QT_TRANSLATE_NOOP("MessageTable", "Unable to load image!"),
    QT_TRANSLATE_NOOP("MessageTable", "Click on the image where you want to fill it with color."),
    QT_TRANSLATE_NOOP("MessageTable", "Text"),
    QT_TRANSLATE_NOOP("MessageTable", "Lightness"),
    QT_TRANSLATE_NOOP("MessageTable", "Mono Noise"),
    QT_TRANSLATE_NOOP("MessageTable", "Mosaic"),
    QT_TRANSLATE_NOOP("MessageTable", "New Folder"),
    QT_TRANSLATE_NOOP("MessageTable", "Folder Name"),
    QT_TRANSLATE_NOOP("MessageTable", "Folder name must not be empty!"),
    QT_TRANSLATE_NOOP("MessageTable", "Select a parent folder!"),
    QT_TRANSLATE_NOOP("MessageTable", "Unable to create folder!"),
    QT_TRANSLATE_NOOP("MessageTable", "Unable to load settings!"),
    QT_TRANSLATE_NOOP("MessageTable", "Unable to load shapes!"),
    QT_TRANSLATE_NOOP("MessageTable", "Unable to paste file!"),
    QT_TRANSLATE_NOOP("MessageTable", "File \""),
    QT_TRANSLATE_NOOP("MessageTable", "\" already exists! Overwrite it?"),
    QT_TRANSLATE_NOOP("MessageTable", "Drag the mouse from one point to another on the image."),
    QT_TRANSLATE_NOOP("MessageTable", "Left click several times on the image to create polygon vertices. After that, right click. To display a polygon, you must create at least 3 vertices."),
    QT_TRANSLATE_NOOP("MessageTable", "Posterize"),
    QT_TRANSLATE_NOOP("MessageTable", "Red Eyes"),
    QT_TRANSLATE_NOOP("MessageTable", "Remove"),
    QT_TRANSLATE_NOOP("MessageTable", "There is a rectangle in the upper left corner of the image. The rectangle will contain the area of the image with the red eye. Drag this rectangle with the mouse to the required position. Drag the squares in the upper left and lower right corners of this rectangle to resize the rectangle. Click the \"Remove\" button in the \"Red Eyes\" window."),
    QT_TRANSLATE_NOOP("MessageTable", "Please, select only one file!"),
    QT_TRANSLATE_NOOP("MessageTable", "Rename File"),
    QT_TRANSLATE_NOOP("MessageTable", "New Name"),
    QT_TRANSLATE_NOOP("MessageTable", "The new name must not be empty!"),
    QT_TRANSLATE_NOOP("MessageTable", "This name already exists!"),
    QT_TRANSLATE_NOOP("MessageTable", "Unable to rename file!"),
    QT_TRANSLATE_NOOP("MessageTable", "Rename Folder"),
    QT_TRANSLATE_NOOP("MessageTable", "Unable to rename folder!"),
    QT_TRANSLATE_NOOP("MessageTable", "Tile"),
    QT_TRANSLATE_NOOP("MessageTable", "Trace"),
    QT_TRANSLATE_NOOP("MessageTable", "Twist"),
    QT_TRANSLATE_NOOP("MessageTable", "Play"),
    QT_TRANSLATE_NOOP("MessageTable", "Stop"),
    QT_TRANSLATE_NOOP("MessageTable", "None"),
    QT_TRANSLATE_NOOP("MessageTable", "The name of the shape should not consist of spaces!"),
    QT_TRANSLATE_NOOP("MessageTable", "This shape name already exists!"),
    QT_TRANSLATE_NOOP("MessageTable", "Slide Manager"),
    QT_TRANSLATE_NOOP("MessageTable", "Folder does not exist!"),
    QT_TRANSLATE_NOOP("MessageTable", "There are no images in the folder!"),
    QT_TRANSLATE_NOOP("MessageTable", "Image files do not exist!"),
    QT_TRANSLATE_NOOP("MessageTable", "Save slides to file?"),
}};
// clang-format on

constexpr std::array<const char*, 12> kShapeTypeNames = {{
    QT_TRANSLATE_NOOP("ShapeTypeNames", "Pencil"),
    QT_TRANSLATE_NOOP("ShapeTypeNames", "Line"),
    QT_TRANSLATE_NOOP("ShapeTypeNames", "Arc"),
    QT_TRANSLATE_NOOP("ShapeTypeNames", "Bezier"),
    QT_TRANSLATE_NOOP("ShapeTypeNames", "Rectangle"),
    QT_TRANSLATE_NOOP("ShapeTypeNames", "Ellipse"),
    QT_TRANSLATE_NOOP("ShapeTypeNames", "Chord"),
    QT_TRANSLATE_NOOP("ShapeTypeNames", "Pie"),
    QT_TRANSLATE_NOOP("ShapeTypeNames", "Polygon"),
    QT_TRANSLATE_NOOP("ShapeTypeNames", "Fill"),
    QT_TRANSLATE_NOOP("ShapeTypeNames", "Text"),
    QT_TRANSLATE_NOOP("ShapeTypeNames", "Picture"),
}};

} // namespace

// Returns the translated text of a message. The id's integer value minus one is the table index,
// so ids count from 1: an id of value 1 reads entry 0, "Left click on the image to create the ",
// and an id of value MessageCount reads the last entry, "Save slides to file?". The id must lie in
// 1..MessageCount. Entries are found only by position, so a new message's text goes at the
// position that matches its id.
QString msg(Msg id)
{
    // The table is sized by MessageCount, so the compiler rejects more initialisers than that;
    // with fewer, the trailing entries are null pointers.
    return QCoreApplication::translate("MessageTable", kMessages[static_cast<size_t>(static_cast<int>(id) - 1)]);
}

// Returns the translated name of a shape kind. Unlike msg, the kind is the index itself with no
// offset: kind 0 is "Pencil", kind 3 is "Bezier" and kind 11 is "Picture". Only 0..11 are valid.
QString shapeTypeName(int kind)
{
    // The context is "ShapeTypeNames", matching the marks on this table rather than
    // "MessageTable".
    return QCoreApplication::translate("ShapeTypeNames", kShapeTypeNames[static_cast<size_t>(kind)]);
}
