/*
 * Runs the Photo menu. Crop and red eyes end any active shape tool and open the crop form in the
 * matching mode. Resize asks for a size, resizes the picture and its shapes together, and records
 * one undo step that holds both earlier states.
 */
#include "effects/PhotoCommands.h"

#include "effects/ResizeOperations.h"
#include "effects/TCropForm.h"
#include "effects/TResizeForm.h"
#include "image/Document.h"
#include "seams/DocumentContext.h"
#include "seams/ToolModes.h"
#include "seams/UiHost.h"
#include "undo/UndoHistory.h"

#include <QAction>

PhotoCommands::PhotoCommands(DocumentContext& context, ToolModes& tools, TCropForm& cropForm, TResizeForm& resizeForm)
    : context_(context)
    , tools_(tools)
    , cropForm_(cropForm)
    , resizeForm_(resizeForm)
{
}

void PhotoCommands::connectActions(const Actions& actions)
{
    connect(actions.CropItem, &QAction::triggered, this, &PhotoCommands::CropItemClick);
    connect(actions.RedEyesItem, &QAction::triggered, this, &PhotoCommands::RedEyesItemClick);
    connect(actions.ResizeItem, &QAction::triggered, this, &PhotoCommands::ResizeItemClick);
}

void PhotoCommands::CropItemClick()
{
    tools_.endShapeTool();
    // The crop form serves both items: false opens it for crop, true for red eyes.
    cropForm_.openFor(false);
}

void PhotoCommands::RedEyesItemClick()
{
    tools_.endShapeTool();
    cropForm_.openFor(true);
}

void PhotoCommands::ResizeItemClick()
{
    Document& doc = context_.document();
    // An empty answer leaves the document unchanged.
    const auto size = resizeForm_.ask(context_.host(), doc.imageSize());
    if (!size)
        return;
    const QImage before = doc.ShapeBuffer;
    // The shapes are snapshotted along with the picture so undo can restore both.
    SharedShapes shapesBefore = snapshotOf(doc.QShapes);
    // On failure a message naming the size is shown and nothing is recorded.
    if (!ResizePicture(doc.ShapeBuffer, doc.QShapes, *size)) {
        context_.host().message(resizeFailedText(*size));
        return;
    }
    context_.history().recordPictureReshape(tr("Resize"), before, std::move(shapesBefore));
    doc.rasterResized();
}
