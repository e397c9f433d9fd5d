#pragma once

#include <QHash>
#include <QObject>
#include <QPoint>

class QScreen;
class QWidget;

// Keeps the program's secondary windows on the screens: each opens where it was last left (a
// dialog would otherwise be centred again), and whenever it is shown, placed by the program,
// grown to new content or the screens change, it is moved as little as needed to lie whole on
// one screen.
class ToolWindowPlacement : public QObject {
    Q_OBJECT

public:
    // `mainWindow` lends its frame to windows whose own frame is not known yet.
    explicit ToolWindowPlacement(QWidget& mainWindow);

    void manage(QWidget& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watchScreen(QScreen* screen);
    void fitVisibleWindows();
    void fit(QWidget& window);

    QWidget& main_;
    QList<QWidget*> windows_;
    QHash<QWidget*, QPoint> places_;
    bool fitting_ = false;
};
