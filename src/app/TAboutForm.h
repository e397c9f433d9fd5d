#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// "About": name, version, a notice line and the web site link.
class TAboutForm : public QDialog {
    Q_OBJECT

public:
    explicit TAboutForm(QWidget* parent = nullptr);

    static QString siteAddress();
    static QString helpAddress();

    QLabel* NameLabel;
    QLabel* VersionLabel;
    QLabel* NoticeLabel;
    QLabel* URLLabel;
    QPushButton* OKButton;

public slots:
    void URLLabelClick();
};
