/*
 * Checks that the input dialog from makeInputDialog widens its line edit to the whole text, up to
 * most of the screen, and never grows past the screen's available width.
 */
#include "main/QtUiHost.h"

#include <QGuiApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QScreen>

#include <gtest/gtest.h>

// "Set Folder Path..." shows a whole long path; a very long one takes most of the screen.
TEST(QtUiHost, TheInputBoxFitsItsText)
{
    const QString longPath = "/home/someone/Pictures/2024/Holidays in the mountains/Day 3 - the lake and the village";
    const int screen = QGuiApplication::primaryScreen()->availableGeometry().width();
    const struct {
        QString text;
        int atLeast;
        int atMost;
    } cases[] = {
        {longPath, 0, screen},
        {QString(400, 'x'), screen * 3 / 4, screen},
    };
    for (const auto& c : cases) {
        const auto dialog = QtUiHost::makeInputDialog(nullptr, "Set Folder Path", "Folder Path", c.text);
        // Shown so that widths are laid out before they are measured.
        dialog->show();
        const auto* edit = dialog->findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->text(), c.text);
        const int textWidth = edit->fontMetrics().horizontalAdvance(c.text);
        // With atLeast 0 the edit must fit the whole text; otherwise the bound is the smaller of
        // the two, so 400 'x's only need three quarters of the screen.
        EXPECT_GE(edit->width(), std::min(textWidth, c.atLeast ? c.atLeast : textWidth)) << c.text.size();
        // The frame width includes the window decorations, so this bounds the whole dialog.
        EXPECT_LE(dialog->frameGeometry().width(), c.atMost) << c.text.size();
        dialog->hide();
    }
}
