#pragma once

#include "browser/ThumbSelectionModel.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

// The folder the browser shows: its pictures in the order of the listing patterns, the current
// picture and the selection. The thumbnail view draws it, the commands change it, and the
// navigation, the slide show and the GIF from the folder read it.
class FolderModel : public QObject {
    Q_OBJECT

public:
    enum class Step { Start, Previous, Next, End };

    explicit FolderModel(QObject* parent = nullptr);

    // Lists the folder's files that match `patterns`, with nothing selected and no current
    // picture. A path that is not a folder leaves the model without one.
    void open(const QString& folder, const QStringList& patterns);
    // Lists the same folder again (files came or went, or the patterns changed): a file still
    // listed keeps its selection, and the current picture stays current while it is listed.
    void refresh(const QStringList& patterns);

    // The folder as an absolute path; empty when there is none.
    const QString& folder() const { return folder_; }
    // Why the folder's files could not be listed, in the system's words; empty when they could.
    const QString& failure() const { return failure_; }
    // The file lies directly in the folder shown.
    bool isFolderOf(const QString& file) const;
    int count() const { return int(files_.size()); }
    const QStringList& files() const { return files_; }
    const QString& file(int index) const { return files_[index]; }
    // The first listed file with exactly this path, or -1.
    int indexOf(const QString& file) const;

    const ThumbSelectionModel& selection() const { return selection_; }
    // The current index (the last one chosen), -1 when none.
    int current() const { return selection_.Selected; }
    bool isSelected(int index) const { return selection_.ThumbSelection[index]; }
    int selectedCount() const { return selection_.selectedCount(); }
    // The one selected file's index, or -1 when none or several are selected.
    int singleSelection() const { return selection_.singleSelection(); }
    QStringList selectedFiles() const;

    // The modifiers of the last mouse press: Ctrl toggles, Shift extends from the anchor.
    void setModifiers(Qt::KeyboardModifiers modifiers);
    // The selection operation of a click or a key; with files listed it raises `picked`.
    void SetSelected(int number);
    // Start, Previous, Next or End as a plain click; false (and nothing chosen) when the step
    // leads nowhere.
    bool go(Step step);
    // The picture shown becomes the only selected file and the current one, without raising
    // `picked`; false, with nothing selected, when it is not listed.
    bool makeCurrent(const QString& file);
    void selectAll();
    void clearSelection();
    // Adds a file at the end, unselected; returns its index.
    int append(const QString& file);
    void removeAt(int index);
    void rename(int index, const QString& file);
    // Selects one more file and makes it the anchor (after a paste).
    void mark(int index);

signals:
    // Files were listed, added or removed.
    void listChanged();
    void fileRenamed(const QString& from, const QString& to);
    void selectionChanged();
    // A click, key or step chose: the single selection may be a picture to show.
    void picked();

private:
    void list(const QStringList& patterns);
    // Each file's position, so a file is found at once in a folder of thousands.
    void indexFiles();
    // Where a step leads from the current index; -1 when nowhere.
    int stepTarget(Step step) const;

    QString folder_;
    QString failure_;
    QStringList files_;
    QHash<QString, int> positions_;
    ThumbSelectionModel selection_;
};
