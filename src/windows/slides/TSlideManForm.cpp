/*
 * The Slide Manager dialog edits the shared SlideList: a folder, its entry names, a file name and
 * the IsModify flag. Every change goes through SlideListEdits. edits() reads the entries and the
 * list widget's selection, an edit reorders or removes them, and showList writes the result back
 * into the widget with its signals blocked. Opening a .sld file or loading the current folder
 * replaces the whole list through showNewList and listRestored, which select and preview the first
 * entry. AskSave guards these and closing. ButtonEnable sets each button from the current edits,
 * the modified flag and the folder's file count.
 */
#include "slides/TSlideManForm.h"

#include "browser/FolderModel.h"
#include "names/NativeNames.h"
#include "seams/UiHost.h"
#include "slides/FittedImage.h"
#include "slides/SlideList.h"
#include "slides/SlideListFile.h"
#include "slides/SlidePaths.h"
#include "text/MessageTable.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

QString TSlideManForm::filter()
{
    return tr("Slides (*.sld)|*.sld|All Files (*.*)|*.*");
}

TSlideManForm::TSlideManForm(UiHost& host, SlideList& slides, const FolderModel& folder, QWidget* parent)
    : QDialog(parent)
    , host_(host)
    , slides_(slides)
    , folder_(folder)
{
    buildLayout();
    connectButtons();
    // A null thumbnail, e.g. from an unreadable file, shows the blank white preview instead.
    connect(&previewLoader_, &ThumbnailLoader::thumbnailReady, this, [this](int, const QImage& picture) {
        if (picture.isNull())
            ClearImage();
        else
            Image->setPicture(picture);
    });
    ClearImage();
    ShowCaption();
    ButtonEnable();
}

void TSlideManForm::buildLayout()
{
    FolderEdit = new QLineEdit(this);
    FolderEdit->setReadOnly(true);
    LoadButton = new QPushButton(tr("Load from Current Folder"), this);
    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(new QLabel(tr("Folder"), this));
    folderRow->addWidget(FolderEdit, 1);
    folderRow->addWidget(LoadButton);

    List = new QListWidget(this);
    List->setSelectionMode(QAbstractItemView::ExtendedSelection);
    Image = new FittedImage(Qt::white, this);
    Image->setFixedSize(PreviewWidth, PreviewHeight);

    auto* buttons = new QVBoxLayout;
    OpenButton = new QPushButton(tr("Open"), this);
    SaveButton = new QPushButton(tr("Save"), this);
    SaveAsButton = new QPushButton(tr("Save As"), this);
    SortButton = new QPushButton(tr("Sort"), this);
    StartButton = new QPushButton(tr("Start"), this);
    UpButton = new QPushButton(tr("Up"), this);
    DownButton = new QPushButton(tr("Down"), this);
    EndButton = new QPushButton(tr("End"), this);
    DeleteButton = new QPushButton(tr("Delete"), this);
    for (QPushButton* b : {OpenButton, SaveButton, SaveAsButton, SortButton, StartButton, UpButton, DownButton,
                           EndButton, DeleteButton}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    buttons->addStretch();
    LoadButton->setAutoDefault(false);

    auto* middle = new QHBoxLayout;
    middle->addWidget(List, 1);
    middle->addWidget(Image, 0, Qt::AlignTop);
    middle->addLayout(buttons);

    CloseButton = new QPushButton(tr("Close"), this);
    auto* closeRow = new QHBoxLayout;
    closeRow->addStretch();
    closeRow->addWidget(CloseButton);
    closeRow->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(folderRow);
    layout->addLayout(middle, 1);
    layout->addLayout(closeRow);
    resize(760, 420);
}

void TSlideManForm::connectButtons()
{
    const std::pair<QPushButton*, void (TSlideManForm::*)()> clicks[] = {
        {OpenButton, &TSlideManForm::OpenButtonClick},     {SaveButton, &TSlideManForm::SaveButtonClick},
        {SaveAsButton, &TSlideManForm::SaveAsButtonClick}, {LoadButton, &TSlideManForm::LoadButtonClick},
        {SortButton, &TSlideManForm::SortButtonClick},     {StartButton, &TSlideManForm::StartButtonClick},
        {UpButton, &TSlideManForm::UpButtonClick},         {DownButton, &TSlideManForm::DownButtonClick},
        {EndButton, &TSlideManForm::EndButtonClick},       {DeleteButton, &TSlideManForm::DeleteButtonClick},
        {CloseButton, &TSlideManForm::CloseButtonClick},
    };
    for (const auto& [button, slot] : clicks)
        connect(button, &QPushButton::clicked, this, slot);
    connect(List, &QListWidget::itemSelectionChanged, this, &TSlideManForm::ListClick);
}

void TSlideManForm::runModal()
{
    ButtonEnable();
    // An empty list is filled from the current folder on opening when Load is allowed; this marks
    // it modified with no file name.
    if (slides_.isEmpty() && LoadButton->isEnabled())
        LoadButtonClick();
    List->setFocus();
    host_.execModal(*this);
}

void TSlideManForm::listRestored()
{
    FolderEdit->setText(slides_.Folder);
    SlideListEdits list;
    list.entries = slides_.Entries;
    // Only the first entry starts selected; an empty list has no selection and previews nothing
    // (-1).
    list.selected = QList<bool>(list.entries.size(), false);
    if (!list.selected.isEmpty())
        list.selected.first() = true;
    showList(list);
    preview(list.entries.isEmpty() ? -1 : 0);
    ShowCaption();
    ButtonEnable();
}

void TSlideManForm::ClearImage()
{
    // Cancelled first, so a thumbnail still on its way cannot replace the white picture.
    previewLoader_.cancel();
    QImage white(Image->size(), QImage::Format_RGB32);
    white.fill(Qt::white);
    Image->setPicture(white);
}

void TSlideManForm::ShowCaption()
{
    QString caption = msg(Msg::SlideManager);
    const QFileInfo file(slides_.FileName);
    // The file name is added only while the file exists, e.g. "<title> - [trip.sld]".
    if (!slides_.FileName.isEmpty() && file.isFile())
        caption += " - [" + file.fileName() + "]";
    setWindowTitle(caption);
}

void TSlideManForm::ButtonEnable()
{
    const SlideButtonStates states = ::ButtonEnable(edits(), slides_.IsModify, folder_.count());
    const std::pair<QPushButton*, bool> buttons[] = {
        {LoadButton, states.load}, {SaveButton, states.save},   {SaveAsButton, states.saveAs},
        {SortButton, states.sort}, {StartButton, states.start}, {UpButton, states.up},
        {DownButton, states.down}, {EndButton, states.end},     {DeleteButton, states.remove},
    };
    for (const auto& [button, enabled] : buttons)
        button->setEnabled(enabled);
}

bool TSlideManForm::SaveSlides()
{
    const SlideListResult result = SaveSlideFile(slides_.FileName, slides_.Folder, slides_.Entries);
    // A write failure names the file and the reason; other errors use the table's message. Either
    // way IsModify stays set.
    if (result.error == SlideListError::WriteFailed) {
        host_.message(tr("Unable to save slides to \"%1\": %2").arg(slides_.FileName, result.reason));
        return false;
    }
    if (!result.ok()) {
        host_.message(slideListMessage(result.error));
        return false;
    }
    slides_.IsModify = false;
    ButtonEnable();
    ShowCaption();
    return true;
}

bool TSlideManForm::AskSave()
{
    // True means the caller must stop: Cancel, or Yes whose save failed or was cancelled. False
    // means go on.
    if (!slides_.IsModify)
        return false;
    switch (
        host_.ask(msg(Msg::SaveSlidesQuestion), UiHost::Button::Yes | UiHost::Button::No | UiHost::Button::Cancel)) {
    case UiHost::Answer::Yes:
        // A save that did not happen would otherwise drop the changes the user chose to keep.
        SaveButtonClick();
        // Still modified means the save did not happen, so the caller stops.
        return slides_.IsModify;
    case UiHost::Answer::No:
        return false;
    default:
        // Cancel, or the question closed without an answer.
        return true;
    }
}

void TSlideManForm::OpenButtonClick()
{
    if (AskSave())
        return;
    FileDialogSpec request;
    request.filter = filter();
    request.mustExist = true;
    const std::optional<QString> file = host_.openFileName(request);
    if (!file)
        return;
    QString folder;
    QStringList entries;
    // On failure slides_ is left exactly as it was.
    const SlideListResult result = OpenSlideFile(*file, folder, entries);
    if (!result.ok()) {
        host_.message(slideListMessage(result.error));
        return;
    }
    // A list just opened matches its file, so it starts unmodified.
    slides_.IsModify = false;
    slides_.FileName = *file;
    showNewList(folder, entries);
}

bool TSlideManForm::askFileName()
{
    FileDialogSpec request;
    request.filter = filter();
    request.defaultSuffix = QStringLiteral("sld");
    request.confirmOverwrite = true;
    request.fileName = slides_.FileName;
    const std::optional<QString> file = host_.saveFileName(request);
    if (!file)
        return false;
    // The name is kept even if the save that follows fails.
    slides_.FileName = *file;
    return true;
}

void TSlideManForm::SaveButtonClick()
{
    // An existing file is saved in place without asking; otherwise a name is asked first.
    if (!slides_.FileName.isEmpty() && QFileInfo(slides_.FileName).isFile()) {
        SaveSlides();
        return;
    }
    if (askFileName())
        SaveSlides();
}

void TSlideManForm::SaveAsButtonClick()
{
    if (askFileName())
        SaveSlides();
}

void TSlideManForm::LoadButtonClick()
{
    if (AskSave())
        return;
    QStringList names;
    // The folder's files become the entries; on error the current list stays.
    const SlideListResult result = CollectFolderSlides(folder_.folder(), folder_.files(), names);
    if (!result.ok()) {
        host_.message(slideListMessage(result.error));
        return;
    }
    // The loaded list belongs to no file yet, so it is modified with no file name.
    slides_.IsModify = true;
    slides_.FileName.clear();
    showNewList(folder_.folder(), names);
}

void TSlideManForm::showNewList(const QString& folder, const QStringList& entries)
{
    slides_.Folder = folder;
    slides_.Entries = entries;
    listRestored();
}

void TSlideManForm::SortButtonClick()
{
    applyEdit(&SlideListEdits::Sort);
}

void TSlideManForm::StartButtonClick()
{
    applyEdit(&SlideListEdits::Start);
}

void TSlideManForm::UpButtonClick()
{
    applyEdit(&SlideListEdits::Up);
}

void TSlideManForm::DownButtonClick()
{
    applyEdit(&SlideListEdits::Down);
}

void TSlideManForm::EndButtonClick()
{
    applyEdit(&SlideListEdits::End);
}

void TSlideManForm::DeleteButtonClick()
{
    applyEdit(&SlideListEdits::Delete);
}

void TSlideManForm::CloseButtonClick()
{
    reject();
}

void TSlideManForm::reject()
{
    // Every close (Close, Escape, or the title bar, which QDialog turns into reject) asks about an
    // unsaved list first.
    if (AskSave())
        return;
    QDialog::reject();
}

void TSlideManForm::ListClick()
{
    // The preview follows the focused row; -1 when there is none.
    const int focused = List->currentRow();
    if (focused >= 0)
        preview(focused);
    ButtonEnable();
}

SlideListEdits TSlideManForm::edits() const
{
    SlideListEdits list;
    list.entries = slides_.Entries;
    for (int i = 0; i < List->count(); ++i)
        list.selected << List->item(i)->isSelected();
    // One flag per entry, padded with false or cut to the entries' count, whatever the widget
    // holds.
    list.selected.resize(list.entries.size(), false);
    return list;
}

void TSlideManForm::applyEdit(void (SlideListEdits::*edit)())
{
    SlideListEdits list = edits();
    (list.*edit)();
    slides_.Entries = list.entries;
    // Every edit marks the list modified, even a Sort that changes nothing.
    slides_.IsModify = true;
    showList(list);
    // No slide is left to show.
    if (list.entries.isEmpty())
        ClearImage();
    ButtonEnable();
}

void TSlideManForm::showList(const SlideListEdits& list)
{
    // itemSelectionChanged is silenced during the rebuild, so ListClick does not run once per
    // item; callers update the buttons themselves.
    const QSignalBlocker quiet(List);
    List->clear();
    List->addItems(list.entries);
    for (int i = 0; i < List->count(); ++i)
        List->item(i)->setSelected(list.selected[i]);
    const qsizetype first = list.selected.indexOf(true);
    // NoUpdate moves the focus to the first selected row without changing the selection.
    if (first >= 0)
        List->setCurrentRow(int(first), QItemSelectionModel::NoUpdate);
}

void TSlideManForm::preview(int index)
{
    // Index -1 gives an empty path, and so the white picture.
    const QString path = index >= 0 ? slideFilePath(slides_.Folder, slides_.Entries[index]) : QString();
    if (path.isEmpty() || pathKind(path) != PathKind::File) {
        ClearImage();
        return;
    }
    // The thumbnail arrives later through thumbnailReady, sized to the fixed preview box.
    previewLoader_.start({path}, QSize(PreviewWidth, PreviewHeight));
}
