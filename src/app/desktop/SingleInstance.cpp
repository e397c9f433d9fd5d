/*
 * Decides whether this start runs on its own, becomes the holder of the program's bus name, or
 * hands its files to the holder and ends. start tries, in order: stay alone for --new-window or no
 * bus, claim the name, then hand over; a failed hand-over also means alone. claim registers a
 * HandOverService at the object path made from the service name, then takes the name, undoing both
 * if the name is taken. release gives both up again, but only if the name was held.
 */
#include "desktop/SingleInstance.h"

#include "desktop/HandOverService.h"
#include "names/NativeNames.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusReply>
#include <QFileInfo>

#include <utility>

namespace {

// A running program answers at once; one that does not is left alone rather than waited for.
constexpr int kHandOverTimeoutMs = 5000;

// DBUS_SESSION_BUS_ADDRESS comes first. Otherwise the runtime folder's "bus" socket is used, but
// only if it has the same owner as that folder; for example, /run/user/1000 gives
// "unix:path=/run/user/1000/bus". If neither applies, the address is empty.
QString sessionBusAddress()
{
    const QString address = qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS");
    if (!address.isEmpty())
        return address;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    const QString socket = runtime + QStringLiteral("/bus");
    if (!runtime.isEmpty() && QFileInfo(socket).exists() && QFileInfo(socket).ownerId() == QFileInfo(runtime).ownerId())
        return QStringLiteral("unix:path=") + socket;
    return {};
}

} // namespace

SingleInstance::SingleInstance(QDBusConnection bus, QString serviceName, QObject* parent)
    : QObject(parent)
    , bus_(std::move(bus))
    , serviceName_(std::move(serviceName))
{
    // Needed so QList<QByteArray> can be sent as "aay" by handOver and read back by the service.
    qDBusRegisterMetaType<QList<QByteArray>>();
}

QDBusConnection SingleInstance::sessionBus()
{
    // A later call with the same connection name returns the existing connection.
    return QDBusConnection::connectToBus(sessionBusAddress(), QStringLiteral("vistrel-session"));
}

SingleInstance::Role SingleInstance::start(bool newWindow, const QStringList& paths)
{
    if (newWindow || !bus_.isConnected())
        return Role::Alone;
    if (claim())
        return Role::First;
    return handOver(paths) ? Role::HandedOver : Role::Alone;
}

// Dots become slashes under a leading slash, so "a.b.c" becomes "/a/b/c".
QString SingleInstance::objectPath() const
{
    return QLatin1Char('/') + QString(serviceName_).replace(QLatin1Char('.'), QLatin1Char('/'));
}

bool SingleInstance::claim()
{
    // Listening before the name is taken, so a start right after it finds someone to answer.
    service_ = new HandOverService(serviceName_, this);
    connect(service_, &HandOverService::filesHandedOver, this, &SingleInstance::filesHandedOver);
    if (!bus_.registerVirtualObject(objectPath(), service_)) {
        delete std::exchange(service_, nullptr);
        return false;
    }
    // DontQueueService makes the request fail at once if another process holds the name, instead
    // of waiting in line for it.
    const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply = bus_.interface()->registerService(
        serviceName_, QDBusConnectionInterface::DontQueueService, QDBusConnectionInterface::DontAllowReplacement);
    holdsName_ = reply.isValid() && reply.value() == QDBusConnectionInterface::ServiceRegistered;
    // When the name is taken or the reply is invalid, the object is unregistered and the service
    // deleted, leaving nothing behind.
    if (!holdsName_) {
        bus_.unregisterObject(objectPath());
        delete std::exchange(service_, nullptr);
    }
    return holdsName_;
}

bool SingleInstance::handOver(const QStringList& paths)
{
    QList<QByteArray> names;
    for (const QString& path : paths)
        names << encodeFileName(path);
    QDBusMessage call = QDBusMessage::createMethodCall(serviceName_, objectPath(), serviceName_,
                                                       QLatin1String(HandOverService::Method));
    call << QVariant::fromValue(names);
    // Blocks for at most kHandOverTimeoutMs. An error reply, such as a refusal or a timeout,
    // counts as a failed hand-over.
    return bus_.call(call, QDBus::Block, kHandOverTimeoutMs).type() == QDBusMessage::ReplyMessage;
}

void SingleInstance::release()
{
    // Clears the flag first, so a second call does nothing.
    if (!std::exchange(holdsName_, false))
        return;
    bus_.interface()->unregisterService(serviceName_);
    bus_.unregisterObject(objectPath());
}
