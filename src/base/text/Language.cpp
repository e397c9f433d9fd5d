/*
 * Picks the interface language from the build setting and the desktop's languages, and for Russian
 * installs the program's translation and Qt's on the application. ApplyLanguage makes the
 * translator holder a child of the application. It therefore lives until the application is
 * destroyed, and it removes only the translators it installed.
 */
#include "text/Language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QStringView>

unsigned char languageIndexFor(QStringView setting, const QStringList& desktopLanguages)
{
    if (setting == u"ru")
        return RussianLanguage;
    // An explicit "en", like any unknown setting, gives English.
    if (setting != u"auto")
        return EnglishLanguage;
    // The first of the desktop's languages that the program speaks.
    for (const QString& name : desktopLanguages) {
        // For ["de-DE", "ru-RU", "en-US"] German is skipped and Russian is returned.
        const QLocale::Language language = QLocale(name).language();
        if (language == QLocale::Russian)
            return RussianLanguage;
        if (language == QLocale::English)
            return EnglishLanguage;
    }
    return EnglishLanguage;
}

unsigned char LanguageIndex()
{
    // The u"" prefix turns the build's string macro into a UTF-16 literal through literal
    // concatenation.
    return languageIndexFor(QStringView(u"" VISTREL_LANGUAGE), QLocale::system().uiLanguages());
}

LanguageTranslators::LanguageTranslators(unsigned char language, QObject* parent)
    : QObject(parent)
{
    if (language != RussianLanguage)
        return;
    loaded_ = program_.load(QStringLiteral(":/i18n/vistrel_ru.qm"));
    if (loaded_)
        QCoreApplication::installTranslator(&program_);
    // Qt's own dialogs (file, colour, font, print) when the system has their translation.
    qtBaseLoaded_ = qtBase_.load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    if (qtBaseLoaded_)
        QCoreApplication::installTranslator(&qtBase_);
}

LanguageTranslators::~LanguageTranslators()
{
    if (loaded_)
        QCoreApplication::removeTranslator(&program_);
    if (qtBaseLoaded_)
        QCoreApplication::removeTranslator(&qtBase_);
}

void ApplyLanguage()
{
    const unsigned char language = LanguageIndex();
    if (language != EnglishLanguage)
        new LanguageTranslators(language, QCoreApplication::instance());
}
