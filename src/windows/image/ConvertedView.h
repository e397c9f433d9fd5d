#pragma once

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QRegion>

#include <functional>

// The picture at the screen's size converted from its profile to the screen's, kept from paint
// to paint for the part of the control in sight. A paint of an unchanged picture converts
// nothing; after a change only the rows whose composed pixels differ from the ones converted
// last are converted again, so a shape dragged over a photo costs the band it moves in, whatever
// changed the picture and whatever part of it was reported.
class ConvertedView {
public:
    // How the picture is shown: where in the control, at which device pixel ratio, and between
    // which profiles (empty: sRGB).
    struct Showing {
        QRect target;
        qreal ratio = 1.0;
        QByteArray pictureProfile;
        QByteArray displayProfile;
        bool operator==(const Showing& other) const;
    };

    // Paints the picture at the screen's size into `buffer`, within `rows`; the buffer's pixel
    // (0, 0) shows the control's point `origin`.
    using Compose = std::function<void(QImage& buffer, QPoint origin, QRect rows)>;

    // Brings `area` (control coordinates) of the converted picture up to date and returns the
    // converted part of `covered`, which holds `area`; it is drawn at coveredRect().topLeft().
    // A new `pictureKey` says that the picture may have changed anywhere.
    const QImage& update(const Compose& compose, qint64 pictureKey, const Showing& showing, QRect covered, QRect area);
    QRect coveredRect() const { return covered_; }
    // Frees the buffers: the picture is shown as it is.
    void clear();

private:
    void startAgain(const Showing& showing, QRect covered);
    void moveTo(QRect covered);
    QRect deviceRect(QRect area) const;
    void compose(const Compose& paint, QRect rows);
    void convertChangedRows(QRect rows);
    void convertRun(QRect run);

    Showing showing_;
    QRect covered_;
    qint64 pictureKey_ = 0;
    // In device pixels of the buffers: where `scaled_` is the current picture's, and where
    // `shown_` is the conversion of `scaled_` (it may hold an earlier picture there).
    QRegion current_;
    QRegion converted_;
    QImage scaled_;  // the picture at the screen's size, before conversion
    QImage shown_;   // `scaled_` converted
    QImage scratch_; // the picture composed anew, compared with `scaled_`
};
