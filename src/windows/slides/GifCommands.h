#pragma once

#include "slides/FrameCollector.h"

#include <QObject>

class CommandContext;
class FolderModel;
class QAction;
class TGIFForm;

// "Save Slides As GIF...": collects the frames from the slide list, or from the thumbnails from
// the selected one on, in a row of the progress panel with its own Stop, then opens the GIF window.
class GifCommands : public QObject {
    Q_OBJECT

public:
    struct Actions {
        QAction* SaveGIFItem;
    };

    GifCommands(CommandContext& context, const FolderModel& folder, TGIFForm& form);

    void connectActions(const Actions& actions);
    // There are slides to collect (listed, or thumbnails shown) and no collection runs.
    bool SaveGIFItemEnable() const;
    FrameCollector& collector() { return collector_; }

public slots:
    void SaveGIFItemClick();

private:
    void collectionFinished();

    CommandContext& context_;
    const FolderModel& folder_;
    TGIFForm& form_;
    FrameCollector collector_;
    quint64 job_ = 0;
};
