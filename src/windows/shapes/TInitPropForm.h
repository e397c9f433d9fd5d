#pragma once

#include <QDialog>

class QCheckBox;
class QPushButton;
class ShapePropertyPages;
class UiHost;
struct InitShapeProperties;

// The modal "Initial Properties" dialog over the program's one set of initial properties.
// Whether there is a texture and the two fonts are taken over at once, also on Cancel.
class TInitPropForm : public QDialog {
    Q_OBJECT

public:
    TInitPropForm(UiHost& host, InitShapeProperties& init, QWidget* parent);

    // Loads the defaults, shows the dialog and writes them back on OK; true on OK.
    bool runModal();

    ShapePropertyPages* PageControl;
    QCheckBox* PropCheck;
    QPushButton* OKButton;
    QPushButton* CancelButton;

private:
    UiHost& host_;
    InitShapeProperties& init_;
};
