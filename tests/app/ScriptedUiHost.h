/*
 * Answers the program's dialogs in tests without opening any window. Each call that would wait for
 * the user takes the next prepared answer from its own queue, and texts the program shows or asks
 * are appended to `shown` in order. File dialogs also record their request in lastFileDialog, and
 * a save dialog may have its filter index set from saveFilterIndexes. A call whose queue is empty
 * throws, so a test fails at the first dialog it did not prepare.
 */
#pragma once

#include "seams/UiHost.h"

#include <QDialog>
#include <QStringList>

#include <deque>
#include <functional>
#include <stdexcept>

// Answers prepared by the test, texts shown recorded; never opens a window.
class ScriptedUiHost : public UiHost {
public:
    QStringList shown; // every message and question, in order
    std::deque<Answer> answers;
    // Shared by the open dialog, the save dialog and the input box, in the order the program calls
    // them.
    std::deque<std::optional<QString>> fileNames;
    std::deque<int> saveFilterIndexes; // filter the user picks in the next save dialog
    std::deque<std::function<int(QDialog&)>> modalSteps;
    std::function<bool(QPrinter&)> printerStep;
    std::deque<std::optional<TColor>> colors;
    std::deque<std::optional<ShapeFont>> fonts;
    FileDialogSpec lastFileDialog;

    void message(const QString& text) override { shown << text; }

    Answer ask(const QString& text, Buttons) override
    {
        shown << text;
        return take(answers, "question");
    }

    std::optional<QString> openFileName(const FileDialogSpec& request) override
    {
        lastFileDialog = request;
        return take(fileNames, "open dialog");
    }

    std::optional<QString> saveFileName(FileDialogSpec& request) override
    {
        // Recorded before the filter index is changed, so it holds the request as the program made
        // it.
        lastFileDialog = request;
        if (!saveFilterIndexes.empty()) {
            // Written into the caller's request, so the program sees this filter as the one the
            // user picked.
            request.filterIndex = saveFilterIndexes.front();
            saveFilterIndexes.pop_front();
        }
        return take(fileNames, "save dialog");
    }

    std::optional<QString> inputText(const QString& caption, const QString&, const QString&) override
    {
        shown << caption;
        return take(fileNames, "input box");
    }

    std::optional<TColor> chooseColor(TColor) override { return take(colors, "colour dialog"); }
    std::optional<ShapeFont> chooseFont(const ShapeFont&) override { return take(fonts, "font dialog"); }

    // With no printerStep set the printer dialog counts as cancelled.
    bool choosePrinter(QPrinter& printer) override { return printerStep && printerStep(printer); }

    int execModal(QDialog& dialog) override
    {
        // The step gets the real dialog and its return value becomes the dialog's result, so it
        // can fill fields or move the window before answering.
        auto step = take(modalSteps, "modal window");
        return step(dialog);
    }

private:
    template <typename T>
    static T take(std::deque<T>& queue, const char* what)
    {
        // Throws rather than returning a default, so an unexpected dialog stops the test instead
        // of letting the program go on with an empty answer.
        if (queue.empty())
            throw std::runtime_error(std::string("unscripted ") + what);
        T value = std::move(queue.front());
        queue.pop_front();
        return value;
    }
};
