#pragma once

#include <QAbstractScrollArea>
#include <QHash>
#include <QImage>
#include <QList>
#include <QUrl>

class FolderModel;
struct ThumbnailOptions;

// The thumbnail view (FileView): draws the folder model as captioned thumbnails laid out left
// to right, wrapping and scrolling vertically, the selection in the colours of the options.
// Pictures arrive later, one by one; clicks and keys go to the model's selection.
class ThumbnailView : public QAbstractScrollArea {
    Q_OBJECT

public:
    ThumbnailView(const ThumbnailOptions& options, FolderModel& folder, QWidget* parent = nullptr);

    QString title(int index) const;
    QImage picture(int index) const;
    bool hasPicture(int index) const;
    // A null picture: the file could not be read.
    void setPicture(const QString& file, const QImage& picture);
    // The selected files, as a drag to a file manager offers them.
    QList<QUrl> selectedUrls() const;

    void ensureVisible(int index);
    int indexAt(QPoint viewportPoint) const;
    QRect itemRect(int index) const;
    // Layout and colours changed.
    void optionsChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void listChanged();
    void fileRenamed(const QString& from, const QString& to);
    QSize cellSize() const;
    // From the top of one row of cells to the next.
    int rowPitch() const;
    int columns() const;
    void updateScrollRange();

    const ThumbnailOptions& options_;
    FolderModel& folder_;
    // The folder last drawn: another one starts at the top.
    QString shownFolder_;
    QHash<QString, QImage> pictures_;
    QPoint pressPosition_;
};
