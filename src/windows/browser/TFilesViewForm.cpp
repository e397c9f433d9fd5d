/*
 * Edits ThumbnailOptions in a modal dialog. runModal loads the options into the widgets, runs the
 * dialog through the host and, only after OK, writes the widgets back and rebuilds the filter.
 * Colours are kept in colors_ by swatch index, and setSwatch keeps each swatch's background in
 * step with it. Each Select button asks the host for a colour, starting from the current one.
 * While Same As Width is checked, every width change is copied into the height.
 */
#include "browser/TFilesViewForm.h"

#include "seams/UiHost.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

TFilesViewForm::TFilesViewForm(UiHost& host, QWidget* parent)
    : QDialog(parent)
    , host_(host)
{
    setWindowTitle(tr("File View"));
    AsButtonsCheck = new QCheckBox(tr("Thumbnails As Buttons"));
    PlacementCombo = new QComboBox;
    PlacementCombo->addItems({tr("Down"), tr("Up")});
    WidthSpin = new QSpinBox;
    HeightSpin = new QSpinBox;
    // QSpinBox clamps values set outside 30 to 600, so an option outside that range comes back
    // clamped after OK.
    for (QSpinBox* spin : {WidthSpin, HeightSpin})
        spin->setRange(30, 600);
    SameCheck = new QCheckBox(tr("Same As Width"));
    SameCheck->setChecked(true);

    auto* look = new QGridLayout;
    look->addWidget(AsButtonsCheck, 0, 0, 1, 2);
    look->addWidget(new QLabel(tr("Title Placement")), 1, 0);
    look->addWidget(PlacementCombo, 1, 1);
    look->addWidget(new QLabel(tr("Width")), 2, 0);
    look->addWidget(WidthSpin, 2, 1);
    look->addWidget(new QLabel(tr("Height")), 3, 0);
    look->addWidget(HeightSpin, 3, 1);
    look->addWidget(SameCheck, 4, 0, 1, 2);

    // Caption order is the swatch order: general, unselected background and text, selected
    // background and text. The Unselected and Selected labels sit on rows 1 and 3, beside the
    // first of each pair. runModal's colour array must keep the same order.
    const QString captions[SwatchCount] = {tr("General Background"), tr("Background"), tr("Text"), tr("Background"),
                                           tr("Text")};
    auto* colors = new QGridLayout;
    colors->addWidget(new QLabel(tr("Unselected")), 1, 0);
    colors->addWidget(new QLabel(tr("Selected")), 3, 0);
    for (int i = 0; i < SwatchCount; ++i) {
        Swatches[i] = new QLabel;
        Swatches[i]->setFixedSize(40, 18);
        Swatches[i]->setAutoFillBackground(true);
        SelectButtons[i] = new QPushButton(tr("Select"));
        colors->addWidget(new QLabel(captions[i]), i, 1);
        colors->addWidget(Swatches[i], i, 2);
        colors->addWidget(SelectButtons[i], i, 3);
        connect(SelectButtons[i], &QPushButton::clicked, this, [this, i] {
            // A cancelled choice gives an empty optional and leaves the colour as it was.
            if (const auto chosen = host_.chooseColor(colors_[i]))
                setSwatch(i, *chosen);
        });
    }

    auto* filterBox = new QGroupBox(tr("File Filter"));
    auto* filter = new QGridLayout(filterBox);
    for (size_t i = 0; i < ExtChecks.size(); ++i) {
        ExtChecks[i] = new QCheckBox(QStringLiteral("*.") + ThumbnailOptions::Extensions[i]);
        // Four boxes fill each row: index i goes to row i/4, column i%4, so the sixth box (i = 5)
        // lands at row 1, column 1.
        filter->addWidget(ExtChecks[i], int(i) / 4, int(i) % 4);
    }

    OKButton = new QPushButton(tr("OK"));
    CancelButton = new QPushButton(tr("Cancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(look);
    layout->addLayout(colors);
    layout->addWidget(filterBox);
    layout->addLayout(buttons);

    // Only the width is watched; changing the height alone never touches the width.
    connect(WidthSpin, &QSpinBox::valueChanged, this, &TFilesViewForm::WidthSpinChange);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

void TFilesViewForm::WidthSpinChange()
{
    // Example: setting the width to 120 with the box checked makes the height 120 too.
    if (SameCheck->isChecked())
        HeightSpin->setValue(WidthSpin->value());
}

void TFilesViewForm::setSwatch(int swatch, TColor color)
{
    colors_[swatch] = color;
    QPalette p = Swatches[swatch]->palette();
    p.setColor(QPalette::Window, toQColor(color));
    Swatches[swatch]->setPalette(p);
}

bool TFilesViewForm::runModal(ThumbnailOptions& options)
{
    AsButtonsCheck->setChecked(options.AsButtons);
    PlacementCombo->setCurrentIndex(options.TitlePlacement == ThumbnailOptions::Down ? 0 : 1);
    // Same As Width is unchecked while both spins are loaded, so the width's change handler does
    // not write the height. Its previous state is then put back; the options do not decide it.
    const bool same = SameCheck->isChecked();
    SameCheck->setChecked(false);
    WidthSpin->setValue(options.MaxWidth);
    HeightSpin->setValue(options.MaxHeight);
    SameCheck->setChecked(same);
    const TColor colors[SwatchCount] = {options.Color, options.TitleColor, options.FontColor, options.SelectedBackColor,
                                        options.SelectedTextColor};
    for (int i = 0; i < SwatchCount; ++i)
        setSwatch(i, colors[i]);
    for (size_t i = 0; i < ExtChecks.size(); ++i)
        ExtChecks[i]->setChecked(options.ExtArr[i]);
    // Cancel leaves the options untouched and returns false. The widgets and colors_ keep the
    // edits until the next runModal loads them again.
    if (host_.execModal(*this) != QDialog::Accepted)
        return false;
    options.AsButtons = AsButtonsCheck->isChecked();
    // Index 0 means Down; any other index means Up.
    options.TitlePlacement = PlacementCombo->currentIndex() == 0 ? ThumbnailOptions::Down : ThumbnailOptions::Up;
    options.MaxWidth = WidthSpin->value();
    options.MaxHeight = HeightSpin->value();
    options.Color = colors_[General];
    options.TitleColor = colors_[UnselectedBack];
    options.FontColor = colors_[UnselectedText];
    options.SelectedBackColor = colors_[SelectedBack];
    options.SelectedTextColor = colors_[SelectedText];
    for (size_t i = 0; i < ExtChecks.size(); ++i)
        options.ExtArr[i] = ExtChecks[i]->isChecked();
    // The filter is rebuilt only after every ExtArr entry has been written, so it reflects the new
    // checks.
    options.rebuildFilter();
    return true;
}
