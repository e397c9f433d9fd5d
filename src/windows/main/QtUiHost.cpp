/*
 * Shows the program's dialogs with Qt's own boxes behind the UiHost interface, each modal over
 * parent_, which may be null. Every chooser returns std::nullopt, or false, when the user cancels,
 * so callers must test the result before using it. Both file dialogs share one builder that
 * applies the spec's caption, filters, folder, name and suffix. The open and save methods then set
 * their own mode, and saving writes the chosen filter back into the spec.
 */
#include "main/QtUiHost.h"

#include "main/FileFilter.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QScreen>

#include <algorithm>
#include <memory>

namespace {

// Messages mark a second line with a carriage return.
QString displayText(QString text)
{
    // Example: "Saved.\rClick OK" becomes two lines; replace works on the copy taken by value, so
    // the caller's string is unchanged.
    return text.replace('\r', '\n');
}

// The caller owns the returned dialog; nothing here makes it delete itself, and both callers hold
// it in a unique_ptr.
QFileDialog* makeFileDialog(QWidget* parent, const FileDialogSpec& request)
{
    auto* dialog = new QFileDialog(parent, request.caption);
    const QStringList filters = qtFileFilters(request.filter);
    dialog->setNameFilters(filters);
    // filterIndex counts from 1: index 2 with three filters selects filters[1], while 0 or a value
    // past the list leaves Qt's default filter.
    if (request.filterIndex >= 1 && request.filterIndex <= filters.size())
        dialog->selectNameFilter(filters[request.filterIndex - 1]);
    if (!request.folder.isEmpty())
        dialog->setDirectory(request.folder);
    if (!request.fileName.isEmpty())
        dialog->selectFile(request.fileName);
    dialog->setDefaultSuffix(request.defaultSuffix);
    return dialog;
}

} // namespace

QtUiHost::QtUiHost(QWidget* parent)
    : parent_(parent)
{
}

void QtUiHost::message(const QString& text)
{
    // Selectable, so an address or a path in it can be copied.
    QMessageBox box(QMessageBox::Information, QApplication::applicationName(), displayText(text), QMessageBox::Ok,
                    parent_);
    box.setTextInteractionFlags(Qt::TextSelectableByMouse);
    box.exec();
}

UiHost::Answer QtUiHost::ask(const QString& text, Buttons allowed)
{
    QMessageBox::StandardButtons buttons;
    if (allowed & Button::Yes)
        buttons |= QMessageBox::Yes;
    if (allowed & Button::No)
        buttons |= QMessageBox::No;
    if (allowed & Button::Cancel)
        buttons |= QMessageBox::Cancel;
    if (allowed & Button::YesToAll)
        buttons |= QMessageBox::YesToAll;
    if (allowed & Button::NoToAll)
        buttons |= QMessageBox::NoToAll;
    // Any other result, including no button at all, reads as Cancel.
    switch (QMessageBox::question(parent_, QApplication::applicationName(), displayText(text), buttons)) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    case QMessageBox::YesToAll:
        return Answer::YesToAll;
    case QMessageBox::NoToAll:
        return Answer::NoToAll;
    default:
        return Answer::Cancel;
    }
}

std::optional<QString> QtUiHost::openFileName(const FileDialogSpec& request)
{
    std::unique_ptr<QFileDialog> dialog(makeFileDialog(parent_, request));
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    // With mustExist the dialog refuses names of files that do not exist; otherwise any typed name
    // is returned.
    dialog->setFileMode(request.mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // Only the first selected file is returned, and the emptiness check guards first().
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return std::nullopt;
    return dialog->selectedFiles().first();
}

std::optional<QString> QtUiHost::saveFileName(FileDialogSpec& request)
{
    std::unique_ptr<QFileDialog> dialog(makeFileDialog(parent_, request));
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    // The option is the inverse of the spec's flag, so confirmOverwrite true lets Qt ask before a
    // file is replaced.
    dialog->setOption(QFileDialog::DontConfirmOverwrite, !request.confirmOverwrite);
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return std::nullopt;
    // Writes the chosen filter back as a 1-based index for the caller to keep: the second filter
    // gives 1 + 1 = 2, and a filter not found in the list gives -1 + 1 = 0.
    request.filterIndex = int(qtFileFilters(request.filter).indexOf(dialog->selectedNameFilter())) + 1;
    return dialog->selectedFiles().first();
}

std::unique_ptr<QInputDialog> QtUiHost::makeInputDialog(QWidget* parent, const QString& caption, const QString& prompt,
                                                        const QString& text)
{
    auto dialog = std::make_unique<QInputDialog>(parent);
    dialog->setWindowTitle(caption);
    dialog->setLabelText(prompt);
    dialog->setTextValue(text);
    // Wide enough for the text given (a long folder path), within most of the screen's width.
    if (auto* edit = dialog->findChild<QLineEdit*>()) {
        const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
        // Example: a 1920-pixel-wide screen gives room 1536, and text 400 pixels wide with 7-pixel
        // average characters wants 428, so the edit is made 428 wide. Short text is raised to 300,
        // and with no screen the cap is 1000.
        const int room = screen ? screen->availableGeometry().width() * 4 / 5 : 1000;
        const int wanted = edit->fontMetrics().horizontalAdvance(text) + 4 * edit->fontMetrics().averageCharWidth();
        edit->setMinimumWidth(std::min(std::max(wanted, 300), room));
    }
    return dialog;
}

std::optional<QString> QtUiHost::inputText(const QString& caption, const QString& prompt, const QString& text)
{
    const std::unique_ptr<QInputDialog> dialog = makeInputDialog(parent_, caption, prompt, text);
    if (dialog->exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog->textValue();
}

std::optional<TColor> QtUiHost::chooseColor(TColor initial)
{
    // QColorDialog returns an invalid colour when cancelled, which becomes nullopt.
    const QColor color = QColorDialog::getColor(toQColor(initial), parent_);
    if (!color.isValid())
        return std::nullopt;
    return fromQColor(color);
}

std::optional<ShapeFont> QtUiHost::chooseFont(const ShapeFont& initial)
{
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, initial.toQFont(), parent_);
    if (!ok)
        return std::nullopt;
    // The initial font is passed to fromQFont along with the chosen QFont.
    return ShapeFont::fromQFont(font, initial);
}

bool QtUiHost::choosePrinter(QPrinter& printer)
{
    // The dialog writes the user's choices into printer itself; true tells the caller to go on and
    // print.
    QPrintDialog dialog(&printer, parent_);
    return dialog.exec() == QDialog::Accepted;
}

int QtUiHost::execModal(QDialog& dialog)
{
    // Returns the dialog's result code, QDialog::Accepted or Rejected unless the dialog sets
    // another code with done().
    return dialog.exec();
}
