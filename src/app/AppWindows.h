#pragma once

#include <memory>

class TColorForm;
class TContrastForm;
class TMainForm;
class TJPEGForm;
class TNewForm;
class THelpForm;
class TAboutForm;
class UiHost;

// Every window of the program, created once at start in the program's fixed order and kept
// until exit, so each keeps its last settings.
struct AppWindows {
    explicit AppWindows(UiHost& host);
    ~AppWindows();

    std::unique_ptr<TMainForm> MainForm;
    std::unique_ptr<TColorForm> ColorForm;
    std::unique_ptr<TContrastForm> ContrastForm;
    std::unique_ptr<TJPEGForm> JPEGForm;
    std::unique_ptr<THelpForm> HelpForm;
    std::unique_ptr<TNewForm> NewForm;
    std::unique_ptr<TAboutForm> AboutForm;
};
