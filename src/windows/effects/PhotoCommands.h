/*
 * Declares the Photo menu commands. The context, tool modes and both forms are held by reference,
 * so they must outlive this object.
 */
#pragma once

#include <QObject>

class DocumentContext;
class ToolModes;
class QAction;
class TCropForm;
class TResizeForm;

// The Photo menu's picture operations: crop, red eyes and resize.
class PhotoCommands : public QObject {
    Q_OBJECT

public:
    // The three actions that connectActions connects to the click slots.
    struct Actions {
        QAction *CropItem, *RedEyesItem, *ResizeItem;
    };

    PhotoCommands(DocumentContext& context, ToolModes& tools, TCropForm& cropForm, TResizeForm& resizeForm);

    void connectActions(const Actions& actions);

public slots:
    void CropItemClick();
    void RedEyesItemClick();
    void ResizeItemClick();

private:
    DocumentContext& context_;
    ToolModes& tools_;
    TCropForm& cropForm_;
    TResizeForm& resizeForm_;
};
