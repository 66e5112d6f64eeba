#pragma once

#include <QAbstractNativeEventFilter>
#include <QMargins>
#include <QObject>
#include <QPointer>
#include <QRect>

class QScreen;
class QWidget;

// Keeps a top-level window's whole frame, title bar included, on the
// available area of its screen: when it is made, whenever a window manager
// frames it anew, and when the screen or its available area changes. A user
// who moves or resizes the window leaves it where they put it, as long as its
// title bar stays on the screen.
class WindowFit : public QObject, public QAbstractNativeEventFilter
{
    Q_OBJECT

public:
    // Fits the window at once; it lives as long as the window.
    explicit WindowFit(QWidget* window);
    ~WindowFit() override;

    // The window's geometry that puts its frame on an available area.
    static QRect fittedGeometry(const QRect& available, const QMargins& frame);
    // The frame a window manager has put around a window (none before).
    static QMargins frameMargins(const QWidget* window);
    // Places another window in the middle of this window's screen, shrunk
    // to stay whole on a small one.
    void centre(QWidget* other) const;

    void fit();

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void follow(QScreen* screen);
    void moveToScreen(QScreen* screen);
    // Fits the window again if a window manager has framed it anew since it
    // was fitted, or has put its title bar above the available area.
    void fitIfReframed();

    QWidget* m_window;
    QMargins m_fittedFrame;
    QPointer<QScreen> m_followed;
};
