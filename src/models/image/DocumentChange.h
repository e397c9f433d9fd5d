#pragma once

#include <QFlags>

// What an operation on the document changed. One report may carry several; whoever shows the
// document redraws and re-enables its commands once per report.
enum class DocumentChange : unsigned {
    // A new picture took the place of the old one: no step of the history reaches it.
    PictureReplaced = 1u << 0,
    // Pixels changed in place; the size stayed.
    Raster = 1u << 1,
    // The raster took another size (turned, resized): the view keeps its scale.
    Resized = 1u << 2,
    // The raster was cut to a part of itself: the view starts again as for a new picture.
    Cropped = 1u << 3,
    Shapes = 1u << 4,
    // Only which shapes are selected or current, or how the crop frame is drawn.
    Selection = 1u << 5,
    // The crop or red-eye frame moved or took another size.
    CropFrame = 1u << 6,
    // A file of the document was written, renamed or lost: the picture stays as it is.
    File = 1u << 7,
    // The history or a settings file brought back an earlier state of the shapes.
    Restored = 1u << 8,
    // A preview over the picture on screen changed; the raster did not.
    Preview = 1u << 9,
    // The whole picture took its reduced stand-in's place (same geometry, nothing marked), or the
    // stand-in stays and the note says why.
    Completed = 1u << 10,
    // The next frame of the picture's animation took the raster's place: not an edit.
    Frame = 1u << 11,
};
Q_DECLARE_FLAGS(DocumentChanges, DocumentChange)
Q_DECLARE_OPERATORS_FOR_FLAGS(DocumentChanges)
