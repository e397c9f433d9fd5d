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

    int width() const { return fWidth; }
    int height() const { return fHeight; }
    const TPCXImageHeader& header() const { return fPCXHeader; }
    const TPCXPalette& palette() const { return fPCXPalette; }
    bool hasPalette() const { return fHasPalette; }
    quint8 pixelFormat() const { return fPixelFormat; }
    quint32 colorDepth() const { return fColorDepth; }
    QByteArrayView data() const { return QByteArrayView(fPCXData).first(fCurrentPos); }

    // Writing, in this order: the header, the encoded data in as many parts as wanted (each
    // part reserved, filled and sized, then written), and the palette record of one-plane files.
    void setHeader(const TPCXImageHeader& header);
    void setPalette(const TPCXPalette& palette) { fPCXPalette = palette; }
    bool writeHeader(QIODevice& device) const;
    // nullptr when the memory cannot be had.
    uchar* reserveData(qsizetype bytes);
    void setDataSize(qsizetype bytes) { fCurrentPos = bytes; }
    bool writeData(QIODevice& device) const;
    bool writePaletteRecord(QIODevice& device);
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
