#pragma once

// The modes a command ends before it changes what they work on.
class ToolModes {
public:
    virtual ~ToolModes() = default;

    // Ends a tool that collects points, before a command changes the current shape or the list.
    virtual void endShapeTool() = 0;
    // Closes the crop or red-eye window, before a command replaces what is shown.
    virtual void CloseCropForm() = 0;
};
