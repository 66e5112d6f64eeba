#pragma once

#include <QPalette>
#include <QProxyStyle>

// The program's style: the platform's, with the two frames that stand tall
// on the form, the sheets' pane and the group boxes, drawn where the style
// draws them but in the design's opaque colours (Colors::palette, which the
// flat scroll bars share) rather than the fusion style's see-through lines
// over whatever lies behind.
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
