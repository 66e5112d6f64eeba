#include "WindowFit.h"

#include <QCoreApplication>
#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#if __has_include(<xcb/xcb.h>)
#include <xcb/xcb.h>
#define EZP_HAS_XCB 1
#endif

WindowFit::WindowFit(QWidget* window)
    : QObject(window)
    , m_window(window)
{
    // The platform window is made now rather than by show(): a platform that
    // knows its frame at once (the offscreen one) then tells it before the
    // first layout, which would otherwise run again at the fitted size.
    (void)window->winId();
    fit();
    follow(window->screen());
    window->installEventFilter(this);
    QCoreApplication::instance()->installNativeEventFilter(this);
}

WindowFit::~WindowFit()
{
    QCoreApplication::instance()->removeNativeEventFilter(this);
}

QRect WindowFit::fittedGeometry(const QRect& available, const QMargins& frame)
{
    return available.marginsRemoved(frame);
}

QMargins WindowFit::frameMargins(const QWidget* window)
{
    const QRect outer = window->frameGeometry();
    const QRect inner = window->geometry();
    return QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                    outer.bottom() - inner.bottom());
}

void WindowFit::fit()
{
    QScreen* s = m_window->screen();
    if (!s)
        return;
    // Until a window manager has framed the window its frame is unknown
    // (none at all without one); the window is fitted again once it is.
    m_fittedFrame = frameMargins(m_window);
    m_window->setGeometry(fittedGeometry(s->availableGeometry(), m_fittedFrame));
}

void WindowFit::follow(QScreen* screen)
{
    if (m_followed)
        disconnect(m_followed, &QScreen::availableGeometryChanged, this, &WindowFit::fit);
    m_followed = screen;
    if (screen)
        connect(screen, &QScreen::availableGeometryChanged, this, &WindowFit::fit);
}

void WindowFit::moveToScreen(QScreen* screen)
{
    follow(screen);
    fit();
}

bool WindowFit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_window)
        return false;
    switch (event->type()) {
    case QEvent::Show:
        if (QWindow* window = m_window->windowHandle())
            connect(window, &QWindow::screenChanged, this, &WindowFit::moveToScreen, Qt::UniqueConnection);
        [[fallthrough]];
    case QEvent::WindowActivate:
    case QEvent::Move:
    case QEvent::Resize:
        fitIfReframed();
        break;
    default:
        break;
    }
    return false;
}

void WindowFit::fitIfReframed()
{
    // A window manager frames the window after it is shown; then the whole
    // frame, title bar included, is fitted into the available area. A user
    // who moves or resizes the window leaves the frame as it was, but no
    // title bar is left where it cannot be reached.
    const QScreen* s = m_window->screen();
    if (!m_window->isVisible() || !s)
        return;
    if (frameMargins(m_window) != m_fittedFrame || m_window->frameGeometry().top() < s->availableGeometry().top())
        fit();
}

bool WindowFit::nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result)
{
    Q_UNUSED(result);
#ifdef EZP_HAS_XCB
    // An X11 window manager announces the frame it has put around the window
    // in a property of the window, and may do so after the window has been
    // moved, resized and activated for the last time: the frame is looked at
    // again once the toolkit has taken the new property in.
    if (eventType == "xcb_generic_event_t") {
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY
            && static_cast<const xcb_property_notify_event_t*>(message)->window == m_window->internalWinId())
            QMetaObject::invokeMethod(this, &WindowFit::fitIfReframed, Qt::QueuedConnection);
    }
#else
    Q_UNUSED(eventType);
    Q_UNUSED(message);
#endif
    return false;
}

void WindowFit::centre(QWidget* other) const
{
    QScreen* s = m_window->screen();
    if (!s)
        return;
    // A window not yet shown has no frame; it will get one like this
    // window's, which is near enough to place it by.
    const QRect available = s->availableGeometry();
    const QMargins frame = frameMargins(m_window);
    other->setScreen(s);
    other->resize(other->size().boundedTo(available.marginsRemoved(frame).size()));
    QRect outer = QRect(QPoint(), other->size()).marginsAdded(frame);
    outer.moveCenter(available.center());
    other->move(outer.topLeft()); // a window's position is its frame's
}
