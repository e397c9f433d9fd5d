#pragma once

#include "records/RecordWriter.h"

#include <QBuffer>
#include <QByteArray>

#include <gtest/gtest.h>

// The bytes an object writes to a record stream.
template <typename Object>
QByteArray bytesOf(const Object& object)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    RecordWriter writer(buffer);
    EXPECT_TRUE(object.write(writer));
    return bytes;
}
