#pragma once

#include "browser/FolderTreeOptions.h"
#include "browser/ThumbnailOptions.h"
#include "effects/NewImageOptions.h"
#include "shapes/InitShapeProperties.h"
#include "shapes/ShapeClipboard.h"
#include "slides/SlideList.h"
#include "slides/SlideShowOptions.h"
#include "state/ColorOptions.h"
#include "state/DrawingState.h"
#include "state/MainWindowOptions.h"
#include "state/TooltipState.h"
#include "state/ViewState.h"

#include <QString>

// The program's state beside the document: what the windows edit and the settings file keeps.
// One object, owned by the application; windows show and edit it but never own a value.
struct ProgramState {
    MainWindowOptions MainWindow;
    ViewState View;
    NewImageOptions NewImage;
    InitShapeProperties InitProperties;
    ShapeClipboard QShapesClipboard;
    ThumbnailOptions Thumbnails;
    FolderTreeOptions FolderTree;
    SlideShowOptions SlideShow;
    SlideList Slides;
    TooltipState Tooltip;
    // The mouse's drawing state as the settings file keeps it: taken when it is written.
    DrawingState Drawing;
    // The folder chosen in the folder tree.
    QString FolderPath;
    ColorOptions Color;
};
