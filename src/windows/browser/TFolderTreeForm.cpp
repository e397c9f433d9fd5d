/*
 * Builds the folder-tree options dialog and moves options into and out of it. runModal loads a
 * FolderTreeOptions into the controls and into the private backColor_ and font_ copies. It then
 * runs the dialog through the UiHost and writes everything back only when the dialog is accepted.
 * Colour and font come from the host's pickers and stay in those members until then, so Cancel
 * leaves the caller's options untouched.
 */
#include "browser/TFolderTreeForm.h"

#include "seams/UiHost.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

TFolderTreeForm::TFolderTreeForm(UiHost& host, QWidget* parent)
    : QDialog(parent)
    , host_(host)
{
    setWindowTitle(tr("Folder Tree"));
    BackSwatch = new QLabel;
    BackSwatch->setFixedSize(40, 18);
    BackSwatch->setAutoFillBackground(true);
    BackButton = new QPushButton(tr("Select"));
    FontButton = new QPushButton(tr("Font"));
    IndentSpin = new QSpinBox;
    // The spin box clamps to the options' own limits, so a stored indent outside them is shown
    // clamped, and is saved back clamped on OK.
    IndentSpin->setRange(FolderTreeOptions::MinIndent, FolderTreeOptions::MaxIndent);
    ButtonsCheck = new QCheckBox(tr("Buttons"));
    LinesCheck = new QCheckBox(tr("Lines"));
    OKButton = new QPushButton(tr("OK"));
    CancelButton = new QPushButton(tr("Cancel"));

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(tr("Background Color")), 0, 0);
    grid->addWidget(BackSwatch, 0, 1);
    grid->addWidget(BackButton, 0, 2);
    grid->addWidget(FontButton, 0, 3);
    grid->addWidget(new QLabel(tr("Indent")), 1, 0);
    grid->addWidget(IndentSpin, 1, 1);
    grid->addWidget(ButtonsCheck, 2, 0);
    grid->addWidget(LinesCheck, 2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    // The picker starts from the current colour. An empty result leaves both the colour and the
    // swatch as they were.
    connect(BackButton, &QPushButton::clicked, this, [this] {
        if (const auto chosen = host_.chooseColor(backColor_))
            setBackColor(*chosen);
    });
    connect(FontButton, &QPushButton::clicked, this, [this] {
        // The same pattern holds for the font: only a returned value replaces font_.
        if (const auto chosen = host_.chooseFont(font_))
            font_ = *chosen;
    });
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

// Keeps the colour and paints it as the swatch's window colour. The label shows it because
// autoFillBackground was set in the constructor.
void TFolderTreeForm::setBackColor(TColor color)
{
    backColor_ = color;
    QPalette p = BackSwatch->palette();
    p.setColor(QPalette::Window, toQColor(color));
    BackSwatch->setPalette(p);
}

bool TFolderTreeForm::runModal(FolderTreeOptions& options)
{
    // Goes through setBackColor so the swatch shows the stored colour before the dialog opens.
    setBackColor(options.Color);
    font_ = options.Font;
    IndentSpin->setValue(options.Indent);
    ButtonsCheck->setChecked(options.ShowButtons);
    LinesCheck->setChecked(options.ShowLines);
    // Any result other than Accepted returns false with options untouched, including a window
    // closed by its frame.
    if (host_.execModal(*this) != QDialog::Accepted)
        return false;
    options.Color = backColor_;
    options.Font = font_;
    options.Indent = IndentSpin->value();
    options.ShowButtons = ButtonsCheck->isChecked();
    options.ShowLines = LinesCheck->isChecked();
    return true;
}
