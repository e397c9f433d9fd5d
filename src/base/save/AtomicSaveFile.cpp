#include "save/AtomicSaveFile.h"

#include "names/NativeNames.h"
#include "save/SaveStopScope.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <atomic>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray freshStandInName()
{
    static std::atomic<unsigned> counter{0};
    return ".vistrel-save-" + QByteArray::number(QCoreApplication::applicationPid()) + '-'
        + QByteArray::number(counter.fetch_add(1)) + ".part";
}

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace

AtomicSaveFile::AtomicSaveFile(const QString& target)
    : QSaveFile(target)
{
    if (!hasUndecodableBytes(target))
        return;
    const QFileInfo info(target);
    m_folder = ::open(encodeFileName(info.path()).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    m_targetName = encodeFileName(info.fileName());
    m_standIn = freshStandInName();
    // Without the folder the stand-in's path names nothing, and opening fails with Qt's reason.
    setFileName(QStringLiteral("/proc/self/fd/%1/").arg(m_folder) + QString::fromLatin1(m_standIn));
}

AtomicSaveFile::~AtomicSaveFile()
{
    if (m_folder >= 0)
        ::close(m_folder);
}

qint64 AtomicSaveFile::writeData(const char* data, qint64 size)
{
    if (SaveStopScope::stopRequested()) {
        setErrorString(QStringLiteral("The save was stopped"));
        return -1;
    }
    return QSaveFile::writeData(data, size);
}

bool AtomicSaveFile::moveStandInToTarget(QString* reason)
{
    if (m_targetName.isEmpty())
        return true;
    struct stat old {};
    if (::fstatat(m_folder, m_targetName.constData(), &old, 0) == 0)
        ::fchmodat(m_folder, m_standIn.constData(), old.st_mode & 07777, 0);
    if (::renameat(m_folder, m_standIn.constData(), m_folder, m_targetName.constData()) == 0)
        return true;
    // errno is saved first because unlinkat() below may overwrite it.
    const int error = errno;
    ::unlinkat(m_folder, m_standIn.constData(), 0);
    if (reason)
        *reason = systemReason(error);
    return false;
}
