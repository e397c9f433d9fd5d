#pragma once

#include <QObject>

class Document;
class TMainForm;

// The shapes file commands of the main window: open, save, save as, and the question that
// protects unsaved shapes.
class ShapeFileCommands : public QObject {
    Q_OBJECT

public:
    explicit ShapeFileCommands(TMainForm& form);

    void connectMenu();

    // True when the asking action must be abandoned.
    bool AskSaveShapes();

    static const QString Filter;

public slots:
    void OpenShapesItemClick();
    // Return whether the shapes were saved.
    bool SaveShapesItemClick();
    bool SaveShapesAsItemClick();

private:
    bool saveTo(const QString& fileName);
    bool hasShapeFile() const;

    TMainForm& form_;
    Document& doc_;
};
