#include "app/Language.h"
#include "effects/ResizeOperations.h"
#include "shapes/InitShapeProperties.h"
#include "shapes/TQShapeList.h"
#include "support/QStringPrinter.h"

#include <QLocale>

#include <gtest/gtest.h>

TEST(Language, BuildSettingAndLocaleChooseTheLanguage)
{
    struct Case {
        const char16_t* setting;
        const char* locale;
        unsigned char expected;
    };
    const Case cases[] = {
        {u"en", "ru_RU", EnglishLanguage},   {u"ru", "en_US", RussianLanguage},   {u"auto", "ru_RU", RussianLanguage},
        {u"auto", "ru_UA", RussianLanguage}, {u"auto", "de_DE", EnglishLanguage}, {u"auto", "C", EnglishLanguage},
        {u"", "ru_RU", EnglishLanguage},     {u"RU", "en_US", EnglishLanguage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.setting).toStdString() + " " + c.locale);
        EXPECT_EQ(languageIndexFor(QStringView(c.setting), QLocale(QString::fromLatin1(c.locale))), c.expected);
    }
}

TEST(Language, EnglishInstallsNothing)
{
    const LanguageTranslators english(EnglishLanguage);
    EXPECT_FALSE(english.isLoaded());
    EXPECT_EQ(TQShapeList().NewQName(qsRectangle, 0), "Rectangle1");
}

TEST(Language, RussianNamesNewShapesAndTheInitialText)
{
    const LanguageTranslators russian(RussianLanguage);
    ASSERT_TRUE(russian.isLoaded());
    EXPECT_EQ(TQShapeList().NewQName(qsRectangle, 0), QStringLiteral("Прямоугольник1"));
    EXPECT_EQ(TQShapeList().NewQName(qsBezier, 0), QStringLiteral("КривыеБезье1"));
    EXPECT_EQ(InitShapeProperties().InitText, QStringList{QStringLiteral("Текст")});
    EXPECT_EQ(resizeFailedText(QSize(70000, 3)),
              QStringLiteral("Недостаточно памяти для изображения 70000 x 3 пикселей."));
}
