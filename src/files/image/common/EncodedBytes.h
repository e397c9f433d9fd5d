#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

// The encoded bytes of a picture file, from the device's position to its end, for decoders that
// take a whole file in memory. More than `maxBytes` is refused before it is all read, and a
// failed read (a cancelled load arrives as one) fails with the device's reason.
bool readEncodedBytes(QIODevice& device, qint64 maxBytes, QByteArray& bytes, QString* reason);

// How many encoded bytes a decoder may be handed for a raster limit: a compressed file larger
// than the decoded picture allowed is refused before it is read.
qint64 encodedBytesLimit(qint64 maxRasterBytes);
