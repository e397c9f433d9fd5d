#pragma once

#include "browser/FolderTreeOptions.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;
class QSpinBox;
class UiHost;

// "Folder Tree": the folder tree's background colour, font, indent, buttons and lines.
class TFolderTreeForm : public QDialog {
    Q_OBJECT

public:
    TFolderTreeForm(UiHost& host, QWidget* parent = nullptr);

    // Shows the options; on OK stores them and returns true.
    bool runModal(FolderTreeOptions& options);

    QLabel* BackSwatch;
    QPushButton* BackButton;
    QPushButton* FontButton;
    QSpinBox* IndentSpin;
    QCheckBox *ButtonsCheck, *LinesCheck;
    QPushButton *OKButton, *CancelButton;

private:
    void setBackColor(TColor color);

    UiHost& host_;
    TColor backColor_ = clWhite;
    ShapeFont font_ = FolderTreeOptions::startFont();
};
