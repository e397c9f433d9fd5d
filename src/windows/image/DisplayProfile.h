#pragma once

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QHash>
#include <QObject>

class QScreen;

// The ICC profile of the X11 screen a picture is shown on: the root window's _ICC_PROFILE for
// the first screen, _ICC_PROFILE_1, _ICC_PROFILE_2 … for the others, as colour tools set them.
// Empty (sRGB) when the screen has none or the platform is not X11. A replaced profile is
// noticed as the X server reports it, without a restart.
class DisplayProfile : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT

public:
    explicit DisplayProfile(QObject* parent = nullptr);
    ~DisplayProfile() override;

    QByteArray profileOf(const QScreen* screen);

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

signals:
    // A screen's profile was set, replaced or removed.
    void changed();

private:
    QHash<int, QByteArray> profiles_;
    bool watching_ = false;
};
