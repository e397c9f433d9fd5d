#pragma once

#include "slides/SlideShow.h"

#include <QObject>
#include <QTimer>

class DocumentContext;
class FolderModel;
class QAction;
class TScreenForm;
class TSlideForm;
class TSlideManForm;

// The Photo menu's "Slide Manager...", "Slide Show..." and "Full Screen...": the show's
// position, its timer, and the full-screen window's keys and close.
class SlideCommands : public QObject, private SlideScreen {
    Q_OBJECT

public:
    struct Actions {
        QAction *SlideManItem, *SlideShowItem, *FullScreenItem;
    };
    struct Windows {
        TScreenForm& screen;
        TSlideForm& slideForm;
        TSlideManForm& manager;
    };

    SlideCommands(DocumentContext& context, const FolderModel& folder, Windows windows);

    void connectActions(const Actions& actions);
    // The enabled state of the actions, from the slide list, the thumbnails and whether an
    // image is shown.
    void updateActions(bool imageShown);
    // A show can start: the slide list or the shown folder has a slide.
    bool hasSlides() const;

    SlideShow Show{*this};
    QTimer Timer;

public slots:
    void SlideManItemClick();
    void SlideShowItemClick();
    void FullScreenItemClick();
    void TimerTimer();

private:
    int slideCount(bool isList) const override;
    // The file of a slide; empty when there is none.
    QString slidePath(bool isList, int index) const;
    void ShowSlide(bool isList, int index) override;
    void FormKeyDown(int key);
    void FormClose();

    DocumentContext& context_;
    const FolderModel& folder_;
    Windows windows_;
    Actions actions_{};
};
