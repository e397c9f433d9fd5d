/*
 * Lists a folder's regular files and links to them, keeps those that match case-insensitive
 * wildcard patterns, and orders each pattern's group by a natural comparison that does not depend
 * on the locale. folderFileNames supplies the names. listFolderFiles matches them against each
 * pattern in turn, sorts the group through sortNatural, and uses a set so that a name taken by an
 * earlier pattern stays out of later groups. folderReadFailure reports on its own why the folder
 * cannot be opened.
 */
#include "browser/FileListing.h"

#include "names/NativeNames.h"

#include <QDir>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include <sys/stat.h>

namespace {

// Digit runs compare by value, the rest case-insensitively; the plain text breaks ties, so the
// order is total. Independent of the locale (collation without ICU ignores numeric mode).
int compareNatural(const QString& a, const QString& b)
{
    qsizetype i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        // Both sides sit at a digit run: measure each run and drop leading zeros, keeping one
        // digit so that "000" stays "0". The shorter run is then the smaller number. For "img2"
        // against "img10" the runs are "2" and "10", lengths 1 and 2, so the result is -1.
        if (a[i].isDigit() && b[j].isDigit()) {
            qsizetype ei = i, ej = j;
            while (ei < a.size() && a[ei].isDigit())
                ++ei;
            while (ej < b.size() && b[ej].isDigit())
                ++ej;
            QStringView da = QStringView(a).mid(i, ei - i), db = QStringView(b).mid(j, ej - j);
            while (da.size() > 1 && da.front() == u'0')
                da = da.mid(1);
            while (db.size() > 1 && db.front() == u'0')
                db = db.mid(1);
            if (da.size() != db.size())
                return da.size() < db.size() ? -1 : 1;
            // With equal lengths the digit text compares as the number does, so "19" comes before
            // "21".
            if (const int c = da.compare(db); c != 0)
                return c;
            i = ei;
            j = ej;
            continue;
        }
        const QChar ca = a[i].toCaseFolded(), cb = b[j].toCaseFolded();
        if (ca != cb)
            return ca < cb ? -1 : 1;
        ++i;
        ++j;
    }
    // One name ran out first and the shorter one comes first, e.g. "img" before "img1".
    if (i < a.size() || j < b.size())
        return i < a.size() ? 1 : -1;
    // Names equal under the rules above, like "007" and "7", are decided by the plain text, so
    // they still get a fixed order.
    return a.compare(b);
}

} // namespace

void sortNatural(QStringList& names)
{
    // The sort is stable, so identical names keep the order they came in.
    std::stable_sort(names.begin(), names.end(),
                     [](const QString& a, const QString& b) { return compareNatural(a, b) < 0; });
}

QString folderReadFailure(const QString& folder)
{
    std::error_code error;
    // Only opening the iterator matters; the error_code overload reports a failure in `error`
    // instead of throwing.
    std::filesystem::directory_iterator entries(encodeFileName(folder).toStdString(), error);
    return error ? QString::fromStdString(error.message()) : QString();
}

QStringList folderFileNames(const QString& folder)
{
    const QByteArray base = encodeFileName(folder) + '/';
    QStringList names;
    for (const QString& name : folderEntryNames(folder)) {
        // stat follows links, so a link counts by its target, and S_ISREG drops folders and other
        // non-regular entries.
        struct stat status {};
        // Files and links to files; broken links name nothing to show.
        if (::stat((base + encodeFileName(name)).constData(), &status) == 0 && S_ISREG(status.st_mode))
            names << name;
    }
    return names;
}

QStringList listFolderFiles(const QString& folder, const QStringList& patterns)
{
    const QDir dir(folder);
    const QStringList names = folderFileNames(folder);
    QStringList result;
    // This holds the names already placed by an earlier pattern; otherwise "*.jpg" and "*.JPG"
    // would both take the same file.
    QSet<QString> listed;
    for (const QString& pattern : patterns) {
        // wildcardToRegularExpression gives an anchored expression, so "*.jpg" must match the
        // whole name rather than merely appear in it.
        const QRegularExpression anchored(QRegularExpression::wildcardToRegularExpression(pattern),
                                          QRegularExpression::CaseInsensitiveOption);
        QStringList group;
        for (const QString& name : names)
            // The expression matches valid text only; the readable form has the same extension.
            if (!listed.contains(name) && anchored.match(readableFileName(name)).hasMatch())
                group << name;
        sortNatural(group);
        for (const QString& name : group) {
            listed.insert(name);
            result << dir.filePath(name);
        }
    }
    return result;
}
