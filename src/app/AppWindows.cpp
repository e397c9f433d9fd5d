#include "app/AppWindows.h"

#include "app/TAboutForm.h"
#include "app/THelpForm.h"
#include "app/TMainForm.h"
#include "effects/TColorForm.h"
#include "effects/TContrastForm.h"
#include "effects/TNewForm.h"
#include "image/TJPEGForm.h"

AppWindows::AppWindows(UiHost& host)
{
    MainForm = std::make_unique<TMainForm>(host, *this);
    ColorForm = std::make_unique<TColorForm>(*MainForm);
    ContrastForm = std::make_unique<TContrastForm>(*MainForm);
    JPEGForm = std::make_unique<TJPEGForm>(MainForm.get());
    HelpForm = std::make_unique<THelpForm>(MainForm.get());
    NewForm = std::make_unique<TNewForm>(host, MainForm.get());
    AboutForm = std::make_unique<TAboutForm>(MainForm.get());
}

AppWindows::~AppWindows() = default;
