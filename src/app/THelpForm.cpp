/*
 * Holds one read-only plain-text box that fills a tool window. ShowHelp replaces the text, scrolls
 * back to the top and shows the window. HideHelp only hides it.
 */
#include "app/THelpForm.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QVBoxLayout>

THelpForm::THelpForm(QWidget* parent)
    : QWidget(parent, Qt::Tool)
{
    setWindowTitle(tr("Tooltip"));
    HelpMemo = new QPlainTextEdit(this);
    HelpMemo->setReadOnly(true);
    HelpMemo->setBackgroundRole(QPalette::Button);
    HelpMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(HelpMemo);
    resize(265, 97);
}

QStringList THelpForm::splitHelpLines(const QString& text)
{
    // Splitting "a\rb\r" gives "a", "b", "". The empty last part is dropped so no blank line is
    // added. split always returns at least one element, so last() has one to read.
    QStringList lines = text.split(QChar('\r'));
    if (lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

void THelpForm::ShowHelp(const QString& text)
{
    HelpMemo->setPlainText(splitHelpLines(text).join('\n'));
    HelpMemo->verticalScrollBar()->setValue(0);
    HelpMemo->moveCursor(QTextCursor::Start);
    show();
}

void THelpForm::HideHelp()
{
    hide();
}

QString THelpForm::text() const
{
    return HelpMemo->toPlainText();
}
