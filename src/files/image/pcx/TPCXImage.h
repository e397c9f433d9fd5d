#pragma once

#include "image/pcx/TPCXFile.h"

#include <QImage>
#include <QList>
#include <QString>

#include <vector>

class QIODevice;

// Converts between a picture and a PCX file of one plane of 1 or 8 bits or three planes of 8 bits.
class TPCXImage {
public:
    // Reads a PCX file into an RGB32 image of the header's size; on failure image is left as it
    // was and error receives the reason.
    static bool readFile(const QString& path, QImage& image, QString* error = nullptr);
    // Writes any picture as three planes of 8 bits without a palette record.
    static bool write(const QImage& image, QIODevice& device);

    // Loading decodes the file into bitmap(), always as RGB32; on failure bitmap() is unchanged.
    bool loadFromFile(const QString& path, QString* error = nullptr);
    bool loadFromStream(QIODevice& device, QString* error = nullptr);
    bool loadFromData(QByteArray bytes, QString* error = nullptr);

    // Saving keeps the kind of the assigned picture: one bit (QImage::Format_Mono or MonoLSB)
    // and 256 colours (Format_Indexed8) are written with their palette, all others as true colour.
    bool saveToFile(const QString& path, QString* error = nullptr);
    bool saveToStream(QIODevice& device, QString* error = nullptr);

    void assign(const QImage& image) { fBitmap = image; }
    const QImage& bitmap() const { return fBitmap; }
    // Those of the last file read or written.
    int width() const { return fPCXFile.width(); }
    int height() const { return fPCXFile.height(); }

private:
    bool decode(QString* error);
    void takePalette();
    const uchar* decodePlaneLine(const uchar* src, const uchar* end, uchar* line) const;
    bool decodeRow(const uchar*& src, const uchar* end);
    void convertTrueColorRow();
    void convertPalettedRow();
    void convertOneBitRow();

    bool checkSavable(QString* error) const;
    QImage savedForm() const;
    uchar* encodeRow(const QImage& source, int y, uchar* out);
    void splitPlanes(const QRgb* row, const QRgb* nextRow, int width);
    TPCXImageHeader headerFor(quint8 bitsPerPixel, quint8 planes, int bytesPerLine) const;
    TPCXPalette paletteFromBitmap() const;

    QImage fBitmap;
    TPCXFile fPCXFile;
    // Plane lines of the row being converted, with room for a run that overruns the line.
    std::vector<uchar> fRLine;
    std::vector<uchar> fGLine;
    std::vector<uchar> fBLine;
    // The row being decoded.
    QRgb* fP = nullptr;
    // The colours of a one-plane file.
    QList<QRgb> fhPAL;
};
