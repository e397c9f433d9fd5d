/*
 * Runs the New Image window. runModal copies the stored options into the fields, blocks in the
 * host's modal loop and writes the fields back only when the window is accepted. The colour chosen
 * through the host stays in backColor_ until then.
 */
#include "effects/TNewForm.h"

#include "effects/NewImageOptions.h"
#include "effects/PreviewControls.h"
#include "seams/UiHost.h"

#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpinBox>

TNewForm::TNewForm(UiHost& host, NewImageOptions& options, QWidget* parent)
    : QDialog(parent)
    , host_(host)
    , options_(options)
{
    setWindowTitle(tr("New Image"));
    WidthSpin = new QSpinBox(this);
    HeightSpin = new QSpinBox(this);
    for (QSpinBox* spin : {WidthSpin, HeightSpin}) {
        // Each side runs from 1 to 10000, so the fields allow no zero-sized picture.
        spin->setRange(1, 10000);
    }
    BackColorShape = new QFrame(this);
    BackColorShape->setFrameShape(QFrame::Box);
    BackColorShape->setFixedSize(40, 20);
    // Auto-fill paints the frame with its palette's Window colour, which setBackColor sets.
    BackColorShape->setAutoFillBackground(true);
    BackColorButton = new QPushButton(tr("Select"), this);

    auto* form = new QFormLayout;
    form->addRow(tr("Width"), WidthSpin);
    form->addRow(tr("Height"), HeightSpin);
    auto* colorRow = new QHBoxLayout;
    colorRow->addWidget(BackColorShape);
    colorRow->addWidget(BackColorButton);
    form->addRow(tr("Background Color"), colorRow);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(okCancelRow(OKButton, CancelButton, this));

    connect(BackColorButton, &QPushButton::clicked, this, &TNewForm::BackColorButtonClick);
}

void TNewForm::setBackColor(TColor color)
{
    backColor_ = color;
    QPalette pal = BackColorShape->palette();
    pal.setColor(QPalette::Window, toQColor(color));
    BackColorShape->setPalette(pal);
}

void TNewForm::BackColorButtonClick()
{
    // Only a returned colour replaces the shown one.
    if (const auto color = host_.chooseColor(backColor_))
        setBackColor(*color);
}

bool TNewForm::runModal()
{
    // The fields are reloaded on each opening, so edits left by a cancelled one are not shown
    // again.
    WidthSpin->setValue(options_.Width);
    HeightSpin->setValue(options_.Height);
    setBackColor(options_.BackColor);
    // On cancel the options stay untouched.
    if (host_.execModal(*this) != QDialog::Accepted)
        return false;
    options_.Width = WidthSpin->value();
    options_.Height = HeightSpin->value();
    options_.BackColor = backColor_;
    return true;
}
