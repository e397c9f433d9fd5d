#pragma once

#include "image/pcx/TPCXImageHeader.h"
#include "image/pcx/TPCXPalette.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

class QIODevice;

// A PCX file as stored: header, run-length-encoded data and, for one-plane files, the palette.
class TPCXFile {
public:
    // Reading checks the header and the palette record; the data are decoded by TPCXImage.
    bool loadFromFile(const QString& path, QString* error = nullptr);
    bool loadFromStream(QIODevice& device, QString* error = nullptr);
    bool loadFromData(QByteArray bytes, QString* error = nullptr);

    bool saveToFile(const QString& path, QString* error = nullptr);
    bool saveToStream(QIODevice& device, QString* error = nullptr);

    int width() const { return fWidth; }
    int height() const { return fHeight; }
    const TPCXImageHeader& header() const { return fPCXHeader; }
    const TPCXPalette& palette() const { return fPCXPalette; }
    bool hasPalette() const { return fHasPalette; }
    quint8 pixelFormat() const { return fPixelFormat; }
    quint32 colorDepth() const { return fColorDepth; }
    QByteArrayView data() const { return QByteArrayView(fPCXData).first(fCurrentPos); }

    // Writing: set the header (and palette), reserve room, encode into it, then set the size.
    // reserveData gives nullptr when the memory cannot be had.
    void setHeader(const TPCXImageHeader& header);
    void setPalette(const TPCXPalette& palette) { fPCXPalette = palette; }
    uchar* reserveData(qsizetype bytes);
    void setDataSize(qsizetype bytes) { fCurrentPos = bytes; }
    void releaseData();

private:
    int fHeight = 0;
    int fWidth = 0;
    TPCXImageHeader fPCXHeader;
    QByteArray fPCXData;
    TPCXPalette fPCXPalette;
    quint32 fColorDepth = 0;
    quint8 fPixelFormat = 0;
    qsizetype fCurrentPos = 0;
    bool fHasPalette = false;
};
