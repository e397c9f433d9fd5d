/*
 * Serves the single OpenFiles(aay) method on the session bus for a running program. handleMessage
 * turns away any other call and any caller whose user id differs from this process's. For an
 * accepted call it reads the byte names, keeps only absolute ones, replies at once, and emits
 * filesHandedOver later from the event loop. introspect describes that one method under the
 * interface name given at construction.
 */
#include "desktop/HandOverService.h"

#include "names/NativeNames.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDir>

#include <unistd.h>

#include <utility>

namespace {

// Arguments read from the bus arrive as a QDBusArgument that must be read out. Otherwise the list
// is taken as it already is.
QList<QByteArray> byteNames(const QVariant& argument)
{
    QList<QByteArray> names;
    if (argument.canConvert<QDBusArgument>())
        argument.value<QDBusArgument>() >> names;
    else
        names = argument.value<QList<QByteArray>>();
    return names;
}

// Only absolute names: a relative one would be taken from this program's folder, not the caller's.
QStringList absolutePaths(const QList<QByteArray>& names)
{
    QStringList paths;
    for (const QByteArray& name : names) {
        // Names are decoded from the system's bytes, so a name that is not UTF-8 still reaches the
        // program.
        const QString path = decodeFileName(name);
        if (QDir::isAbsolutePath(path))
            paths << path;
    }
    return paths;
}

} // namespace

HandOverService::HandOverService(QString interfaceName, QObject* parent)
    : QDBusVirtualObject(parent)
    , interfaceName_(std::move(interfaceName))
{
}

QString HandOverService::introspect(const QString&) const
{
    return QStringLiteral("<interface name=\"%1\"><method name=\"%2\"><arg name=\"paths\" type=\"%3\" "
                          "direction=\"in\"/></method></interface>")
        .arg(interfaceName_, QLatin1String(Method), QLatin1String(Signature));
}

bool HandOverService::handleMessage(const QDBusMessage& message, const QDBusConnection& connection)
{
    if (!isOpenFiles(message)) {
        // Returning true marks the message as handled; the caller gets the error reply instead.
        connection.send(message.createErrorReply(QDBusError::UnknownMethod, QStringLiteral("Only OpenFiles(aay)")));
        return true;
    }
    if (!fromSameUser(message, connection)) {
        connection.send(message.createErrorReply(QDBusError::AccessDenied, QStringLiteral("Another user")));
        return true;
    }
    // Relative names are dropped without a word, and the caller still gets a normal reply.
    const QStringList paths = absolutePaths(byteNames(message.arguments().value(0)));
    connection.send(message.createReply());
    // Queued, so the signal fires from the event loop after this call has returned. The paths are
    // captured by value for that reason.
    QMetaObject::invokeMethod(
        this, [this, paths] { emit filesHandedOver(paths); }, Qt::QueuedConnection);
    return true;
}

bool HandOverService::isOpenFiles(const QDBusMessage& message) const
{
    return message.type() == QDBusMessage::MethodCallMessage && message.member() == QLatin1String(Method)
        && message.signature() == QLatin1String(Signature)
        && (message.interface().isEmpty() || message.interface() == interfaceName_);
}

bool HandOverService::fromSameUser(const QDBusMessage& message, const QDBusConnection& connection)
{
    // Asks the bus for the user id behind the sender's name. If that query fails, the caller is
    // treated as another user.
    const QDBusReply<uint> caller = connection.interface()->serviceUid(message.service());
    return caller.isValid() && caller.value() == uint(::getuid());
}
