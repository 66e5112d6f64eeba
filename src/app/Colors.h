#pragma once

#include <QColor>
#include <QPalette>
#include <QWidget>

// The form's colours, as 0x00BBGGRR values the way its design holds them.
namespace Colors {

constexpr quint32 window = 10008261;      // behind the sheet and the guide
constexpr quint32 sheet = 13624810;       // the form sheet
constexpr quint32 guidePanel = 15201526;  // behind the guide's text
constexpr quint32 guideMargin = 14869218; // the guide's right-margin line
// A computed amount: near-black on the sheet's colour, so that a result
// stands apart from an input (white) and from a field switched off (grey).
constexpr quint32 resultText = 0x00141414;
constexpr quint32 resultBase = sheet;
// Why a field failed its check, under the field: dark red on the sheet's
// colour (6:1).
constexpr quint32 noticeText = 0x000000A0;

// The window's flat scroll bars: a light groove, a grey handle framed dark
// enough to stand out from the groove (3.8:1), dark arrows (5.8:1). The
// handle darkens under the mouse and more while it is dragged.
struct ScrollBar
{
    quint32 groove = 0x00f0f0f0;
    quint32 handle = 0x00c2c2c2;
    quint32 handleFrame = 0x007a7a7a;
    quint32 arrow = 0x00606060;
    quint32 arrowDisabled = 0x00bfbfbf;
    quint32 buttonPressed = 0x00d8d8d8;
};
constexpr ScrollBar scrollBar{};

// The sheets' pane and the group boxes on it (FormStyle): the fusion
// style's colours as they come out over the pane, made opaque.
struct Frames
{
    quint32 pane = 0x00fbfbfb;
    quint32 groupLine = 0x00e1e1e1;
    quint32 groupFill = 0x00f8f8f8;
};
constexpr Frames frames{};

// The roles of a palette that the flat scroll bar and the form's frames
// draw in: the design's colours above go into a palette once (palette()),
// and the drawing code reads the roles, never the colours.
namespace Role {
constexpr QPalette::ColorRole groove = QPalette::Window;
constexpr QPalette::ColorRole handle = QPalette::Button;
constexpr QPalette::ColorRole handleFrame = QPalette::Shadow;
constexpr QPalette::ColorRole arrow = QPalette::ButtonText; // disabled group: a disabled arrow
constexpr QPalette::ColorRole buttonPressed = QPalette::Midlight;
constexpr QPalette::ColorRole pane = QPalette::Base;
constexpr QPalette::ColorRole groupFill = QPalette::AlternateBase;
constexpr QPalette::ColorRole groupLine = QPalette::Mid;
} // namespace Role

// A section caption bar: its gradient and its caption.
struct Bar
{
    quint32 gradientStart = 0;
    quint32 gradientEnd = 0;
    quint32 text = 0;
    bool operator==(const Bar&) const = default;
};
// The section being filled in, and every bar of the design.
constexpr Bar highlightedBar{9758459, 1414638, 0};
// The other sections of the main sheet.
constexpr Bar restingBar{12505042, 12505042, 4542543};

} // namespace Colors

inline QColor colorFromBgr(quint32 bgr)
{
    return QColor(int(bgr & 0xff), int((bgr >> 8) & 0xff), int((bgr >> 16) & 0xff));
}

namespace Colors {

// The handle's colours under the mouse and while it is dragged, from its
// colour at rest, in the proportions the design gives them.
inline QColor hoveredHandle(const QColor& handle)
{
    return handle.darker(110);
}
inline QColor pressedHandle(const QColor& handle)
{
    return handle.darker(126);
}

// A palette with the design's colours of the scroll bars and the frames in
// their roles (Colors::Role), the others from `base`.
inline QPalette palette(QPalette base)
{
    const Colors::ScrollBar& bar = Colors::scrollBar;
    const Colors::Frames& frames = Colors::frames;
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        base.setColor(group, Colors::Role::groove, colorFromBgr(bar.groove));
        base.setColor(group, Colors::Role::handle, colorFromBgr(bar.handle));
        base.setColor(group, Colors::Role::handleFrame, colorFromBgr(bar.handleFrame));
        base.setColor(group, Colors::Role::arrow,
                      colorFromBgr(group == QPalette::Disabled ? bar.arrowDisabled : bar.arrow));
        base.setColor(group, Colors::Role::buttonPressed, colorFromBgr(bar.buttonPressed));
        base.setColor(group, Colors::Role::pane, colorFromBgr(frames.pane));
        base.setColor(group, Colors::Role::groupFill, colorFromBgr(frames.groupFill));
        base.setColor(group, Colors::Role::groupLine, colorFromBgr(frames.groupLine));
    }
    return base;
}

} // namespace Colors

// Fills a widget's background with a design colour.
inline void fillBackground(QWidget* widget, quint32 bgr)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colorFromBgr(bgr));
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}
