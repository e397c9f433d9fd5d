#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QStringList>

class HandOverService;

// One running program per user session: the first start holds the program's name on the session
// bus, a later one hands its files to it and ends. Without a bus every start runs alone.
class SingleInstance : public QObject {
    Q_OBJECT

public:
    enum class Role {
        Alone,      // no bus, --new-window, or the running program did not answer
        First,      // holds the name: later starts hand their files here
        HandedOver, // the running program has the files: this start ends
    };

    // `serviceName` names the program on the bus (its application id).
    SingleInstance(QDBusConnection bus, QString serviceName, QObject* parent = nullptr);

    // The user's own session bus, from the address the session sets, or the runtime folder's
    // socket. Never starts a bus of its own: without one the connection is not connected.
    static QDBusConnection sessionBus();

    // Decides how this start goes; `paths` are its files, already absolute.
    Role start(bool newWindow, const QStringList& paths);
    // The program is closing: later starts run on their own instead of waiting for it.
    void release();

signals:
    // Another start's files (absolute); the window comes to the front and opens them.
    void filesHandedOver(const QStringList& paths);

private:
    bool claim();
    bool handOver(const QStringList& paths);
    QString objectPath() const;

    QDBusConnection bus_;
    QString serviceName_;
    HandOverService* service_ = nullptr;
    bool holdsName_ = false;
};
