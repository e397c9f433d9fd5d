/*
 * Pins the message table so each entry keeps its place and its exact text. kEntries lists every
 * Msg id in table order with its English and Russian text. The tests check each id against its
 * position and its English text, then again with the Russian translators loaded, and do the same
 * for the shape kind names. A LanguageTranslators switches msg and shapeTypeName to Russian while
 * it exists, and English comes back when it goes.
 */
#include "text/MessageTable.h"
#include "shapes/ShapeEnums.h"
#include "support/QStringPrinter.h"
#include "text/Language.h"

#include <gtest/gtest.h>

#include <array>

namespace {

// One table entry: its id and the exact text expected in each language, as UTF-16 literals read
// with QString::fromUtf16.
struct Entry {
    Msg id;
    const char16_t* english;
    const char16_t* russian;
};

// Every entry with its exact texts, in the table's order.
// clang-format off
const std::array<Entry, MessageCount> kEntries = {{
    {Msg::BezierHintLeftClick, u"Left click on the image to create the ",
     u"Щёлкните левой кнопкой мыши на изображении для создания "},
    {Msg::BezierHintPointOf, u" point of the Bezier curve",
     u" точки кривой Безье"},
    {Msg::BezierHintControl, u" control",
     u" управляющей"},
    {Msg::BezierHintFirst, u"first",
     u"первой"},
    {Msg::BezierHintEnd, u"end",
     u"конечной"},
    {Msg::BezierHintFinish, u", or right-click on the image to finish creating Bezier curves.",
     u" или щёлкните правой кнопкой мыши на изображении, чтобы закончить создание кривых Безье."},
    {Msg::BezierHintSecond, u"second",
     u"второй"},
    {Msg::BezierHintStart, u"start",
     u"начальной"},
    {Msg::Blur, u"Blur",
     u"Размытие"},
    {Msg::Brightness, u"Brightness",
     u"Яркость"},
    {Msg::ColorNoise, u"Color Noise",
     u"Цветной шум"},
    {Msg::Contrast, u"Contrast",
     u"Контраст"},
    {Msg::Darkness, u"Darkness",
     u"Темнота"},
    {Msg::UnableToDeleteFile, u"Unable to delete file!",
     u"Невозможно удалить файл!"},
    {Msg::AdminHint, u"\rTry to run the program as administrator.",
     u"\rПопытайтесь запустить программу от имени администратора!"},
    {Msg::UnableToDeleteFolder, u"Unable to delete folder!",
     u"Невозможно удалить папку!"},
    {Msg::Sepia, u"Sepia",
     u"Сепия"},
    {Msg::Modified, u"Modified",
     u"Изменён"},
    {Msg::NoSuchFolderPath, u"There is no such folder path!",
     u"Нет такого пути папки!"},
    {Msg::SetFolderPathCaption, u"Set Folder Path",
     u"Задание пути папки"},
    {Msg::FolderPathPrompt, u"Folder Path:",
     u"Путь папки:"},
    {Msg::Solorize, u"Solorize",
     u"Солоризация"},
    {Msg::SplitBlur, u"Split Blur",
     u"Разделенное размытие"},
    {Msg::SplitLight, u"Split Light",
     u"Разделенный свет"},
    {Msg::Width, u"Width",
     u"Ширина"},
    {Msg::Height, u"Height",
     u"Высота"},
    {Msg::UnitBytes, u"b",
     u"б"},
    {Msg::UnitKb, u"Kb",
     u"Кб"},
    {Msg::UnitMb, u"Mb",
     u"Мб"},
    {Msg::UnitGb, u"Gb",
     u"Гб"},
    {Msg::InvalidFileFormat, u"Invalid file format!",
     u"Неверный формат файла!"},
    {Msg::UnableToSaveImage, u"Unable to save image!",
     u"Невозможно сохранить изображение!"},
    {Msg::UnableToSaveSettings, u"Unable to save settings!",
     u"Невозможно сохранить настройки!"},
    {Msg::UnableToSaveShapes, u"Unable to save shapes!",
     u"Невозможно сохранить фигуры!"},
    {Msg::Saturation, u"Saturation",
     u"Насыщенность"},
    {Msg::SaveImageQuestion, u"Save image to file?",
     u"Сохранить изображение?"},
    {Msg::SaveShapesQuestion, u"Save shapes to file?",
     u"Сохранить фигуры?"},
    {Msg::Crop, u"Crop",
     u"Обрезать"},
    {Msg::CropHint, u"There is a rectangle in the upper left corner of the image. The rectangle will contain the area of the image that remains after crop. Drag this rectangle with the mouse to the required position. Drag the squares in the upper left and lower right corners of this rectangle to resize the rectangle. If you want to make the crop region an ellipse, then select \"Ellipse\" from the \"Style\" drop-down list in the \"Crop\" window, click the \"Select\" button and select a color around the crop region. Click the \"Crop\" button in the \"Crop\" window.",
     u"В верхнем левом углу изображения находится прямоугольник. Прямоугольник будет содержать область изображения, которая останется после обрезания. Нужно переместить этот прямоугольник мышью в требуемую позицию. Также нужно переместить квадратики в верхнем левом и нижнем правом углах этого прямоугольника для изменения размера прямоугольника. Если область обрезания должна быть в виде эллипса, то нужно выбрать \"Эллипс\" из раскрывающегося списка \"Стиль\" в окне \"Обрезать\", нажать кнопку \"Выбрать\" и выбрать цвет вокруг вырезанной области. Потом нужно нажать кнопку \"Обрезать\" в окне \"Обрезать\"."},
    {Msg::FishEye, u"Fish Eye",
     u"Рыбий глаз"},
    {Msg::UnableToLoadImage, u"Unable to load image!",
     u"Невозможно загрузить изображение!"},
    {Msg::FillHint, u"Click on the image where you want to fill it with color.",
     u"Щёлкните кнопкой мыши на области изображения, которая должна быть заполнена цветом."},
    {Msg::Text, u"Text",
     u"Текст"},
    {Msg::Lightness, u"Lightness",
     u"Свет"},
    {Msg::MonoNoise, u"Mono Noise",
     u"Монохромный шум"},
    {Msg::Mosaic, u"Mosaic",
     u"Мозаика"},
    {Msg::NewFolderCaption, u"New Folder",
     u"Новая папка"},
    {Msg::FolderNamePrompt, u"Folder Name",
     u"Имя папки"},
    {Msg::FolderNameEmpty, u"Folder name must not be empty!",
     u"Поле \"Имя папки\" не должно быть пустым!"},
    {Msg::SelectParentFolder, u"Select a parent folder!",
     u"Выберите родительскую папку!"},
    {Msg::UnableToCreateFolder, u"Unable to create folder!",
     u"Невозможно создать папку!"},
    {Msg::UnableToLoadSettings, u"Unable to load settings!",
     u"Невозможно загрузить настройки!"},
    {Msg::UnableToLoadShapes, u"Unable to load shapes!",
     u"Невозможно загрузить фигуры!"},
    {Msg::UnableToPasteFile, u"Unable to paste file!",
     u"Невозможно вставить файл!"},
    {Msg::FileQuote, u"File \"",
     u"Файл \""},
    {Msg::AlreadyExistsOverwrite, u"\" already exists! Overwrite it?",
     u"\" уже существует! Перезаписать его?"},
    {Msg::PencilHint, u"Drag the mouse from one point to another on the image.",
     u"Перетащите мышь из одной точки изображения в другую."},
    {Msg::PolygonHint, u"Left click several times on the image to create polygon vertices. After that, right click. To display a polygon, you must create at least 3 vertices.",
     u"Для создания вершин многоугольника щёлкните левой кнопкой мыши на изображении несколько раз. После этого щёлкните правой кнопкой мыши. Для отображения многоугольника нужно создать, как минимум, 3 вершины."},
    {Msg::Posterize, u"Posterize",
     u"Постеризация"},
    {Msg::RedEyes, u"Red Eyes",
     u"Красные глаза"},
    {Msg::Remove, u"Remove",
     u"Удалить"},
    {Msg::RedEyesHint, u"There is a rectangle in the upper left corner of the image. The rectangle will contain the area of the image with the red eye. Drag this rectangle with the mouse to the required position. Drag the squares in the upper left and lower right corners of this rectangle to resize the rectangle. Click the \"Remove\" button in the \"Red Eyes\" window.",
     u"В верхнем левом углу изображения находится прямоугольник. Прямоугольник будет содержать область изображения с красным глазом. Нужно переместить этот прямоугольник мышью в требуемую позицию. Также нужно переместить квадратики в верхнем левом и нижнем правом углах этого прямоугольника для изменения размера прямоугольника. Потом нужно нажать кнопку \"Удалить\" в окне \"Красные глаза\"."},
    {Msg::SelectOnlyOneFile, u"Please, select only one file!",
     u"Выделите только один файл!"},
    {Msg::RenameFileCaption, u"Rename File",
     u"Переименовать файл"},
    {Msg::NewNamePrompt, u"New Name",
     u"Новое имя"},
    {Msg::NewNameEmpty, u"The new name must not be empty!",
     u"Поле Новое имя не должно быть пустым!"},
    {Msg::NameAlreadyExists, u"This name already exists!",
     u"Это имя уже существует!"},
    {Msg::UnableToRenameFile, u"Unable to rename file!",
     u"Невозможно переименовать файл!"},
    {Msg::RenameFolderCaption, u"Rename Folder",
     u"Переименовать папку"},
    {Msg::UnableToRenameFolder, u"Unable to rename folder!",
     u"Невозможно переименовать папку!"},
    {Msg::Tile, u"Tile",
     u"Плитка"},
    {Msg::Trace, u"Trace",
     u"Трассировка"},
    {Msg::Twist, u"Twist",
     u"Кручение"},
    {Msg::Play, u"Play",
     u"Пуск"},
    {Msg::Stop, u"Stop",
     u"Стоп"},
    {Msg::None, u"None",
     u"Нет"},
    {Msg::ShapeNameSpaces, u"The name of the shape should not consist of spaces!",
     u"Имя фигуры не должно состоять из пробелов!"},
    {Msg::ShapeNameExists, u"This shape name already exists!",
     u"Это имя фигуры уже существует!"},
    {Msg::SlideManager, u"Slide Manager",
     u"Управление слайдами"},
    {Msg::FolderDoesNotExist, u"Folder does not exist!",
     u"Папка не существует!"},
    {Msg::NoImagesInFolder, u"There are no images in the folder!",
     u"В папке нет изображений!"},
    {Msg::ImageFilesDoNotExist, u"Image files do not exist!",
     u"Файлы изображений не существуют!"},
    {Msg::SaveSlidesQuestion, u"Save slides to file?",
     u"Сохранить слайды в файл?"},
}};
// clang-format on

struct ShapeName {
    // The kind is passed to shapeTypeName, which the tests also call with a plain index.
    TQShapeType kind;
    const char16_t* english;
    const char16_t* russian;
};

// One name per shape kind, from qsPencil to qsPicture, in kind order.
const ShapeName kShapeNames[] = {
    {qsPencil, u"Pencil", u"Карандаш"},
    {qsLine, u"Line", u"Линия"},
    {qsArc, u"Arc", u"Дуга"},
    {qsBezier, u"Bezier", u"КривыеБезье"},
    {qsRectangle, u"Rectangle", u"Прямоугольник"},
    {qsEllipse, u"Ellipse", u"Эллипс"},
    {qsChord, u"Chord", u"Хорда"},
    {qsPie, u"Pie", u"Кусок"},
    {qsPolygon, u"Polygon", u"Многоугольник"},
    {qsFill, u"Fill", u"Заливка"},
    {qsText, u"Text", u"Текст"},
    {qsPicture, u"Picture", u"Картинка"},
};

} // namespace

TEST(MessageTable, EntriesKeepTheirPlacesAndExactTexts)
{
    EXPECT_EQ(msg(Msg::BezierHintLeftClick), "Left click on the image to create the ");
    EXPECT_EQ(msg(Msg::AdminHint), "\rTry to run the program as administrator.");
    EXPECT_EQ(msg(Msg::InvalidFileFormat), "Invalid file format!");
    // FileQuote and AlreadyExistsOverwrite are halves of one sentence, joined around a file name,
    // so their quotes and spaces must stay as they are.
    EXPECT_EQ(msg(Msg::FileQuote) + "a.jpg" + msg(Msg::AlreadyExistsOverwrite),
              "File \"a.jpg\" already exists! Overwrite it?");
    EXPECT_EQ(msg(Msg::SaveSlidesQuestion), "Save slides to file?");
    // The last id equals MessageCount, so the ids run from 1 to MessageCount with no gap.
    EXPECT_EQ(static_cast<int>(Msg::SaveSlidesQuestion), MessageCount);
}

TEST(MessageTable, ShapeNamesFollowTheKindOrder)
{
    // Indexes 0, 3 and 11 pin the first, a middle and the last kind.
    EXPECT_EQ(shapeTypeName(0), "Pencil");
    EXPECT_EQ(shapeTypeName(3), "Bezier");
    EXPECT_EQ(shapeTypeName(11), "Picture");
}

TEST(MessageTable, EveryEntryInBothLanguages)
{
    for (size_t i = 0; i < kEntries.size(); ++i) {
        const Entry& e = kEntries[i];
        SCOPED_TRACE(testing::Message() << "entry " << i + 1);
        // Entry i of kEntries must have id i + 1, so a reordered or missing entry shows here.
        EXPECT_EQ(static_cast<size_t>(e.id), i + 1);
        EXPECT_EQ(msg(e.id), QString::fromUtf16(e.english));
    }
    // The Russian texts are expected only while this object exists, so it covers the whole second
    // loop.
    const LanguageTranslators russian(RussianLanguage);
    // Without the translations loaded, the loop below would compare English texts with Russian
    // ones and fail on every entry.
    ASSERT_TRUE(russian.isLoaded());
    for (size_t i = 0; i < kEntries.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "entry " << i + 1);
        EXPECT_EQ(msg(kEntries[i].id), QString::fromUtf16(kEntries[i].russian));
    }
}

TEST(MessageTable, ShapeTypeNamesInBothLanguages)
{
    for (const ShapeName& n : kShapeNames)
        EXPECT_EQ(shapeTypeName(n.kind), QString::fromUtf16(n.english));
    // No isLoaded check here: a failed load shows as every Russian name mismatching.
    const LanguageTranslators russian(RussianLanguage);
    for (const ShapeName& n : kShapeNames)
        EXPECT_EQ(shapeTypeName(n.kind), QString::fromUtf16(n.russian));
}

TEST(MessageTable, EnglishComesBackWhenTheTranslatorGoes)
{
    {
        // The inner braces end the translator's life before the English check below.
        const LanguageTranslators russian(RussianLanguage);
        EXPECT_EQ(msg(Msg::Modified), QStringLiteral("Изменён"));
    }
    // After the translator is gone, msg gives the English text again.
    EXPECT_EQ(msg(Msg::Modified), "Modified");
}
