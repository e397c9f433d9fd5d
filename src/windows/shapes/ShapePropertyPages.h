#pragma once

#include "shapes/PointGrid.h"
#include "shapes/ShapePropertySheet.h"

#include <QTabWidget>

class ColorSwatch;
class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;
class ShapeStyleCombo;
class UiHost;

// The pages both property windows share: text, picture, pen, brush, selection handle and
// coordinates. They show a plain copy of the properties and hand back the edited copy.
class ShapePropertyPages : public QTabWidget {
    Q_OBJECT

public:
    // Shape: one shape's properties, pages by its kind, points can be added and reordered.
    // Initial: the defaults of new shapes, four fixed points, every page but the picture.
    enum class Mode { Shape, Initial };

    ShapePropertyPages(UiHost& host, Mode mode, QWidget* parent = nullptr);

    void load(const ShapePropertySheet& sheet);
    ShapePropertySheet sheet() const;
    bool IsText() const { return isTexture_; }

    // Commits an open coordinate editor and closes it.
    void CoordSpinExit();
    // The "None" placeholder of the texture box.
    static QImage TextureNone();

    QWidget *TextTab, *PictureTab, *PenTab, *BrushTab, *HandleTab, *CoordinatesTab;
    QPlainTextEdit* TextMemo;
    QPushButton* FontButton;
    QComboBox* AlignCombo;
    ShapeStyleCombo* BalloonCombo;
    QLabel* PicturePreview;
    QPushButton* BrowseButton;
    QCheckBox* TransparentCheck;
    ColorSwatch* PenColorShape;
    QPushButton* PenColorButton;
    QSpinBox* PenWidthSpin;
    ShapeStyleCombo* PenStyleCombo;
    ColorSwatch* BrushColorShape;
    QPushButton* BrushColorButton;
    ShapeStyleCombo* BrushStyleCombo;
    QLabel* TextureImage;
    QPushButton *TextureBrowseButton, *TextureDeleteButton;
    QSpinBox* HandleDistanceSpin;
    ColorSwatch* PointColorShape;
    QPushButton* PointColorButton;
    QSpinBox* PointWidthSpin;
    ShapeStyleCombo* RectStyleCombo;
    QPushButton* HandleFontButton;
    QTableWidget* CoordGrid;
    QSpinBox* AngleSpin;
    QPushButton *AddButton, *DeleteButton, *StartButton, *UpButton, *DownButton, *EndButton;

signals:
    // Whether the brush takes the texture changed (a texture loaded, deleted or replaced by a
    // brush style).
    void textureChanged(bool isTexture);
    void fontChosen(const ShapeFont& font);
    void handleFontChosen(const ShapeFont& font);

public slots:
    void FontButtonClick();
    void HandleFontButtonClick();
    void BrowseButtonClick();
    void TextureBrowseButtonClick();
    void TextureDeleteButtonClick();
    void PenStyleComboChange();
    void BrushStyleComboChange();
    void RectStyleComboChange();
    void AddButtonClick();
    void DeleteButtonClick();
    void StartButtonClick();
    void UpButtonClick();
    void DownButtonClick();
    void EndButtonClick();

private:
    QWidget* buildTextPage();
    QWidget* buildPicturePage();
    QWidget* buildPenPage();
    QWidget* buildBrushPage();
    QWidget* buildHandlePage();
    QWidget* buildCoordinatesPage();
    QPushButton* colorButton(ColorSwatch* swatch);
    void showPages(TQShapeType kind);
    void showTexture(bool isTexture, const QImage& texture);
    void TextureNoneShown();
    void fillGrid();
    void ButtonEnable();
    std::optional<QImage> browsePicture();

    UiHost& host_;
    Mode mode_;
    ShapePropertySheet sheet_;
    PointGrid grid_;
    bool isTexture_ = false;
    QImage texture_;
    QImage picture_;
    bool filling_ = false;
};
