/*
 * Builds the modal dialog for the defaults of new shapes: a page control in Initial mode, the
 * proportional check box, and OK and Cancel. runModal fills the controls from init_ and runs the
 * dialog through the host. On OK it commits any open coordinate editor, then writes the edited
 * sheet and the check box back. Texture and font changes reach init_ at once through the signal
 * handlers.
 */
#include "shapes/TInitPropForm.h"

#include "seams/UiHost.h"
#include "shapes/InitShapeProperties.h"
#include "shapes/ShapePropertyPages.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TInitPropForm::TInitPropForm(UiHost& host, InitShapeProperties& init, QWidget* parent)
    : QDialog(parent)
    , host_(host)
    , init_(init)
{
    setWindowTitle(tr("Initial Properties"));
    PageControl = new ShapePropertyPages(host, ShapePropertyPages::Mode::Initial);
    PropCheck = new QCheckBox(tr("Values Proportional to Image Size"));
    OKButton = new QPushButton(tr("OK"));
    OKButton->setDefault(true);
    CancelButton = new QPushButton(tr("Cancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl, 1);
    layout->addWidget(PropCheck);
    layout->addLayout(buttons);
    // The fixed size follows the layout's size hint.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(PageControl, &ShapePropertyPages::textureChanged, this,
            [this](bool isTexture) { init_.InitIsTexture = isTexture; });
    connect(PageControl, &ShapePropertyPages::fontChosen, this,
            [this](const ShapeFont& font) { init_.InitFont = font; });
    connect(PageControl, &ShapePropertyPages::handleFontChosen, this,
            [this](const ShapeFont& font) { init_.InitHandleFont = font; });
}

bool TInitPropForm::runModal()
{
    PropCheck->setChecked(init_.InitProportional);
    PageControl->load(ShapePropertySheet::ofInitProperties(init_));
    // Each opening starts on the first page.
    PageControl->setCurrentIndex(0);
    if (host_.execModal(*this) != QDialog::Accepted)
        return false;
    // Commits an open cell editor, so that its value is in the sheet read next.
    PageControl->CoordSpinExit();
    applyInitProperties(init_, PageControl->sheet(), PropCheck->isChecked());
    return true;
}
