#pragma once

#include <QDialog>
#include <QList>

class DocumentContext;
class ToolModes;
class QListWidget;
class QPushButton;
class TQShapeList;

// The modal "Shape List": the names of the shapes, frontmost first; every action goes
// straight into the shapes and redraws.
class TListForm : public QDialog {
    Q_OBJECT

public:
    TListForm(DocumentContext& context, ToolModes& tools, QWidget* parent);

    // Fills the list from the shapes and shows the window modally.
    void ListItemClick();

    QListWidget* List;
    QPushButton *SelectButton, *DeleteButton, *FrontButton, *UpButton, *DownButton, *BackButton;
    bool IsClick = false;

signals:
    // "Select" focused other shapes: the properties window follows.
    void shapesSelected();

public slots:
    void ListClick();
    void SelectButtonClick();
    void DeleteButtonClick();
    void FrontButtonClick();
    void UpButtonClick();
    void DownButtonClick();
    void BackButtonClick();

private:
    void fill(const QList<bool>& selected);
    // Selection marks in drawing order (index 0 at the back), as the moves take them.
    QList<bool> selectedShapes() const;
    void ButtonEnable();
    void move(void (*action)(TQShapeList&, QList<bool>&), const QString& stepText);

    DocumentContext& context_;
    ToolModes& tools_;
    bool filling_ = false;
};
