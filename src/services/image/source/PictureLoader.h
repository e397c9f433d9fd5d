#pragma once

#include "cancel/CancelToken.h"
#include "image/source/LoadedPicture.h"

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QThreadPool>

#include <memory>

// Decodes whole pictures through the picture source on worker threads for the window thread.
// One request is answered at a time: a new request, or cancel(), stops the one before within a
// few rows and its answer never comes. Pictures asked for ahead (the neighbours of the shown
// one) are decoded in the background and kept within a memory budget, so a later request for
// one of them is answered without a decode. A kept picture whose file has changed since is
// decoded again.
class PictureLoader : public QObject {
    Q_OBJECT

public:
    explicit PictureLoader(QObject* parent = nullptr);
    ~PictureLoader() override;

    // Empty (the default): whole pictures; else every picture fitted into this box, as the
    // picture source makes them. A new box lets the kept pictures go.
    void setBox(QSize box);
    QSize box() const { return box_; }
    // With whole pictures asked for: a picture larger than this box is first answered by a copy
    // reduced to it (decoded reduced where the format allows: JPEG by DCT scaling, a RAW by its
    // preview), flagged by its `fullSize`, then by `completed` with the whole picture, decoded
    // after it. Empty (the default): whole pictures only.
    void setFirstLook(QSize box) { firstLook_ = box; }
    // Bytes that pictures decoded ahead may hold together.
    void setAheadBudget(qint64 bytes) { aheadBudget_ = bytes; }
    qint64 aheadBudget() const { return aheadBudget_; }

    // Asks for `file`; `loaded` answers with the returned ticket.
    quint64 request(const QString& file);
    // Stops the request being decoded; its answer never comes.
    void cancel();
    bool busy() const { return current_.ticket != 0; }
    // Decodes these files ahead, in order, as far as the budget allows; pictures kept for
    // other files are let go.
    void decodeAhead(const QStringList& files);
    // Files decoded ahead and kept.
    QStringList keptFiles() const;
    // Waits for the workers, then delivers what they queued (tests and the command line).
    void waitForDone();

signals:
    void loaded(quint64 ticket, const QString& file, const LoadedPicture& picture);
    // The whole picture after a reduced first look of the same ticket, or why it cannot be had.
    void completed(quint64 ticket, const QString& file, const LoadedPicture& picture);

private:
    struct Stamp {
        QDateTime modified;
        qint64 size = -1;
        bool operator==(const Stamp&) const = default;
    };
    struct Ahead {
        quint64 serial = 0;
        CancelToken cancel;
        Stamp stamp;
        std::shared_ptr<LoadedPicture> picture; // null while decoding
    };
    struct Current {
        quint64 ticket = 0;
        QString file;
        CancelToken cancel;
        // Answered by the decode ahead of the same file that is already running.
        bool waitsForAhead = false;
        // A reduced first look was delivered; the whole picture follows.
        bool firstLookShown = false;
    };

    static Stamp stampOf(const QString& file);
    void startRequestDecode();
    void startAheadDecode(const QString& file);
    void requestDecoded(quint64 ticket, const LoadedPicture& picture);
    void firstLookDecoded(quint64 ticket, const LoadedPicture& picture);
    void aheadDecoded(const QString& file, quint64 serial, const LoadedPicture& picture);
    qint64 keptBytes() const;

    // Separate pools, so a request never queues behind decodes ahead.
    QThreadPool requestPool_;
    QThreadPool aheadPool_;
    Current current_;
    QHash<QString, Ahead> ahead_;
    quint64 lastTicket_ = 0;
    quint64 lastSerial_ = 0;
    QSize box_;
    QSize firstLook_;
    qint64 aheadBudget_;
};
