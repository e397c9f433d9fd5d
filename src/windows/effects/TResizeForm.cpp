/*
 * Asks for a new picture size. ask fills the fields with the current size and returns their values
 * only when the window is accepted. While Proportional is checked, editing one side sets the other
 * from the picture's proportions, with IsChange keeping these programmatic changes from
 * recomputing again.
 */
#include "effects/TResizeForm.h"

#include "effects/PreviewControls.h"
#include "effects/ResizeOperations.h"
#include "seams/UiHost.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <limits>

TResizeForm::TResizeForm(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(tr("Resize"));
    WidthSpin = new QSpinBox(this);
    HeightSpin = new QSpinBox(this);
    for (QSpinBox* spin : {WidthSpin, HeightSpin})
        spin->setRange(std::numeric_limits<int>::min() / 2, std::numeric_limits<int>::max() / 2);
    PropCheck = new QCheckBox(tr("Proportional"), this);
    PropCheck->setChecked(true);
    auto* form = new QFormLayout;
    form->addRow(tr("Width"), WidthSpin);
    form->addRow(tr("Height"), HeightSpin);
    form->addRow(PropCheck);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(okCancelRow(OKButton, CancelButton, this));
    connect(WidthSpin, &QSpinBox::valueChanged, this, &TResizeForm::WidthSpinChange);
    connect(HeightSpin, &QSpinBox::valueChanged, this, &TResizeForm::HeightSpinChange);
}

std::optional<QSize> TResizeForm::ask(UiHost& host, QSize picture)
{
    picture_ = picture;
    // picture_ is set first and IsChange is off while loading, so filling the width does not
    // recompute the height.
    IsChange = false;
    WidthSpin->setValue(picture.width());
    HeightSpin->setValue(picture.height());
    IsChange = true;
    if (host.execModal(*this) != QDialog::Accepted)
        return std::nullopt;
    // The size is returned even when it equals the picture's.
    return QSize(WidthSpin->value(), HeightSpin->value());
}

void TResizeForm::WidthSpinChange()
{
    if (IsChange && PropCheck->isChecked())
        setOtherSide(HeightSpin, proportionalSide(WidthSpin->value(), picture_.width(), picture_.height()));
}

void TResizeForm::HeightSpinChange()
{
    if (IsChange && PropCheck->isChecked())
        setOtherSide(WidthSpin, proportionalSide(HeightSpin->value(), picture_.height(), picture_.width()));
}

void TResizeForm::setOtherSide(QSpinBox* spin, int value)
{
    // Its change must not recompute the field being typed into.
    IsChange = false;
    spin->setValue(value);
    IsChange = true;
}
