/*
 * Checks language choice and translations: languageIndexFor picks a language from the build
 * setting and the desktop's language list, and a LanguageTranslators object installs the chosen
 * language so that new shape names, the initial text and messages come out translated while it
 * exists.
 */
#include "text/Language.h"
#include "effects/ResizeOperations.h"
#include "shapes/InitShapeProperties.h"
#include "shapes/TQShapeList.h"
#include "support/QStringPrinter.h"

#include <QLocale>

#include <gtest/gtest.h>

// "auto" follows the desktop: the first of its languages the program has; an explicit build
// choice stays.
TEST(Language, BuildSettingAndDesktopLanguagesChooseTheLanguage)
{
    struct Case {
        const char16_t* setting;
        QStringList desktop;
        unsigned char expected;
    };
    // The setting is matched exactly, so "" and "RU" give English; with "auto" the first desktop
    // entry in English or Russian decides whatever its region, so "de-DE, ru-RU, en-US" gives
    // Russian and "en-GB, ru-RU" English, while no match, "C" or an empty list gives English.
    const Case cases[] = {
        {u"en", {"ru-RU"}, EnglishLanguage},
        {u"ru", {"en-US"}, RussianLanguage},
        {u"auto", {"ru-RU", "ru"}, RussianLanguage},
        {u"auto", {"ru-UA"}, RussianLanguage},
        {u"auto", {"de-DE", "ru-RU", "en-US"}, RussianLanguage},
        {u"auto", {"en-GB", "ru-RU"}, EnglishLanguage},
        {u"auto", {"de-DE"}, EnglishLanguage},
        {u"auto", {"C"}, EnglishLanguage},
        {u"auto", {}, EnglishLanguage},
        {u"", {"ru-RU"}, EnglishLanguage},
        {u"RU", {"en-US"}, EnglishLanguage},
    };
    for (const Case& c : cases) {
        // Names the setting and desktop list, so a failing row can be identified.
        SCOPED_TRACE(QString::fromUtf16(c.setting).toStdString() + " " + c.desktop.join(':').toStdString());
        EXPECT_EQ(languageIndexFor(QStringView(c.setting), c.desktop), c.expected);
    }
}

TEST(Language, EnglishInstallsNothing)
{
    const LanguageTranslators english(EnglishLanguage);
    EXPECT_FALSE(english.isLoaded());
    // With nothing installed, the source text names a fresh list's first rectangle.
    EXPECT_EQ(TQShapeList().NewQName(qsRectangle, 0), "Rectangle1");
}

TEST(Language, RussianNamesNewShapesAndTheInitialText)
{
    // The translations hold only while russian is in scope, so every check below runs inside it.
    const LanguageTranslators russian(RussianLanguage);
    ASSERT_TRUE(russian.isLoaded());
    EXPECT_EQ(TQShapeList().NewQName(qsRectangle, 0), QStringLiteral("Прямоугольник1"));
    EXPECT_EQ(TQShapeList().NewQName(qsBezier, 0), QStringLiteral("КривыеБезье1"));
    EXPECT_EQ(InitShapeProperties().InitText, QStringList{QStringLiteral("Текст")});
    EXPECT_EQ(resizeFailedText(QSize(70000, 3)),
              QStringLiteral("Недостаточно памяти для изображения 70000 x 3 пикселей."));
}
