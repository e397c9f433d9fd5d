/*
 * Connects the shape menu actions to the three shape windows. The properties window is registered
 * as the view that ShapeCommands updates, and "Select" in the list is forwarded to
 * ShapeCommands::SetShapeProp. The checkable ShapePropItem mirrors the properties window's
 * visibility in both directions. Every handler ends with commandsChanged so that the menu states
 * refresh.
 */
#include "shapes/ShapeWindowCommands.h"

#include "seams/DocumentContext.h"
#include "seams/ImageControl.h"
#include "seams/ToolModes.h"
#include "shapes/ShapeCommands.h"
#include "shapes/TInitPropForm.h"
#include "shapes/TListForm.h"
#include "shapes/TShapePropForm.h"

#include <QAction>

ShapeWindowCommands::ShapeWindowCommands(DocumentContext& context, ToolModes& tools, ImageControl& image,
                                         ShapeCommands& shapeCommands, const Windows& windows)
    : context_(context)
    , tools_(tools)
    , image_(image)
    , shapeCommands_(shapeCommands)
    , windows_(windows)
{
    shapeCommands_.setPropertiesView(&windows_.ShapePropForm);
    connect(&windows_.ListForm, &TListForm::shapesSelected, &shapeCommands_, &ShapeCommands::SetShapeProp);
    connect(&windows_.ShapePropForm, &TShapePropForm::closed, this, &ShapeWindowCommands::ShapePropFormClose);
}

void ShapeWindowCommands::connectActions(const Actions& actions)
{
    // Kept for the handlers. connectActions must run before any of them, since shapePropItem_
    // starts null.
    shapePropItem_ = actions.ShapePropItem;
    connect(actions.ShapePropItem, &QAction::triggered, this, &ShapeWindowCommands::ShapePropItemClick);
    connect(actions.ShapePropertiesItem, &QAction::triggered, this, &ShapeWindowCommands::ShapePropertiesItemClick);
    connect(actions.ListItem, &QAction::triggered, this, &ShapeWindowCommands::ListItemClick);
    connect(actions.InitPropItem, &QAction::triggered, this, &ShapeWindowCommands::InitPropItemClick);
}

void ShapeWindowCommands::ShapePropItemClick()
{
    windows_.ShapePropForm.setVisible(shapePropItem_->isChecked());
    context_.commandsChanged();
}

void ShapeWindowCommands::ShapePropertiesItemClick()
{
    // Checked first so that the menu agrees with the window being shown.
    shapePropItem_->setChecked(true);
    windows_.ShapePropForm.show();
    context_.commandsChanged();
}

void ShapeWindowCommands::ShapePropFormClose()
{
    // Closing the window by its frame leaves the action unchecked.
    shapePropItem_->setChecked(false);
    context_.commandsChanged();
}

void ShapeWindowCommands::InitPropItemClick()
{
    // Any running shape tool is ended before the modal dialog opens.
    tools_.endShapeTool();
    if (windows_.InitPropForm.runModal())
        image_.CalcImageRatio();
    context_.commandsChanged();
}

void ShapeWindowCommands::ListItemClick()
{
    windows_.ListForm.ListItemClick();
}
