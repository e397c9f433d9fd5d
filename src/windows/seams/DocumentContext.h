#pragma once

class Document;
class UiHost;
class UndoHistory;
struct ProgramState;

// What every command and tool window may read and change: the document, its history, the
// program's state and the dialog host. An edit goes through the document's operations; the
// window that shows the document follows their reports.
class DocumentContext {
public:
    virtual ~DocumentContext() = default;

    virtual Document& document() = 0;
    virtual ProgramState& state() = 0;
    virtual UiHost& host() = 0;
    // Where every edit records its step, after making it and before reporting it.
    virtual UndoHistory& history() = 0;
    // Only what the commands may act on changed (the shape clipboard, the browser, a tool
    // window shown or hidden): the document stays.
    virtual void commandsChanged() = 0;
};
