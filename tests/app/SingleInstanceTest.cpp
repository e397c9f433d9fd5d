/*
 * Tests the single-instance hand-over over D-Bus on a dbus-daemon started for each test. A
 * SingleInstance started first holds the name, and other connections on the same private bus call
 * its OpenFiles method the way a second start would. A QSignalSpy on filesHandedOver shows what
 * reached the first instance. callServing keeps an event loop running while it waits, so one
 * thread can both make a call and answer it. The last test starts the built program itself against
 * the private bus and checks the file names it hands over.
 */
#include "desktop/SingleInstance.h"
#include "desktop/HandOverService.h"
#include "names/NativeNames.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCallWatcher>
#include <QDir>
#include <QEventLoop>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include "support/QStringPrinter.h"

namespace {

// A test name, so a test never takes or meets the running program's own name.
const QString kName = QStringLiteral("org.example.VistrelTest");
const QString kPath = QStringLiteral("/org/example/VistrelTest");

// A session bus of the test's own, never the one the machine may have.
class PrivateBus {
public:
    PrivateBus()
    {
        // With --print-address=1 the daemon writes its bus address to standard output. The first
        // line read is that address. If the daemon cannot start, the address stays empty and SetUp
        // stops the test.
        daemon_.start(QStringLiteral("dbus-daemon"), {"--session", "--nofork", "--print-address=1"});
        if (daemon_.waitForStarted(10000) && daemon_.waitForReadyRead(10000))
            address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
    }
    // The connections are dropped before the daemon ends.
    ~PrivateBus()
    {
        // Connections are kept by name for the whole process: the next test's would be this bus's.
        for (const QString& name : names_)
            QDBusConnection::disconnectFromBus(name);
        daemon_.terminate();
        daemon_.waitForFinished(5000);
    }
    QString address() const { return address_; }
    // Each name is recorded so the destructor can drop the connection. Two tests calling
    // connect("first") would otherwise share one connection.
    QDBusConnection connect(const QString& name)
    {
        names_ << name;
        return QDBusConnection::connectToBus(address_, name);
    }

private:
    QProcess daemon_;
    QString address_;
    QStringList names_;
};

// Waits for the answer while this thread keeps serving the bus, as the running program does.
QDBusMessage callServing(const QDBusConnection& bus, const QDBusMessage& call)
{
    // The call is asynchronous with a 5000 ms timeout, so a missing answer ends as an error reply
    // instead of hanging the test.
    QDBusPendingCallWatcher watcher(bus.asyncCall(call, 5000));
    QEventLoop loop;
    QObject::connect(&watcher, &QDBusPendingCallWatcher::finished, &loop, &QEventLoop::quit);
    // If the reply has already come, finished was emitted before the loop could hear it, and exec
    // would never return.
    if (!watcher.isFinished())
        loop.exec();
    return watcher.reply();
}

QDBusMessage openFiles(const QString& signature)
{
    QDBusMessage call = QDBusMessage::createMethodCall(kName, kPath, kName, QStringLiteral("OpenFiles"));
    // "aay" sends names as byte arrays: one absolute, one relative, and one with a byte that is
    // not valid UTF-8. Any other signature sends a string list, which the refusal test expects the
    // first instance to reject.
    if (signature == "aay")
        call << QVariant::fromValue(QList<QByteArray>{"/pictures/a.jpg", "relative.jpg", "/pictures/caf\xe9.jpg"});
    else
        call << QStringList{"/pictures/a.jpg"};
    return call;
}

class SingleInstanceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // An empty address means no daemon is running for this test.
        ASSERT_FALSE(bus.address().isEmpty()) << "dbus-daemon (package dbus-daemon) starts the test's own bus";
        // Registered so QList<QByteArray> can be marshalled as "aay" in openFiles.
        qDBusRegisterMetaType<QList<QByteArray>>();
    }

    PrivateBus bus;
};

TEST_F(SingleInstanceTest, TheFirstStartHoldsTheNameAndTakesOnlyAbsoluteFileNames)
{
    SingleInstance first(bus.connect("first"), kName);
    ASSERT_EQ(first.start(false, {}), SingleInstance::Role::First);
    QSignalSpy handed(&first, &SingleInstance::filesHandedOver);

    const QDBusConnection caller = bus.connect("caller");
    const QDBusMessage reply = callServing(caller, openFiles("aay"));
    EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
    // The answer's loop may already have brought it.
    ASSERT_TRUE(handed.size() == 1 || handed.wait(5000));
    // A relative name would be taken from the wrong folder; a name that is not UTF-8 keeps its bytes.
    const QStringList paths = handed.first().first().toStringList();
    // Two of the three names sent remain, because the relative one is dropped.
    ASSERT_EQ(paths.size(), 2);
    EXPECT_EQ(paths[0], "/pictures/a.jpg");
    // encodeFileName turning the received name back into the exact bytes sent shows that the byte
    // which is not UTF-8 was not replaced.
    EXPECT_EQ(encodeFileName(paths[1]), QByteArray("/pictures/caf\xe9.jpg"));
}

TEST_F(SingleInstanceTest, EveryOtherCallIsRefused)
{
    SingleInstance first(bus.connect("first"), kName);
    ASSERT_EQ(first.start(false, {}), SingleInstance::Role::First);
    QSignalSpy handed(&first, &SingleInstance::filesHandedOver);
    const QDBusConnection caller = bus.connect("caller");

    // An unknown method, OpenFiles with a string list, and OpenFiles on another interface must
    // each get an error reply.
    QDBusMessage other = QDBusMessage::createMethodCall(kName, kPath, kName, QStringLiteral("Quit"));
    const QDBusMessage calls[] = {openFiles("as"), other,
                                  QDBusMessage::createMethodCall(kName, kPath, "org.example.Other", "OpenFiles")};
    for (const QDBusMessage& call : calls) {
        SCOPED_TRACE((call.member() + " " + call.interface()).toStdString());
        EXPECT_EQ(callServing(caller, call).type(), QDBusMessage::ErrorMessage);
    }
    // Gives any queued filesHandedOver a chance to arrive, so an empty spy means nothing was
    // delivered.
    QCoreApplication::processEvents();
    EXPECT_TRUE(handed.isEmpty());
}

TEST_F(SingleInstanceTest, NewWindowAndNoBusRunAloneAndAClosedProgramLetsTheNextOneHoldTheName)
{
    SingleInstance alone(bus.connect("alone"), kName);
    // Asking for a new window runs alone even though a bus is there.
    EXPECT_EQ(alone.start(true, {"/pictures/a.jpg"}), SingleInstance::Role::Alone);
    // As without a session's address: nothing to connect to.
    SingleInstance noBus(QDBusConnection::connectToBus(QString(), "nobus"), kName);
    EXPECT_EQ(noBus.start(false, {"/pictures/a.jpg"}), SingleInstance::Role::Alone);

    const QDBusConnection watcher = bus.connect("watcher");
    SingleInstance first(bus.connect("first"), kName);
    EXPECT_EQ(first.start(false, {}), SingleInstance::Role::First);
    EXPECT_TRUE(watcher.interface()->isServiceRegistered(kName));
    // After release the name is free at once, so a later start becomes First again.
    first.release();
    EXPECT_FALSE(watcher.interface()->isServiceRegistered(kName));
    SingleInstance next(bus.connect("next"), kName);
    EXPECT_EQ(next.start(false, {}), SingleInstance::Role::First);
}

// The program itself: a second start hands its files, resolved in its own folder, and ends at once.
TEST_F(SingleInstanceTest, ASecondProgramHandsItsFilesOverAndEnds)
{
    // The program's real name, because the started program looks for its own name on the bus it is
    // given.
    SingleInstance first(bus.connect("first"), QStringLiteral(VISTREL_APP_ID));
    ASSERT_EQ(first.start(false, {}), SingleInstance::Role::First);
    QSignalSpy handed(&first, &SingleInstance::filesHandedOver);

    QTemporaryDir folder;
    QProcess second;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DBUS_SESSION_BUS_ADDRESS", bus.address());
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    second.setProcessEnvironment(environment);
    second.setWorkingDirectory(folder.path());
    // "--" ends the options, so "-dash.png" is taken as a file. The relative names are expected
    // back resolved in the working folder set above.
    second.start(QStringLiteral(VISTREL_PROGRAM), {"photo.jpg", "--", "-dash.png", "/elsewhere/b.png"});
    QEventLoop loop;
    QObject::connect(&second, &QProcess::finished, &loop, &QEventLoop::quit);
    // If the second start never exits, this timer ends the loop after 30 s and the test fails
    // instead of hanging.
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    loop.exec();
    if (second.state() != QProcess::NotRunning) {
        second.kill();
        second.waitForFinished();
        FAIL() << "the second start kept running";
    }
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    ASSERT_TRUE(handed.size() == 1 || handed.wait(5000));
    // The expected names use the canonical form of the temporary folder.
    const QString here = QDir(folder.path()).canonicalPath();
    EXPECT_EQ(handed.first().first().toStringList(),
              QStringList({here + "/photo.jpg", here + "/-dash.png", "/elsewhere/b.png"}));
}

} // namespace
