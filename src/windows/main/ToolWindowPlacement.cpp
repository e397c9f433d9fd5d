#include "main/ToolWindowPlacement.h"

#include "main/ScreenFit.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

ToolWindowPlacement::ToolWindowPlacement(QWidget& mainWindow)
    : QObject(&mainWindow)
    , main_(mainWindow)
{
    for (QScreen* screen : QGuiApplication::screens())
        watchScreen(screen);
    connect(qApp, &QGuiApplication::screenAdded, this, [this](QScreen* screen) {
        watchScreen(screen);
        fitVisibleWindows();
    });
    connect(qApp, &QGuiApplication::screenRemoved, this, &ToolWindowPlacement::fitVisibleWindows, Qt::QueuedConnection);
}

void ToolWindowPlacement::manage(QWidget& window)
{
    windows_.append(&window);
    window.installEventFilter(this);
}

void ToolWindowPlacement::watchScreen(QScreen* screen)
{
    connect(screen, &QScreen::availableGeometryChanged, this, &ToolWindowPlacement::fitVisibleWindows);
}

void ToolWindowPlacement::fitVisibleWindows()
{
    for (QWidget* window : std::as_const(windows_))
        if (window->isVisible())
            fit(*window);
}

bool ToolWindowPlacement::eventFilter(QObject* watched, QEvent* event)
{
    auto* window = static_cast<QWidget*>(watched);
    switch (event->type()) {
    case QEvent::Hide:
        places_.insert(window, window->pos());
        break;
    case QEvent::Show:
        // Before a dialog's own show handler, which centres any window not placed by the program.
        if (const auto place = places_.constFind(window); place != places_.constEnd())
            window->move(*place);
        fit(*window);
        break;
    case QEvent::Move:
    case QEvent::Resize:
        // Placed by the program, or grown to new content; never while the user drags the window.
        if (!event->spontaneous())
            fit(*window);
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void ToolWindowPlacement::fit(QWidget& window)
{
    if (fitting_)
        return;
    fitting_ = true;
    QSize frame = window.frameGeometry().size();
    // Not yet framed by the window manager: as large as the main window's frame makes it.
    if (frame == window.size())
        frame += main_.frameGeometry().size() - main_.size();
    QList<QRect> screens;
    for (const QScreen* screen : QGuiApplication::screens())
        screens.append(screen->availableGeometry());
    const QPoint place = fitOnScreens(QRect(window.pos(), frame), screens);
    if (place != window.pos())
        window.move(place);
    fitting_ = false;
}
