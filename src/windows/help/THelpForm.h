#pragma once

#include <QWidget>

class QPlainTextEdit;
struct TooltipState;

// The floating tooltip window that says what to do next with a multi-step tool.
class THelpForm : public QWidget {
    Q_OBJECT

public:
    explicit THelpForm(TooltipState& state, QWidget* parent = nullptr);

    void ShowHelp(const QString& text);
    void HideHelp();
    QString text() const;
    // Shows the window as the state says: place, size, text and visibility.
    void applyState();
    // Puts the window's frame at `place` and keeps it in the state, shown or not.
    void placeAt(QPoint place);

    // A carriage return ends a line; a trailing one adds no empty line.
    static QStringList splitHelpLines(const QString& text);

    QPlainTextEdit* HelpMemo;

protected:
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    TooltipState& state_;
};
