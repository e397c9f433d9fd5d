#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class UiHost;

// "About": name, version, a notice line and the web site link.
class TAboutForm : public QDialog {
    Q_OBJECT

public:
    explicit TAboutForm(UiHost& host, QWidget* parent = nullptr);

    static QString siteAddress();
    static QString helpAddress();
    // Opens the address in the web browser; when none can be started, shows the address in a
    // message the user can copy it from.
    static void openAddress(UiHost& host, const QString& address);

    QLabel* NameLabel;
    QLabel* VersionLabel;
    QLabel* NoticeLabel;
    QLabel* URLLabel;
    QPushButton* OKButton;

public slots:
    void URLLabelClick();

private:
    UiHost& host_;
};
