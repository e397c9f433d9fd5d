#pragma once

#include <QString>

// Gives the reason of a failure to a caller that wants it; always false.
inline bool failWith(QString* reason, const QString& text)
{
    if (reason)
        *reason = text;
    return false;
}

inline bool failWith(QString* reason, const char* text)
{
    return failWith(reason, QString::fromLatin1(text));
}
