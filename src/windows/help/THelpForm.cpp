#include "help/THelpForm.h"

#include "state/TooltipState.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QVBoxLayout>

THelpForm::THelpForm(TooltipState& state, QWidget* parent)
    : QWidget(parent, Qt::Tool)
    , state_(state)
{
    setWindowTitle(tr("Tooltip"));
    HelpMemo = new QPlainTextEdit(this);
    HelpMemo->setReadOnly(true);
    HelpMemo->setBackgroundRole(QPalette::Button);
    HelpMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(HelpMemo);
    resize(state_.Geometry.size());
}

QStringList THelpForm::splitHelpLines(const QString& text)
{
    QStringList lines = text.split(QChar('\r'));
    if (lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

void THelpForm::ShowHelp(const QString& text)
{
    const QStringList lines = splitHelpLines(text);
    // The settings file keeps the text with the line breaks of the file's layout.
    state_.Text = lines.join(QStringLiteral("\r\n"));
    state_.Visible = true;
    HelpMemo->setPlainText(lines.join('\n'));
    HelpMemo->verticalScrollBar()->setValue(0);
    HelpMemo->moveCursor(QTextCursor::Start);
    show();
}

void THelpForm::HideHelp()
{
    state_.Visible = false;
    hide();
}

void THelpForm::applyState()
{
    // The place is the frame's, as the window manager keeps it, so the title bar stays on screen.
    resize(state_.Geometry.size());
    move(state_.Geometry.topLeft());
    QString text = state_.Text;
    HelpMemo->setPlainText(text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace('\r', '\n'));
    setVisible(state_.Visible);
}

void THelpForm::placeAt(QPoint place)
{
    move(place);
    // A hidden window hears of its move only when shown.
    state_.Geometry.moveTopLeft(place);
}

void THelpForm::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    state_.Geometry.moveTopLeft(pos());
}

void THelpForm::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    state_.Geometry.setSize(size());
}

void THelpForm::closeEvent(QCloseEvent* event)
{
    state_.Visible = false;
    QWidget::closeEvent(event);
}

QString THelpForm::text() const
{
    return HelpMemo->toPlainText();
}
