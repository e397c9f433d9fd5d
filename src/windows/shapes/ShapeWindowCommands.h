/*
 * Declares the object that routes the shape menu commands to the properties window, the initial
 * properties dialog and the shape list. It holds references to these windows and to the document,
 * tool and image services.
 */
#pragma once

#include <QObject>

class DocumentContext;
class ToolModes;
class ImageControl;
class QAction;
class ShapeCommands;
class TInitPropForm;
class TListForm;
class TShapePropForm;

// The menu commands of the three shape windows: the properties window, the initial properties
// and the shape list.
class ShapeWindowCommands : public QObject {
    Q_OBJECT

public:
    // The menu actions handed to connectActions. They must be non-null there.
    struct Actions {
        QAction *ShapePropItem, *ShapePropertiesItem, *ListItem, *InitPropItem;
    };
    // Copied into windows_ as references, so the windows must stay alive as long as this object.
    struct Windows {
        TShapePropForm& ShapePropForm;
        TInitPropForm& InitPropForm;
        TListForm& ListForm;
    };

    ShapeWindowCommands(DocumentContext& context, ToolModes& tools, ImageControl& image, ShapeCommands& shapeCommands,
                        const Windows& windows);

    void connectActions(const Actions& actions);

public slots:
    void ShapePropItemClick();
    void ShapePropertiesItemClick();
    void InitPropItemClick();
    void ListItemClick();

private:
    // Runs when the properties window reports that it was closed by its frame.
    void ShapePropFormClose();

    DocumentContext& context_;
    ToolModes& tools_;
    ImageControl& image_;
    ShapeCommands& shapeCommands_;
    Windows windows_;
    // Set by connectActions; null until then.
    QAction* shapePropItem_ = nullptr;
};
