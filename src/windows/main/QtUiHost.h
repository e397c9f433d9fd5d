/*
 * Declares the Qt-backed UiHost, whose dialogs all open over one stored parent widget that can be
 * replaced after construction.
 */
#pragma once

#include "seams/UiHost.h"

#include <memory>

class QInputDialog;
class QWidget;

// The real dialogs.
class QtUiHost : public UiHost {
public:
    explicit QtUiHost(QWidget* parent = nullptr);
    // Only dialogs opened after this call use the new parent; null leaves them without a parent.
    void setParentWidget(QWidget* parent) { parent_ = parent; }

    void message(const QString& text) override;
    Answer ask(const QString& text, Buttons allowed) override;
    std::optional<QString> openFileName(const FileDialogSpec& request) override;
    std::optional<QString> saveFileName(FileDialogSpec& request) override;
    std::optional<QString> inputText(const QString& caption, const QString& prompt, const QString& text) override;
    std::optional<TColor> chooseColor(TColor initial) override;
    std::optional<ShapeFont> chooseFont(const ShapeFont& initial) override;
    bool choosePrinter(QPrinter& printer) override;
    int execModal(QDialog& dialog) override;

    // The line input box of inputText, before it runs.
    static std::unique_ptr<QInputDialog> makeInputDialog(QWidget* parent, const QString& caption, const QString& prompt,
                                                         const QString& text);

private:
    // Not owned, and may be null.
    QWidget* parent_;
};
