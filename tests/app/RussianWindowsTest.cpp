// With the Russian translation installed, no window may show a text left in English.
#include "app/ScriptedUiHost.h"
#include "app/ShownWindows.h"
#include "desktop/AppWindows.h"
#include "main/TMainForm.h"
#include "shapes/ShapePropertyPages.h"
#include "shapes/TInitPropForm.h"
#include "support/QStringPrinter.h"
#include "text/Language.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Latin words a Russian interface keeps: format and licence names, the program's name, OK.
const QStringList kKeptWords = {"OK",   "JPEG", "JPG",  "PNG", "GIF", "TIF",    "TIFF", "PCX", "BMP",
                                "WebP", "AVIF", "HEIF", "XL",  "RAW", "Bitmap", "GNU",  "GPL", "Vistrel"};

// The English words left in a visible text: file patterns, addresses and markup do not count,
// nor single letters (axis names, "x" in sizes).
QStringList englishWords(QString text)
{
    // Strips markup tags, then URLs, then file patterns such as *.shp or *.*, and then mnemonic
    // ampersands so "&Open" counts as "Open".
    text.remove(QRegularExpression("<[^>]*>"));
    text.remove(QRegularExpression("\\w+://\\S+"));
    text.remove(QRegularExpression("\\*\\.[\\w*]+"));
    text.remove('&');
    QStringList words;
    // Only runs of two or more ASCII letters match, so Cyrillic text and single letters are never
    // reported.
    auto it = QRegularExpression("[A-Za-z]{2,}").globalMatch(text);
    while (it.hasNext()) {
        const QString word = it.next().captured();
        // The match against the kept list is exact and case-sensitive.
        if (!kKeptWords.contains(word))
            words << word;
    }
    return words;
}

class RussianWindows : public ::testing::Test {
protected:
    // The Russian translators stay installed for the whole test through the russian member.
    void SetUp() override { ASSERT_TRUE(russian.isLoaded()); }

    void check(const QString& where, const QString& text)
    {
        const QStringList words = englishWords(text);
        // Records the place and the whole text, so the final report shows each English text in
        // context.
        if (!words.isEmpty())
            leftInEnglish << where + ": \"" + text + "\"";
    }

    void checkWidget(QWidget* w)
    {
        // The class name plus object name identify the widget in the report.
        const QString where = QString::fromLatin1(w->metaObject()->className()) + " " + w->objectName();
        if (w->isWindow())
            check(where + " caption", w->windowTitle());
        check(where + " tooltip", w->toolTip());
        // The casts are not exclusive: each kind of text a widget has is checked.
        if (auto* button = qobject_cast<QAbstractButton*>(w))
            check(where, button->text());
        if (auto* label = qobject_cast<QLabel*>(w))
            check(where, label->text());
        if (auto* group = qobject_cast<QGroupBox*>(w))
            check(where, group->title());
        if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
            for (int i = 0; i < tabs->count(); ++i)
                check(where + " tab", tabs->tabText(i));
        }
        if (auto* combo = qobject_cast<QComboBox*>(w)) {
            for (int i = 0; i < combo->count(); ++i)
                check(where + " item", combo->itemText(i));
        }
    }

    LanguageTranslators russian{RussianLanguage};
    ScriptedUiHost host;
    QStringList leftInEnglish;
};

TEST_F(RussianWindows, EveryWindowShowsRussianTexts)
{
    AppWindows windows(host);
    TMainForm& form = *windows.MainForm;
    // A row of the progress panel, with its own Stop.
    form.jobs().attach(QStringLiteral("Чтение эскизов"), 0, [] {});
    checkWidget(&form);
    // findChildren searches recursively, so nested widgets are covered too.
    for (QWidget* w : form.findChildren<QWidget*>())
        checkWidget(w);
    for (QAction* action : form.findChildren<QAction*>()) {
        check("action " + action->text(), action->text());
        check("action tooltip", action->toolTip());
    }
    EXPECT_EQ(form.FileItem->title(), QStringLiteral("Файл"));
    EXPECT_EQ(form.FitCheck->text(), QStringLiteral("Вписать"));
    // Failures are gathered and reported together, not one at a time.
    EXPECT_TRUE(leftInEnglish.isEmpty()) << leftInEnglish.join('\n').toStdString();
}

TEST_F(RussianWindows, FileDialogFiltersAreRussian)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString picture = dir.filePath("p.png");
    QImage(8, 8, QImage::Format_RGB32).save(picture);
    AppWindows windows(host);
    TMainForm& form = *windows.MainForm;
    form.resize(800, 600);
    form.show();

    // Each step opens one file dialog; the scripted user cancels it.
    const std::pair<const char*, std::function<void()>> steps[] = {
        {"Open Image", [&] { form.OpenItem->trigger(); }},
        {"Open Shapes", [&] { form.OpenShapesItem->trigger(); }},
        {"Picture", [&] { form.PictureItem->trigger(); }},
        {"Save Image As", [&] { form.SaveAsItem->trigger(); }},
        {"Save Shapes As",
         [&] {
             form.RectangleItem->trigger();
             form.SaveShapesAsItem->trigger();
         }},
        {"texture", [&] { windows.InitPropForm->PageControl->TextureBrowseButton->click(); }},
    };
    // A picture is opened first, so the save commands have an image to save.
    host.fileNames.push_back(picture);
    form.OpenItem->trigger();
    waitForPictures(form);
    for (const auto& [name, step] : steps) {
        // Reset so a step that opens no file dialog leaves an empty filter and fails the check
        // below.
        host.lastFileDialog = {};
        // An empty answer cancels the dialog.
        host.fileNames.push_back(std::nullopt);
        step();
        SCOPED_TRACE(name);
        EXPECT_FALSE(host.lastFileDialog.filter.isEmpty());
        check(QString::fromLatin1(name) + " filter", host.lastFileDialog.filter);
    }
    // Every queued answer was taken, including the one for the first picture.
    EXPECT_TRUE(host.fileNames.empty());
    EXPECT_TRUE(leftInEnglish.isEmpty()) << leftInEnglish.join('\n').toStdString();
}

TEST(EnglishWords, FindsWhatATranslatorMissed)
{
    EXPECT_EQ(englishWords("Save Image"), QStringList({"Save", "Image"}));
    EXPECT_EQ(englishWords("&Open Shapes..."), QStringList({"Open", "Shapes"}));
    EXPECT_EQ(englishWords(QStringLiteral("Фигуры (*.shp)|*.shp|Все файлы (*.*)|*.*")), QStringList());
    EXPECT_EQ(englishWords("Bitmap (*.bmp)|*.bmp|JPEG (*.jpeg)"), QStringList());
    // Both the tagged link and the visible URL are removed, and "X" is a single letter.
    EXPECT_EQ(englishWords(QStringLiteral("<a href=\"https://example.org/x\">https://example.org/x</a> X: 1")),
              QStringList());
    // The pattern goes, but the untranslated label "Shapes" is still reported.
    EXPECT_EQ(englishWords("Shapes (*.shp)|*.shp"), QStringList({"Shapes"}));
}

} // namespace
