#pragma once

#include <QObject>
#include <QTranslator>

class QStringView;

// 0 English, 1 Russian.
inline constexpr unsigned char EnglishLanguage = 0;
inline constexpr unsigned char RussianLanguage = 1;

// The language for a build setting ("en", "ru" or "auto") and the desktop's interface languages
// in order of preference: "auto" takes the first of them the program has, English when none;
// "en" and "ru" are the builder's explicit choice; anything else is English.
unsigned char languageIndexFor(QStringView setting, const QStringList& desktopLanguages);

// The language of this run: the build's VISTREL_LANGUAGE, "auto" read from the desktop's
// languages ($LANGUAGE, then the locale).
unsigned char LanguageIndex();

// The program's and Qt's own translations of one language, installed on the application while
// this object lives. English needs none: the source texts are English.
class LanguageTranslators : public QObject {
    Q_OBJECT

public:
    explicit LanguageTranslators(unsigned char language, QObject* parent = nullptr);
    ~LanguageTranslators() override;

    // False when the program's own translation could not be loaded (English stays).
    bool isLoaded() const { return loaded_; }

private:
    QTranslator program_;
    QTranslator qtBase_;
    bool loaded_ = false;
    bool qtBaseLoaded_ = false;
};

// Installs the translators of LanguageIndex() for the rest of the run. Call once, after the
// application object exists and before any window or text is built, so every tr() and every
// message-table entry is in that language.
void ApplyLanguage();
