#pragma once

#include <QDBusVirtualObject>
#include <QString>
#include <QStringList>

// The running program's one entry on the session bus: "OpenFiles" with a list of absolute file
// names as the system's bytes ("aay": a name need not be UTF-8). Every other call is refused, and
// so is a call from another user. The names are handed on as the command line's would be.
class HandOverService : public QDBusVirtualObject {
    Q_OBJECT

public:
    static constexpr const char* Method = "OpenFiles";
    static constexpr const char* Signature = "aay";

    explicit HandOverService(QString interfaceName, QObject* parent = nullptr);

    QString introspect(const QString& path) const override;
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;

signals:
    // Sent after the caller has its answer, so a question the opening asks never keeps it waiting.
    void filesHandedOver(const QStringList& paths);

private:
    bool isOpenFiles(const QDBusMessage& message) const;
    static bool fromSameUser(const QDBusMessage& message, const QDBusConnection& connection);

    QString interfaceName_;
};
