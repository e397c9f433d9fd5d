#pragma once

#include "slides/FrameCollector.h"

#include <QObject>

class CommandContext;
class QAbstractButton;
class FolderModel;
class QAction;
class TGIFForm;

// "Save Slides As GIF...": collects the frames from the slide list, or from the thumbnails from
// the selected one on, with the progress panel and its Stop, then opens the GIF window.
class GifCommands : public QObject {
    Q_OBJECT

public:
    struct Actions {
        QAction* SaveGIFItem;
        QAbstractButton* StopButton;
    };

    GifCommands(CommandContext& context, const FolderModel& folder, TGIFForm& form);

    void connectActions(const Actions& actions);
    // There are slides to collect (listed, or thumbnails shown) and no collection runs.
    bool SaveGIFItemEnable() const;
    FrameCollector& collector() { return collector_; }

public slots:
    void SaveGIFItemClick();
    void StopButtonClick();

private:
    void collectionFinished();

    CommandContext& context_;
    const FolderModel& folder_;
    TGIFForm& form_;
    FrameCollector collector_;
};
