#pragma once

// Files whose names are bytes that are not UTF-8, made and read without Qt's name decoding.

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QTemporaryDir>

#include <algorithm>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// "Привет" in CP1251 and "café" in Latin-1, as old Windows archives hold them.
inline const QByteArray kCyrillicStem = "\xcf\xf0\xe8\xe2\xe5\xf2";
inline const QByteArray kLatinStem = "caf\xe9";

// Whether the file system took the name: some (with a UTF-8 only mount option) refuse such names.
inline bool writeRawNamedFile(const QByteArray& path, const QByteArray& contents)
{
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        return false;
    const bool written = ::write(fd, contents.constData(), size_t(contents.size())) == contents.size();
    return ::close(fd) == 0 && written;
}

inline QByteArray readRawNamedFile(const QByteArray& path)
{
    QByteArray contents;
    const int fd = ::open(path.constData(), O_RDONLY);
    if (fd < 0)
        return contents;
    char block[4096];
    for (ssize_t got; (got = ::read(fd, block, sizeof block)) > 0;)
        contents.append(block, got);
    ::close(fd);
    return contents;
}

// The folder's entry names as the system holds them, sorted, without "." and "..".
inline QList<QByteArray> rawFolderNames(const QByteArray& folder)
{
    QList<QByteArray> names;
    if (DIR* dir = ::opendir(folder.constData())) {
        while (const dirent* entry = ::readdir(dir)) {
            const QByteArray name(entry->d_name);
            if (name != "." && name != "..")
                names << name;
        }
        ::closedir(dir);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// A temporary folder that also removes the entries Qt cannot list (QTemporaryDir leaves them).
class RawNamedFolder {
public:
    RawNamedFolder()
        : m_path(QFile::encodeName(m_dir.path()))
    {
    }
    ~RawNamedFolder()
    {
        for (const QByteArray& name : rawFolderNames(m_path))
            ::unlink((m_path + '/' + name).constData());
    }
    RawNamedFolder(const RawNamedFolder&) = delete;
    RawNamedFolder& operator=(const RawNamedFolder&) = delete;

    const QByteArray& path() const { return m_path; }
    QByteArray filePath(const QByteArray& name) const { return m_path + '/' + name; }

private:
    QTemporaryDir m_dir;
    QByteArray m_path;
};
