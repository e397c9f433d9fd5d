#pragma once

#include <QIODevice>

// A read-only window on count bytes of another device, from where that device stands: a
// record embedded in a file can be handed to a reader of its own format, which sees the
// record's bytes as a whole device and can neither read nor seek past them.
class DeviceSlice : public QIODevice {
public:
    DeviceSlice(QIODevice& base, qint64 count);

    bool isSequential() const override { return false; }
    qint64 size() const override { return m_count; }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 maxSize) override;

private:
    QIODevice& m_base;
    qint64 m_start;
    qint64 m_count;
};
