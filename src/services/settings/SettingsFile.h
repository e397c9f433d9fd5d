#pragma once

#include <QString>

class Document;
class RecordReader;
class RecordWriter;
struct ProgramState;

// The settings file: the sections of the program's state written one after the other, with no
// header. Reading assigns each value as it is read; the windows follow at the steps below.
enum class SettingsStep {
    TooltipVisible,  // A1
    SlideShow,       // A2, A3
    SlideList,       // A4 to A8
    NewImage,        // B
    InitProperties,  // C
    MainWindow,      // D
    Tooltip,         // E
    Thumbnails,      // F
    FolderTree,      // G
    ImageKind,       // H1 to H3
    Picture,         // I1
    ModifiedFlags,   // I2, I3
    View,            // I4, I5
    Shapes,          // I6 to I8
    CropWindow,      // I9, I10: a frame is to be opened, before its record is read
    CropFrame,       // I11
    ImageShown,      // the end of the image block
    Drawing,         // J
    Folder,          // K
    ColorManagement, // L, after the fixed layout: files written before it end at K
    End,             // every field was read; bytes may still follow
};

// Brings the windows in step with what was read. Called after each step whose reading began,
// also when it failed part way, so what was read is shown; after a failed read the last step
// reported is the one that failed, or End when bytes follow the last field.
class SettingsApplier {
public:
    virtual ~SettingsApplier() = default;
    virtual void apply(SettingsStep step) = 0;
};

// The targets of a read or the sources of a write.
struct SettingsTargets {
    ProgramState& State;
    Document& Doc;
};

// True only when every field was read and nothing follows the last one. A malformed or short
// file stops at the first bad field; what was read before stays.
bool readSettings(RecordReader& QFileStream, SettingsTargets targets, SettingsApplier* applier = nullptr);
bool writeSettings(RecordWriter& QFileStream, const ProgramState& State, const Document& Doc);

// A missing or unreadable file changes nothing and returns false.
bool LoadSettings(const QString& FileName, SettingsTargets targets, SettingsApplier* applier = nullptr);
// Replaces the file only when everything was written, so a failed save keeps the old file whole.
// On failure `reason`, when given, holds the system's report.
bool SaveSettings(const QString& FileName, const ProgramState& State, const Document& Doc, QString* reason = nullptr);
