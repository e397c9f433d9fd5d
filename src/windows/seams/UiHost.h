#pragma once

#include "image/ColorValue.h"
#include "shapes/ShapeFont.h"

#include <QFlags>
#include <QString>

#include <optional>

class QDialog;
class QPrinter;

// A file dialog's settings; filters are written "Description|*.a;*.b|Other|*.c".
struct FileDialogSpec {
    QString caption;
    QString filter;
    int filterIndex = 1; // 1-based, as the filter lists are counted
    QString folder;      // where the dialog opens; empty: where it opened last
    QString fileName;    // preset name (and folder), without extension where wanted
    QString defaultSuffix;
    bool mustExist = false;
    bool confirmOverwrite = false;
};

// Every message box, question, dialog and modal window goes through here, so tests can script
// the answers and read the texts shown.
class UiHost {
public:
    enum class Answer { Yes, No, Cancel, YesToAll, NoToAll };
    enum class Button { Yes = 1, No = 2, Cancel = 4, YesToAll = 8, NoToAll = 16 };
    Q_DECLARE_FLAGS(Buttons, Button)

    virtual ~UiHost() = default;
    virtual void message(const QString& text) = 0;
    virtual Answer ask(const QString& text, Buttons allowed) = 0;
    virtual std::optional<QString> openFileName(const FileDialogSpec& request) = 0;
    // Updates request.filterIndex to the filter the user chose.
    virtual std::optional<QString> saveFileName(FileDialogSpec& request) = 0;
    virtual std::optional<QString> inputText(const QString& caption, const QString& prompt, const QString& text) = 0;
    virtual std::optional<TColor> chooseColor(TColor initial) = 0;
    virtual std::optional<ShapeFont> chooseFont(const ShapeFont& initial) = 0;
    // Shows the print dialog for the printer; false when cancelled.
    virtual bool choosePrinter(QPrinter& printer) = 0;
    // Runs a modal window and returns its result code.
    virtual int execModal(QDialog& dialog) = 0;
};
Q_DECLARE_OPERATORS_FOR_FLAGS(UiHost::Buttons)
