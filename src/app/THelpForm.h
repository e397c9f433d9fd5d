#pragma once

#include <QWidget>

class QPlainTextEdit;

// The floating tooltip window that says what to do next with a multi-step tool.
class THelpForm : public QWidget {
    Q_OBJECT

public:
    explicit THelpForm(QWidget* parent = nullptr);

    void ShowHelp(const QString& text);
    void HideHelp();
    QString text() const;

    // A carriage return ends a line; a trailing one adds no empty line.
    static QStringList splitHelpLines(const QString& text);

    QPlainTextEdit* HelpMemo;
};
