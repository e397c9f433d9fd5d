#include "shapes/ShapeFileCommands.h"

#include "image/Document.h"
#include "names/NativeNames.h"
#include "seams/DocumentContext.h"
#include "seams/ToolModes.h"
#include "seams/UiHost.h"
#include "shapes/ShapesFile.h"
#include "state/ProgramState.h"
#include "text/MessageTable.h"
#include "undo/UndoHistory.h"

#include <QAction>

QString ShapeFileCommands::filter()
{
    return tr("Shapes (*.shp)|*.shp|All Files (*.*)|*.*");
}

ShapeFileCommands::ShapeFileCommands(DocumentContext& context, ToolModes& tools)
    : context_(context)
    , tools_(tools)
    , doc_(context.document())
{
}

void ShapeFileCommands::connectActions(const Actions& actions)
{
    connect(actions.OpenShapesItem, &QAction::triggered, this, &ShapeFileCommands::OpenShapesItemClick);
    connect(actions.SaveShapesItem, &QAction::triggered, this, &ShapeFileCommands::SaveShapesItemClick);
    connect(actions.SaveShapesAsItem, &QAction::triggered, this, &ShapeFileCommands::SaveShapesAsItemClick);
}

bool ShapeFileCommands::hasShapeFile() const
{
    return pathKind(doc_.ShapeFileName) == PathKind::File;
}

bool ShapeFileCommands::AskSaveShapes()
{
    if (!doc_.QShapesModify() || doc_.QShapes.isEmpty())
        return false;
    const auto answer = context_.host().ask(msg(Msg::SaveShapesQuestion),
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
    request.filter = filter();
    request.mustExist = true;
    const auto file = context_.host().openFileName(request);
    if (!file)
        return;
    tools_.CloseCropForm();
    tools_.endShapeTool();
    // The modified flag keeps its value; the enabled commands follow the new list.
    SharedShapes before = context_.history().shapesBeforeEdit();
    const bool loaded = LoadQShapes(*file, doc_.QShapes, context_.state().InitProperties);
    emit shapesReplaced();
    // Even a load that stopped early replaced the shapes: the step brings the old ones back.
    context_.history().recordShapeEdit(tr("Open Shapes"), std::move(before), {false, false});
    doc_.restored(DocumentChange::Shapes);
    if (!loaded) {
        context_.host().message(msg(Msg::UnableToLoadShapes));
        return;
    }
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
    request.filter = filter();
    request.defaultSuffix = QStringLiteral("shp");
    request.confirmOverwrite = true;
    const auto file = context_.host().saveFileName(request);
    if (!file || !saveTo(*file))
        return false;
    doc_.ShapeFileName = *file;
    return true;
}

bool ShapeFileCommands::saveTo(const QString& fileName)
{
    if (!SaveQShapes(fileName, doc_.QShapes)) {
        context_.host().message(msg(Msg::UnableToSaveShapes) + msg(Msg::AdminHint));
        return false;
    }
    doc_.shapesSaved();
    return true;
}
