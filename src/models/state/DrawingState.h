#pragma once

class RecordReader;
class RecordWriter;

// The mouse's tool and drag as flags, the selection counts and the last mouse position: what
// the settings file keeps of the drawing in progress.
struct DrawingState {
    bool IsPoly = false;
    bool IsFill = false;
    bool IsPencil = false;
    bool IsLasso = false;
    bool IsBezier = false;
    int QFocusedCount = 0;
    int QShapeIndex = -1;
    int CurPoint = 0;
    int OldX = 0;
    int OldY = 0;

    bool write(RecordWriter& QFileStream) const;
    bool read(RecordReader& QFileStream);
};
