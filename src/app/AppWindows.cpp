#include "app/AppWindows.h"

#include "app/TMainForm.h"
#include "effects/TNewForm.h"
#include "image/TJPEGForm.h"

AppWindows::AppWindows(UiHost& host)
{
    MainForm = std::make_unique<TMainForm>(host, *this);
    JPEGForm = std::make_unique<TJPEGForm>(MainForm.get());
    NewForm = std::make_unique<TNewForm>(host, MainForm.get());
}

AppWindows::~AppWindows() = default;
