/*
 * Holds the program's message texts in English and Russian and serves them in the current
 * language. msg() builds a table of QStrings from kMessages on its first call and keeps it for the
 * program's lifetime. The language must therefore be set before any message is first asked for; a
 * later change of LanguageIndex does not reach msg(). Entry i of kMessages answers to Msg value i
 * + 1, so the order of the entries must follow that of Msg. shapeTypeName reads its own two-row
 * table of the twelve shape kinds on every call, so it always follows the current LanguageIndex.
 */
#include "base/MessageTable.h"

#include <array>

namespace {

// English and Russian, in the table's order.
struct MessageText {
    // Null-terminated UTF-16 text, used when LanguageIndex is 0. Spaces at the start or end are
    // part of the text and are kept.
    const char16_t* english;
    // buildTable uses this text for any LanguageIndex other than 0.
    const char16_t* russian;
};

// Each entry keeps its English and Russian text on lines of their own.
// clang-format off
constexpr std::array<MessageText, MessageCount> kMessages = {{
    {u"Left click on the image to create the ",
     u"Щёлкните левой кнопкой мыши на изображении для создания "},
    {u" point of the Bezier curve",
     u" точки кривой Безье"},
    {u" control",
     u" управляющей"},
    {u"first",
     u"первой"},
    {u"end",
     u"конечной"},
    {u", or right-click on the image to finish creating Bezier curves.",
     u" или щёлкните правой кнопкой мыши на изображении, чтобы закончить создание кривых Безье."},
    {u"second",
     u"второй"},
    {u"start",
     u"начальной"},
    {u"Blur",
     u"Размытие"},
    {u"Brightness",
     u"Яркость"},
    {u"Color Noise",
     u"Цветной шум"},
    {u"Contrast",
     u"Контраст"},
    {u"Darkness",
     u"Темнота"},
    {u"Unable to delete file!",
     u"Невозможно удалить файл!"},
    {u"\rTry to run the program as administrator.",
     u"\rПопытайтесь запустить программу от имени администратора!"},
    {u"Unable to delete folder!",
     u"Невозможно удалить папку!"},
    {u"Sepia",
     u"Сепия"},
    {u"Modified",
     u"Изменён"},
    {u"There is no such folder path!",
     u"Нет такого пути папки!"},
    {u"Set Folder Path",
     u"Задание пути папки"},
    {u"Folder Path:",
     u"Путь папки:"},
    {u"Solorize",
     u"Солоризация"},
    {u"Split Blur",
     u"Разделенное размытие"},
    {u"Split Light",
     u"Разделенный свет"},
    {u"Width",
     u"Ширина"},
    {u"Height",
     u"Высота"},
    {u"b",
     u"б"},
    {u"Kb",
     u"Кб"},
    {u"Mb",
     u"Мб"},
    {u"Gb",
     u"Гб"},
    {u"Invalid file format!",
     u"Неверный формат файла!"},
    {u"Unable to save image!",
     u"Невозможно сохранить изображение!"},
    {u"Unable to save settings!",
     u"Невозможно сохранить настройки!"},
    {u"Unable to save shapes!",
     u"Невозможно сохранить фигуры!"},
    {u"Saturation",
     u"Насыщенность"},
    {u"Save image to file?",
     u"Сохранить изображение?"},
    {u"Save shapes to file?",
     u"Сохранить фигуры?"},
    {u"Crop",
     u"Обрезать"},
    {u"There is a rectangle in the upper left corner of the image. The rectangle will contain the area of the image that remains after crop. Drag this rectangle with the mouse to the required position. Drag the squares in the upper left and lower right corners of this rectangle to resize the rectangle. If you want to make the crop region an ellipse, then select \"Ellipse\" from the \"Style\" drop-down list in the \"Crop\" window, click the \"Select\" button and select a color around the crop region. Click the \"Crop\" button in the \"Crop\" window.",
     u"В верхнем левом углу изображения находится прямоугольник. Прямоугольник будет содержать область изображения, которая останется после обрезания. Нужно переместить этот прямоугольник мышью в требуемую позицию. Также нужно переместить квадратики в верхнем левом и нижнем правом углах этого прямоугольника для изменения размера прямоугольника. Если область обрезания должна быть в виде эллипса, то нужно выбрать \"Эллипс\" из раскрывающегося списка \"Стиль\" в окне \"Обрезать\", нажать кнопку \"Выбрать\" и выбрать цвет вокруг вырезанной области. Потом нужно нажать кнопку \"Обрезать\" в окне \"Обрезать\"."},
    {u"Fish Eye",
     u"Рыбий глаз"},
    {u"Unable to load image!",
     u"Невозможно загрузить изображение!"},
    {u"Click on the image where you want to fill it with color.",
     u"Щёлкните кнопкой мыши на области изображения, которая должна быть заполнена цветом."},
    {u"Text",
     u"Текст"},
    {u"Lightness",
     u"Свет"},
    {u"Mono Noise",
     u"Монохромный шум"},
    {u"Mosaic",
     u"Мозаика"},
    {u"New Folder",
     u"Новая папка"},
    {u"Folder Name",
     u"Имя папки"},
    {u"Folder name must not be empty!",
     u"Поле \"Имя папки\" не должно быть пустым!"},
    {u"Select a parent folder!",
     u"Выберите родительскую папку!"},
    {u"Unable to create folder!",
     u"Невозможно создать папку!"},
    {u"Unable to load settings!",
     u"Невозможно загрузить настройки!"},
    {u"Unable to load shapes!",
     u"Невозможно загрузить фигуры!"},
    {u"Unable to paste file!",
     u"Невозможно вставить файл!"},
    {u"File \"",
     u"Файл \""},
    {u"\" already exists! Overwrite it?",
     u"\" уже существует! Перезаписать его?"},
    {u"Drag the mouse from one point to another on the image.",
     u"Перетащите мышь из одной точки изображения в другую."},
    {u"Left click several times on the image to create polygon vertices. After that, right click. To display a polygon, you must create at least 3 vertices.",
     u"Для создания вершин многоугольника щёлкните левой кнопкой мыши на изображении несколько раз. После этого щёлкните правой кнопкой мыши. Для отображения многоугольника нужно создать, как минимум, 3 вершины."},
    {u"Posterize",
     u"Постеризация"},
    {u"Red Eyes",
     u"Красные глаза"},
    {u"Remove",
     u"Удалить"},
    {u"There is a rectangle in the upper left corner of the image. The rectangle will contain the area of the image with the red eye. Drag this rectangle with the mouse to the required position. Drag the squares in the upper left and lower right corners of this rectangle to resize the rectangle. Click the \"Remove\" button in the \"Red Eyes\" window.",
     u"В верхнем левом углу изображения находится прямоугольник. Прямоугольник будет содержать область изображения с красным глазом. Нужно переместить этот прямоугольник мышью в требуемую позицию. Также нужно переместить квадратики в верхнем левом и нижнем правом углах этого прямоугольника для изменения размера прямоугольника. Потом нужно нажать кнопку \"Удалить\" в окне \"Красные глаза\"."},
    {u"Please, select only one file!",
     u"Выделите только один файл!"},
    {u"Rename File",
     u"Переименовать файл"},
    {u"New Name",
     u"Новое имя"},
    {u"The new name must not be empty!",
     u"Поле Новое имя не должно быть пустым!"},
    {u"This name already exists!",
     u"Это имя уже существует!"},
    {u"Unable to rename file!",
     u"Невозможно переименовать файл!"},
    {u"Rename Folder",
     u"Переименовать папку"},
    {u"Unable to rename folder!",
     u"Невозможно переименовать папку!"},
    {u"Tile",
     u"Плитка"},
    {u"Trace",
     u"Трассировка"},
    {u"Twist",
     u"Кручение"},
    {u"Play",
     u"Пуск"},
    {u"Stop",
     u"Стоп"},
    {u"None",
     u"Нет"},
    {u"The name of the shape should not consist of spaces!",
     u"Имя фигуры не должно состоять из пробелов!"},
    {u"This shape name already exists!",
     u"Это имя фигуры уже существует!"},
    {u"Slide Manager",
     u"Управление слайдами"},
    {u"Folder does not exist!",
     u"Папка не существует!"},
    {u"There are no images in the folder!",
     u"В папке нет изображений!"},
    {u"Image files do not exist!",
     u"Файлы изображений не существуют!"},
    {u"Save slides to file?",
     u"Сохранить слайды в файл?"},
}};
// clang-format on

constexpr std::array<std::array<const char16_t*, 12>, 2> kShapeTypeNames = {{
    {u"Pencil", u"Line", u"Arc", u"Bezier", u"Rectangle", u"Ellipse", u"Chord", u"Pie", u"Polygon", u"Fill", u"Text",
     u"Picture"},
    {u"Карандаш", u"Линия", u"Дуга", u"КривыеБезье", u"Прямоугольник", u"Эллипс", u"Хорда", u"Кусок", u"Многоугольник",
     u"Заливка", u"Текст", u"Картинка"},
}};

// Converts each entry once, in the column that LanguageIndex chooses when the table is built.
std::array<QString, MessageCount> buildTable()
{
    std::array<QString, MessageCount> table;
    // kMessages holds MessageCount entries, so every index in this loop is in range.
    for (int i = 0; i < MessageCount; ++i) {
        const MessageText& m = kMessages[static_cast<size_t>(i)];
        // fromUtf16 reads up to the terminating null. For example, with LanguageIndex 1, entry 8
        // ("Blur") becomes "Размытие".
        table[static_cast<size_t>(i)] = QString::fromUtf16(LanguageIndex == 0 ? m.english : m.russian);
    }
    return table;
}

} // namespace

// Returns a reference into the static table, which stays valid until exit. The id must lie between
// 1 and MessageCount.
const QString& msg(Msg id)
{
    // A local static is initialized once, even if several threads reach this line first. The
    // language in force at that moment is the one kept.
    static const std::array<QString, MessageCount> table = buildTable();
    // Ids count from 1: for example, id 9 reads table[8], "Blur" in English.
    return table[static_cast<size_t>(static_cast<int>(id) - 1)];
}

// kind must lie between 0 and 11, in the order Pencil, Line, Arc, Bezier and so on; kind 3 gives
// "Bezier" or "КривыеБезье". Here LanguageIndex is used directly as the row, so it must be 0 or 1.
// Each call builds a new QString.
QString shapeTypeName(int kind)
{
    return QString::fromUtf16(kShapeTypeNames[LanguageIndex][static_cast<size_t>(kind)]);
}
