#pragma once

#include "browser/FolderModel.h"
#include "main/ToolWindows.h"
#include "state/ProgramState.h"

#include <memory>

class TMainForm;
class ToolWindowPlacement;
class UiHost;

// The program's state and every window, created once at start in the program's fixed order
// and kept until exit, so each keeps its last settings.
struct AppWindows : ToolWindows {
    explicit AppWindows(UiHost& host);
    ~AppWindows();
    AppWindows(const AppWindows&) = delete;
    AppWindows& operator=(const AppWindows&) = delete;

    ProgramState State;
    FolderModel Folder;
    std::unique_ptr<TMainForm> MainForm;
    ToolWindowPlacement* Placement = nullptr;
};
