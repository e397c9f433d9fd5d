#pragma once

class FolderModel;
class TMainForm;
struct ProgramState;
struct ToolWindows;

// Creates the command classes of the main window once every window exists, hands them to the
// main window, and connects the menus, the popup menus and the image control to them.
void wireCommands(TMainForm& form, const ToolWindows& windows, ProgramState& state, FolderModel& folder);
