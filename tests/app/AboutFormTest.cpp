#include "app/ScriptedUiHost.h"
#include "app/ShownWindows.h"
#include "desktop/AppWindows.h"
#include "help/TAboutForm.h"
#include "main/TMainForm.h"

#include <QAction>
#include <QLabel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Without a web browser to start (the test platform has none) the address is shown instead.
TEST(AboutForm, HelpAndTheSiteLinkShowTheAddressWhenNoBrowserStarts)
{
    QTemporaryDir dir;
    ScriptedUiHost host;
    const auto windows = showWindowsIn(dir, host);
    const QString failed = "The web browser could not be started. Open this address in a browser:\r";
    windows->MainForm->SiteItem->trigger();
    emit windows->AboutForm->URLLabel->linkActivated(TAboutForm::siteAddress());
    EXPECT_EQ(host.shown, QStringList({failed + TAboutForm::helpAddress(), failed + TAboutForm::siteAddress()}));
}

} // namespace
