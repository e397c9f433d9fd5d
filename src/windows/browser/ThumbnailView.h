#pragma once

#include "browser/ThumbSelectionModel.h"

#include <QAbstractScrollArea>
#include <QImage>
#include <QList>
#include <QUrl>

struct ThumbnailOptions;

// The thumbnail view (FileView): captioned thumbnails of one folder laid out left to right,
// wrapping and scrolling vertically. Pictures arrive later, one by one; the selection is the
// plain model `Selection`, drawn with the colours of the options.
class ThumbnailView : public QAbstractScrollArea {
    Q_OBJECT

public:
    ThumbnailView(const ThumbnailOptions& options, QWidget* parent = nullptr);

    ThumbSelectionModel Selection;

    // Lists the files (captions only); the selection starts empty.
    void setFiles(const QString& folder, const QStringList& files);
    const QString& folder() const { return folder_; }
    int count() const { return int(items_.size()); }
    const QString& fileName(int index) const { return items_[index].path; }
    QStringList fileNames() const;
    // The selected files, as a drag to a file manager offers them.
    QList<QUrl> selectedUrls() const;
    QString title(int index) const;
    const QImage& picture(int index) const { return items_[index].picture; }
    bool hasPicture(int index) const { return !items_[index].picture.isNull(); }
    // The first thumbnail of that exact file name, or -1.
    int FindFileIndex(const QString& fileName) const;

    void setPicture(int index, const QImage& picture);
    int append(const QString& file);
    void removeAt(int index);
    void setFileName(int index, const QString& file);

    // The selection operation: updates the model, redraws, scrolls and raises `changed`.
    void SetSelected(int number);
    void selectAll();
    void ensureVisible(int index);
    int indexAt(QPoint viewportPoint) const;
    QRect itemRect(int index) const;
    // Layout and colours changed.
    void optionsChanged();

signals:
    // FileViewChange.
    void changed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct Item {
        QString path;
        QImage picture;
    };
    QSize cellSize() const;
    int columns() const;
    void updateScrollRange();

    const ThumbnailOptions& options_;
    QString folder_;
    QList<Item> items_;
    QPoint pressPosition_;
};
