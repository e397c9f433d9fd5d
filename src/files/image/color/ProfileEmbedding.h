#pragma once

#include <QByteArray>
#include <QString>

// `encoded`, a whole JPEG, PNG or WebP file just written, with `profile` embedded as that format
// carries it (JPEG: numbered APP2 chunks after the header segments; PNG: iCCP after IHDR; WebP:
// ICCP through libwebpmux), any profile it had replaced. Other extensions, a profile that is not
// for RGB pixels or a file that is not what its extension says come back unchanged. Never throws.
QByteArray withEmbeddedProfile(const QByteArray& encoded, const QString& extension, const QByteArray& profile);
