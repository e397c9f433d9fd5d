/*
 * A dialog that plays, steps through, edits and saves an AnimatedGif. GifAnimator draws animation_
 * inside GIFPanel, and an event filter on the panel refits and recentres the animator whenever the
 * panel resizes. The frames live in a shared_ptr. A save started by saveInBackground holds a
 * second reference to them, and editableAnimation copies the frames before any edit while more
 * than one reference exists, so a running save keeps writing the frames it began with. saveJob_ is
 * non-zero while a save runs; together with the frame count it decides whether Save GIF is
 * enabled.
 */
#include "slides/TGIFForm.h"

#include "jobs/JobRunner.h"
#include "names/NativeNames.h"
#include "save/SaveStopScope.h"
#include "seams/UiHost.h"
#include "slides/GifAnimator.h"
#include "slides/ResizeAnim.h"
#include "slides/SlideShowOptions.h"
#include "text/MessageTable.h"

#include <QCheckBox>
#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

TGIFForm::TGIFForm(UiHost& host, JobRunner& jobs, QWidget* parent)
    : QDialog(parent)
    , host_(host)
    , jobs_(jobs)
{
    setWindowTitle(tr("GIF"));
    setSizeGripEnabled(true);
    GIFPanel = new QWidget(this);
    // Lets eventFilter see the panel's Resize events, so the player is refitted to each new panel
    // size.
    GIFPanel->installEventFilter(this);
    Animator = new GifAnimator(GIFPanel);
    // The initial animation_ is an empty AnimatedGif, so the animator is given a valid pointer
    // from the start.
    Animator->setAnimation(animation_.get());
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(GIFPanel, 1);
    layout->addWidget(buildButtonBar());
    connect(Animator, &GifAnimator::animationEnded, this, &TGIFForm::showPlayCaption);
    // Wide enough at first for the whole button bar.
    const QMargins margins = layout->contentsMargins();
    // The button bar's natural width plus the layout margins, but at least 560 px wide and 460 px
    // tall.
    resize(std::max(560, ButtonBar->widget()->sizeHint().width() + margins.left() + margins.right()), 460);
    enableButtons();
}

QWidget* TGIFForm::buildButtonBar()
{
    auto* bar = new QWidget;
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    PlayButton = new QPushButton(msg(Msg::Play));
    StartButton = new QPushButton(tr("Start"));
    PreviousButton = new QPushButton(tr("Previous"));
    NextButton = new QPushButton(tr("Next"));
    EndButton = new QPushButton(tr("End"));
    SaveGIFButton = new QPushButton(tr("Save GIF"));
    IntervalLabel = new QLabel(tr("Interval"));
    IntervalSpin = new QSpinBox;
    IntervalSpin->setRange(SlideShowOptions::MinInterval, SlideShowOptions::MaxInterval);
    IntervalSpin->setValue(SlideShowOptions().Interval);
    SecondLabel = new QLabel(tr("Seconds"));
    LoopCheck = new QCheckBox(tr("Loop"));
    LoopCheck->setChecked(true);
    for (QWidget* w :
         std::initializer_list<QWidget*>{PlayButton, StartButton, PreviousButton, NextButton, EndButton, SaveGIFButton,
                                         IntervalLabel, IntervalSpin, SecondLabel, LoopCheck})
        row->addWidget(w);
    row->addStretch(1);
    const std::pair<QPushButton*, void (TGIFForm::*)()> clicks[] = {
        {PlayButton, &TGIFForm::PlayButtonClick},         {StartButton, &TGIFForm::StartButtonClick},
        {PreviousButton, &TGIFForm::PreviousButtonClick}, {NextButton, &TGIFForm::NextButtonClick},
        {EndButton, &TGIFForm::EndButtonClick},           {SaveGIFButton, &TGIFForm::SaveGIFButtonClick},
    };
    for (const auto& [button, slot] : clicks) {
        // Without autoDefault, pressing Enter in the dialog, e.g. in the spin box, does not click
        // one of these buttons as the default.
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, slot);
    }
    connect(IntervalSpin, &QSpinBox::valueChanged, this, &TGIFForm::IntervalSpinChange);
    connect(LoopCheck, &QCheckBox::toggled, this, &TGIFForm::LoopCheckClick);
    ButtonBar = new QScrollArea;
    ButtonBar->setWidget(bar);
    ButtonBar->setWidgetResizable(true);
    ButtonBar->setFrameShape(QFrame::NoFrame);
    ButtonBar->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The fixed height leaves room for the horizontal scroll bar, which appears when the dialog is
    // narrower than the buttons.
    ButtonBar->setFixedHeight(bar->sizeHint().height() + ButtonBar->horizontalScrollBar()->sizeHint().height());
    return ButtonBar;
}

void TGIFForm::loadAnimation(AnimatedGif animation, int interval)
{
    // The running save, if any, keeps its own reference to the previous frames.
    animation_ = std::make_shared<AnimatedGif>(std::move(animation));
    Animator->setAnimation(animation_.get());
    // valueChanged fires only if the value differs, and it then sets every frame's delay through
    // IntervalSpinChange; the same value keeps the delays as collected.
    IntervalSpin->setValue(interval);
    // setChecked emits toggled only if the box was unchecked, so the animator and Looping are set
    // directly to hold either way.
    LoopCheck->setChecked(true);
    Animator->setLoop(true);
    animation_->Looping = true;
    Animator->setFrameIndex(0);
    ResizeAnim();
    enableButtons();
}

int TGIFForm::runModal()
{
    return host_.execModal(*this);
}

void TGIFForm::ResizeAnim()
{
    // The player size comes from the largest frame and the panel; it is then centred, e.g. 300x200
    // in a 600x400 panel is placed at (150,100).
    const QSize player = ::ResizeAnim(animation_->largestFrameSize(), GIFPanel->size());
    Animator->setGeometry(
        QRect(QPoint((GIFPanel->width() - player.width()) / 2, (GIFPanel->height() - player.height()) / 2), player));
}

void TGIFForm::GIFPanelResize()
{
    ResizeAnim();
}

bool TGIFForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == GIFPanel && event->type() == QEvent::Resize)
        GIFPanelResize();
    return QDialog::eventFilter(watched, event);
}

void TGIFForm::PlayButtonClick()
{
    // The caption decides: Play starts the animation, Stop stops it.
    Animator->setAnimate(PlayButton->text() == msg(Msg::Play));
    showPlayCaption();
}

void TGIFForm::showPlayCaption()
{
    // Also runs on animationEnded, so the caption follows the animator's state when playback ends
    // by itself.
    PlayButton->setText(Animator->animate() ? msg(Msg::Stop) : msg(Msg::Play));
}

void TGIFForm::StartButtonClick()
{
    Animator->setFrameIndex(0);
}

void TGIFForm::PreviousButtonClick()
{
    if (Animator->frameIndex() > 0)
        Animator->setFrameIndex(Animator->frameIndex() - 1);
}

void TGIFForm::NextButtonClick()
{
    // On the last frame, or with no frames (count - 1 is -1), nothing moves.
    if (Animator->frameIndex() < animation_->count() - 1)
        Animator->setFrameIndex(Animator->frameIndex() + 1);
}

void TGIFForm::EndButtonClick()
{
    Animator->setFrameIndex(animation_->count() - 1);
}

void TGIFForm::IntervalSpinChange()
{
    // Every frame gets the same delay, converted from the spin box's seconds.
    editableAnimation().setDelays(AnimatedGif::delayForSeconds(IntervalSpin->value()));
}

void TGIFForm::LoopCheckClick()
{
    Animator->setLoop(LoopCheck->isChecked());
    editableAnimation().Looping = LoopCheck->isChecked();
}

void TGIFForm::SaveGIFButtonClick()
{
    FileDialogSpec request;
    request.filter = tr("GIF (*.gif)|*.gif|All Files (*.*)|*.*");
    request.defaultSuffix = QStringLiteral("gif");
    request.confirmOverwrite = true;
    request.folder = saveFolder_;
    const auto file = host_.saveFileName(request);
    if (!file)
        return;
    saveInBackground(*file);
}

void TGIFForm::saveInBackground(const QString& file)
{
    struct Outcome {
        bool written = false;
        QString reason;
    };
    auto outcome = std::make_shared<Outcome>();
    // The job owns a const reference to the frames, the file name and the outcome, so it never
    // reads the form; progress runs from 0 to the frame count as frames are written.
    auto work = [frames = std::shared_ptr<const AnimatedGif>(animation_), file, outcome](JobProgress& progress) {
        progress.setMaximum(frames->count());
        // Ties the job's stop token to the save for as long as the save runs.
        const SaveStopScope stop(progress.token());
        outcome->written =
            frames->save(file, &outcome->reason, [&progress](int written) { progress.setPosition(written); });
    };
    // Runs when the job ends, whether it finished, failed or was stopped.
    auto done = [this, file, outcome](const JobRunner::End& end) {
        saveJob_ = 0;
        enableButtons();
        // A stopped save shows no message; a failed one shows the message, a line break, then e.g.
        // "C:\a.gif: reason".
        if (!end.stopped && !outcome->written)
            host_.message(msg(Msg::UnableToSaveImage) + QLatin1Char('\r') + file + QStringLiteral(": ")
                          + outcome->reason);
    };
    saveJob_ = jobs_.start(tr("Saving %1").arg(readableFileName(QFileInfo(file).fileName())), std::move(work),
                           std::move(done));
    // saveJob_ is now set, so Save GIF is disabled until done clears it.
    enableButtons();
}

AnimatedGif& TGIFForm::editableAnimation()
{
    // A second reference means a save still holds these frames; the copy is edited instead, and
    // the animator keeps showing the same frame index.
    if (animation_.use_count() > 1) {
        const int frame = Animator->frameIndex();
        animation_ = std::make_shared<AnimatedGif>(*animation_);
        Animator->setAnimation(animation_.get());
        Animator->setFrameIndex(frame);
    }
    return *animation_;
}

void TGIFForm::enableButtons()
{
    SaveGIFButton->setEnabled(!animation_->isEmpty() && !saving());
}
