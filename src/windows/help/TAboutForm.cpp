/*
 * Builds the About window and opens web addresses in the browser. The link label reports a click
 * through linkActivated, and URLLabelClick then opens siteAddress. siteAddress, helpAddress and
 * openAddress are static and need no window.
 */
#include "help/TAboutForm.h"

#include "seams/UiHost.h"

#include <QDesktopServices>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

TAboutForm::TAboutForm(UiHost& host, QWidget* parent)
    : QDialog(parent)
    , host_(host)
{
    setWindowTitle(tr("About"));
    NameLabel = new QLabel("Vistrel", this);
    QFont nameFont("Tahoma");
    nameFont.setPixelSize(32);
    NameLabel->setFont(nameFont);
    VersionLabel = new QLabel(tr("Version 1.04."), this);
    QFont versionFont("Tahoma");
    versionFont.setPixelSize(21);
    VersionLabel->setFont(versionFont);
    NoticeLabel = new QLabel(tr("Free software under the GNU General Public License, version 3 or later."), this);
    URLLabel = new QLabel(this);
    // The label shows the address as a rich-text link; by default it does not open links itself,
    // so the click reaches URLLabelClick.
    URLLabel->setText("<a href=\"" + siteAddress() + "\" style=\"color: blue\">" + siteAddress() + "</a>");
    URLLabel->setCursor(Qt::PointingHandCursor);
    URLLabel->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    OKButton = new QPushButton(tr("OK"), this);

    auto* layout = new QVBoxLayout(this);
    for (QWidget* w : std::initializer_list<QWidget*>{NameLabel, VersionLabel, NoticeLabel, URLLabel})
        layout->addWidget(w, 0, Qt::AlignHCenter);
    layout->addWidget(OKButton, 0, Qt::AlignHCenter);

    connect(URLLabel, &QLabel::linkActivated, this, &TAboutForm::URLLabelClick);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
}

QString TAboutForm::siteAddress()
{
    return QStringLiteral(VISTREL_SITE_URL);
}

QString TAboutForm::helpAddress()
{
    // The help page is a path under the site address.
    return siteAddress() + "/help.php";
}

void TAboutForm::openAddress(UiHost& host, const QString& address)
{
    // The carriage return puts the address on its own line after the notice.
    if (!QDesktopServices::openUrl(QUrl(address)))
        host.message(tr("The web browser could not be started. Open this address in a browser:") + '\r' + address);
}

void TAboutForm::URLLabelClick()
{
    // The activated link's text is not used; the site address is opened directly.
    openAddress(host_, siteAddress());
}
