#pragma once

#include "seams/DocumentContext.h"
#include "seams/HintWindow.h"
#include "seams/ImageControl.h"
#include "seams/ToolModes.h"

class JobRunner;

// All the main window offers the command classes, for the families that use most of it. A
// family that needs less takes only the small interfaces it uses.
class CommandContext : public DocumentContext, public ImageControl, public HintWindow, public ToolModes {
public:
    // Long work: each job gets its own row of the progress panel and its own Stop.
    virtual JobRunner& jobs() = 0;
};
