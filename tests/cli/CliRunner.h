#pragma once

// vistrel-cli prints its messages in the build's language (VISTREL_LANGUAGE): tests that compare
// them install LanguageTranslators(LanguageIndex()) first.

#include <QFile>
#include <QProcess>
#include <QStringList>

#include <string>

struct CliResult {
    int exitCode;
    QString out;
    QString err;

    std::string lastErrorLine() const { return err.trimmed().split(QLatin1Char('\n')).last().toStdString(); }
};

inline CliResult runCli(const QStringList& args)
{
    QProcess process;
    process.start(QStringLiteral(VISTREL_CLI), args);
    if (!process.waitForFinished(60000))
        return {-1, {}, {}};
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
}

// The system's reason for a missing file, in the installed language, as vistrel-cli reports it.
inline QString missingFileReason()
{
    QFile missing(QStringLiteral("/nonexistent/vistrel-missing-file"));
    missing.open(QIODevice::ReadOnly);
    return missing.errorString();
}
