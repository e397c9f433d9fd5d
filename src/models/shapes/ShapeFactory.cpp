/*
 * Maps a shape kind number to a new object of the matching shape class, built from the initial
 * properties and the image ratio. The caller owns the result.
 */
#include "shapes/ShapeFactory.h"

#include "shapes/TQArc.h"
#include "shapes/TQBezier.h"
#include "shapes/TQChord.h"
#include "shapes/TQEllipse.h"
#include "shapes/TQFill.h"
#include "shapes/TQLine.h"
#include "shapes/TQPencil.h"
#include "shapes/TQPicture.h"
#include "shapes/TQPie.h"
#include "shapes/TQPolygon.h"
#include "shapes/TQRectangle.h"
#include "shapes/TQText.h"

std::unique_ptr<TQShape> createShape(int Kind, const InitShapeProperties& Init, float ImageRatio)
{
    // Kind is a plain int, so any value without a case, negative values included, reaches default
    // and yields nullptr. The caller must check for it.
    switch (Kind) {
    case qsPencil:
        return std::make_unique<TQPencil>(Init, ImageRatio);
    case qsLine:
        return std::make_unique<TQLine>(Init, ImageRatio);
    case qsArc:
        return std::make_unique<TQArc>(Init, ImageRatio);
    case qsBezier:
        return std::make_unique<TQBezier>(Init, ImageRatio);
    case qsRectangle:
        return std::make_unique<TQRectangle>(Init, ImageRatio);
    case qsEllipse:
        return std::make_unique<TQEllipse>(Init, ImageRatio);
    case qsChord:
        return std::make_unique<TQChord>(Init, ImageRatio);
    case qsPie:
        return std::make_unique<TQPie>(Init, ImageRatio);
    case qsPolygon:
        return std::make_unique<TQPolygon>(Init, ImageRatio);
    case qsFill:
        return std::make_unique<TQFill>(Init, ImageRatio);
    case qsText:
        return std::make_unique<TQText>(Init, ImageRatio);
    case qsPicture:
        return std::make_unique<TQPicture>(Init, ImageRatio);
    default:
        return nullptr;
    }
}
