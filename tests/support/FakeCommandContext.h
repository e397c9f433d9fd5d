#pragma once

#include "app/ScriptedUiHost.h"
#include "image/Document.h"
#include "jobs/JobRunner.h"
#include "seams/CommandContext.h"
#include "state/ProgramState.h"
#include "undo/UndoHistory.h"

#include <QList>
#include <QStringList>

// Stands in for the main window: a document with its history, a scripted dialog host, an image
// control that shows the picture at its own size, a job runner, and a record of what the
// commands asked for.
class FakeCommandContext : public CommandContext {
public:
    FakeCommandContext()
    {
        QObject::connect(&doc, &Document::changed, [this](DocumentChanges what) { reports.append(what); });
    }

    Document& document() override { return doc; }
    ProgramState& state() override { return programState; }
    UiHost& host() override { return dialogs; }
    UndoHistory& history() override { return undo; }
    void commandsChanged() override { ++commandUpdates; }

    QPoint toImagePoint(QPoint controlPoint) const override { return controlPoint; }
    QPoint visibleImageOrigin() const override { return origin; }
    void repaintImage() override { ++repaints; }
    void showLasso(QRect imageRect, const QPen&) override { lasso = imageRect; }
    void hideLasso() override { lasso = QRect(); }
    void setImageCursor(Qt::CursorShape shape) override { cursor = shape; }
    void showPointerPosition(QPoint imagePoint) override { pointer = imagePoint; }
    void popupShapeMenu() override { ++popups; }
    void CalcImageRatio() override { ++ratioUpdates; }

    void showHint(const QString& text) override { hints << text; }
    void hideHint() override { hints << QString(); }

    void endShapeTool() override { ++toolEndings; }
    void CloseCropForm() override { ++cropFormClosings; }

    JobRunner& jobs() override { return runner; }

    // Every report of the document since the last call, merged into one.
    DocumentChanges takeReports()
    {
        DocumentChanges all;
        for (DocumentChanges what : reports)
            all |= what;
        reports.clear();
        return all;
    }

    Document doc;
    UndoHistory undo{doc};
    ProgramState programState;
    ScriptedUiHost dialogs;
    JobRunner runner;
    QList<DocumentChanges> reports;
    QPoint origin;
    QPoint pointer{-1, -1};
    QRect lasso; // empty while none is shown
    Qt::CursorShape cursor = Qt::ArrowCursor;
    QStringList hints; // an empty entry for each hiding
    int commandUpdates = 0;
    int repaints = 0;
    int popups = 0;
    int ratioUpdates = 0;
    int toolEndings = 0;
    int cropFormClosings = 0;
};
