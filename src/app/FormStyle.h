#pragma once

#include <QPalette>
#include <QProxyStyle>

// The program's style: the platform's, with two changes that keep pictures
// and threads out of the first frame.
//
// The two frames that stand tall on the form, the sheets' pane and the group
// boxes, are drawn in opaque colours. The fusion style draws them with
// see-through lines and a picture, and the raster engine hands a see-through
// run a hundred lines tall or more to a pool of threads: the first frame
// would start that pool, and wait for it, for a few lines of colour.
//
// The menu bar's overflow button gets a drawn chevron: the style's own icon
// is a picture, and reading the first picture loads every image plugin.
//
// The frames take their colours from the design's palette (Colors::palette),
// which the flat scroll bars share.
//
// The program sets it for the whole application (Program::setUpApplication).
// Other styles than fusion keep their own frames.
class FormStyle : public QProxyStyle
{
    Q_OBJECT

public:
    // One for the whole program, made on first use, living as long as the
    // application.
    static FormStyle* instance();

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;

    // The palette the frames are drawn in: the design's unless set.
    const QPalette& colors() const { return m_colors; }
    void setColors(const QPalette& colors) { m_colors = colors; }

private:
    FormStyle();

    void drawPane(const QStyleOption& option, QPainter* painter) const;
    void drawGroupFrame(const QRect& frame, QPainter* painter) const;
    // How far below its top the application's style starts a group box's
    // frame (the title stands above it).
    int groupFrameTop(const QStyleOption& option, const QWidget* widget) const;

    bool m_fusion = false;
    QPalette m_colors;
};
