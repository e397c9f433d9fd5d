#pragma once

#include "effects/EffectCommands.h"
#include "effects/PhotoCommands.h"
#include "effects/TColorForm.h"
#include "effects/TContrastForm.h"
#include "effects/TCropForm.h"
#include "effects/TNewForm.h"
#include "effects/TResizeForm.h"
#include "image/ImageCommands.h"
#include "image/TJPEGForm.h"
#include "shapes/ImageMouse.h"
#include "shapes/ShapeCommands.h"
#include "shapes/ShapeFileCommands.h"
#include "support/FakeCommandContext.h"

#include <QAction>

#include <array>

// The command families of the picture and its shapes with their tool windows, wired to a fake
// of the main window instead of the main window itself. The menu items are plain actions.
struct FakeCommandSet {
    FakeCommandSet()
    {
        mouse.setCommands(shapes);
        auto& a = effectActions;
        effectItems = {&a[0],  &a[1],  &a[2],  &a[3],  &a[4],  &a[5],  &a[6],  &a[7],  &a[8],  &a[9],  &a[10], &a[11],
                       &a[12], &a[13], &a[14], &a[15], &a[16], &a[17], &a[18], &a[19], &a[20], &a[21], &a[22], &a[23]};
        effects.connectActions(effectItems);
        photoItems = {&photoActions[0], &photoActions[1], &photoActions[2]};
        photo.connectActions(photoItems);
    }

    Document& doc() { return fake.doc; }
    // Marks everything saved, with no report left over.
    void saved()
    {
        doc().pictureSaved();
        doc().shapesSaved();
        fake.takeReports();
    }

    FakeCommandContext fake;
    TContrastForm contrastForm{fake, nullptr};
    TColorForm colorForm{fake, nullptr};
    TCropForm cropForm{fake, fake, fake, nullptr};
    TResizeForm resizeForm;
    ImageMouse mouse{fake, fake, fake};
    ShapeCommands shapes{fake, fake, fake, fake, mouse};
    ShapeFileCommands shapeFiles{fake, fake};
    EffectCommands effects{fake, contrastForm, colorForm};
    PhotoCommands photo{fake, fake, cropForm, resizeForm};
    TNewForm newForm{fake.dialogs, fake.programState.NewImage};
    TJPEGForm jpegForm;
    ImageCommands images{fake, shapeFiles, newForm, jpegForm};
    std::array<QAction, 24> effectActions;
    EffectCommands::Actions effectItems{};
    std::array<QAction, 3> photoActions;
    PhotoCommands::Actions photoItems{};
};
