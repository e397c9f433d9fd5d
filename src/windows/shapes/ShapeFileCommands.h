#pragma once

#include <QObject>

class DocumentContext;
class ToolModes;
class Document;
class QAction;

// The shapes file commands of the main window: open, save, save as, and the question that
// protects unsaved shapes.
class ShapeFileCommands : public QObject {
    Q_OBJECT

public:
    struct Actions {
        QAction *OpenShapesItem, *SaveShapesItem, *SaveShapesAsItem;
    };

    ShapeFileCommands(DocumentContext& context, ToolModes& tools);

    void connectActions(const Actions& actions);

    // True when the asking action must be abandoned.
    bool AskSaveShapes();

    // The shapes files filter in the installed language.
    static QString filter();

signals:
    // A shapes file replaced the shapes.
    void shapesReplaced();

public slots:
    void OpenShapesItemClick();
    // Return whether the shapes were saved.
    bool SaveShapesItemClick();
    bool SaveShapesAsItemClick();

private:
    bool saveTo(const QString& fileName);
    bool hasShapeFile() const;

    DocumentContext& context_;
    ToolModes& tools_;
    Document& doc_;
};
