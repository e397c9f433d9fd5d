/*
 * Opens and saves the document's shape list as a shapes file, and asks before unsaved shapes are
 * discarded. Save writes to the remembered ShapeFileName when it names an existing file and
 * otherwise falls through to Save As. Both end in saveTo, which clears the modified flag on
 * success. AskSaveShapes returns true to tell its caller to abandon, which happens on Cancel or on
 * a Yes whose save failed or was cancelled.
 */
#include "shapes/ShapeFileCommands.h"

#include "base/MessageTable.h"
#include "app/TMainForm.h"
#include "app/UiHost.h"
#include "shapes/ShapesFile.h"

#include <QAction>
#include <QFileInfo>

// Pairs of description and pattern separated by bars: shape files first, then every file.
const QString ShapeFileCommands::Filter = "Shapes (*.shp)|*.shp|All Files (*.*)|*.*";

ShapeFileCommands::ShapeFileCommands(TMainForm& form)
    : form_(form)
    , doc_(form.document())
{
}

void ShapeFileCommands::connectMenu()
{
    connect(form_.OpenShapesItem, &QAction::triggered, this, &ShapeFileCommands::OpenShapesItemClick);
    connect(form_.SaveShapesItem, &QAction::triggered, this, &ShapeFileCommands::SaveShapesItemClick);
    connect(form_.SaveShapesAsItem, &QAction::triggered, this, &ShapeFileCommands::SaveShapesAsItemClick);
}

bool ShapeFileCommands::hasShapeFile() const
{
    // False for an empty name, a missing file or a folder, so Save then asks for a name.
    return QFileInfo(doc_.ShapeFileName).isFile();
}

bool ShapeFileCommands::AskSaveShapes()
{
    // With nothing to lose, an unchanged or empty list lets the caller go on without a question.
    if (!doc_.QShapesModify || doc_.QShapes.isEmpty())
        return false;
    const auto answer = form_.host().ask(msg(Msg::SaveShapesQuestion),
                                         UiHost::Button::Yes | UiHost::Button::No | UiHost::Button::Cancel);
    if (answer == UiHost::Answer::Cancel)
        return true;
    // A save the user asked for that did not happen abandons the action, so no shape is lost.
    return answer == UiHost::Answer::Yes && !SaveShapesItemClick();
}

void ShapeFileCommands::OpenShapesItemClick()
{
    // Opening replaces the shapes like every other action that discards them, so it asks too.
    if (AskSaveShapes())
        return;
    FileDialogSpec request;
    request.filter = Filter;
    request.mustExist = true;
    const auto file = form_.host().openFileName(request);
    if (!file)
        return;
    form_.CloseCropForm();
    // The result is checked only after the window is redrawn, so the view shows whatever
    // LoadQShapes left in the list even when loading fails.
    const bool loaded = LoadQShapes(*file, doc_.QShapes);
    form_.SaveShapesAsItem->setEnabled(!doc_.QShapes.isEmpty());
    // The flag keeps its value; only "Save Shapes" follows the new list.
    form_.SetQShapesModify(doc_.QShapesModify);
    form_.DrawImage();
    if (!loaded) {
        form_.host().message(msg(Msg::UnableToLoadShapes));
        return;
    }
    // The name is remembered only after a successful load, so a failed one keeps the previous
    // target for Save.
    doc_.ShapeFileName = *file;
}

bool ShapeFileCommands::SaveShapesItemClick()
{
    if (!hasShapeFile())
        return SaveShapesAsItemClick();
    return saveTo(doc_.ShapeFileName);
}

bool ShapeFileCommands::SaveShapesAsItemClick()
{
    FileDialogSpec request;
    request.filter = Filter;
    request.defaultSuffix = QStringLiteral("shp");
    request.confirmOverwrite = true;
    const auto file = form_.host().saveFileName(request);
    if (!file || !saveTo(*file))
        return false;
    doc_.ShapeFileName = *file;
    return true;
}

bool ShapeFileCommands::saveTo(const QString& fileName)
{
    if (!SaveQShapes(fileName, doc_.QShapes)) {
        form_.host().message(msg(Msg::UnableToSaveShapes) + msg(Msg::AdminHint));
        return false;
    }
    form_.SetQShapesModify(false);
    return true;
}
