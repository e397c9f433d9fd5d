#pragma once

#include "browser/ThumbnailOptions.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class UiHost;

// "File View": the thumbnail view's look, colours and file-type filter.
class TFilesViewForm : public QDialog {
    Q_OBJECT

public:
    // The swatches, in the order of their "Select" buttons.
    enum Swatch { General, UnselectedBack, UnselectedText, SelectedBack, SelectedText, SwatchCount };

    TFilesViewForm(UiHost& host, QWidget* parent = nullptr);

    // Shows the options; on OK stores them (with the filter rebuilt) and returns true.
    bool runModal(ThumbnailOptions& options);

    QCheckBox* AsButtonsCheck;
    QComboBox* PlacementCombo;
    QSpinBox* WidthSpin;
    QSpinBox* HeightSpin;
    QCheckBox* SameCheck;
    std::array<QLabel*, SwatchCount> Swatches;
    std::array<QPushButton*, SwatchCount> SelectButtons;
    std::array<QCheckBox*, 8> ExtChecks;
    QPushButton *OKButton, *CancelButton;

public slots:
    void WidthSpinChange();

private:
    void setSwatch(int swatch, TColor color);

    UiHost& host_;
    std::array<TColor, SwatchCount> colors_{};
};
