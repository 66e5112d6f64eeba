#pragma once

#include <QHash>
#include <QProxyStyle>

// The application's style, but with the two frames that stand tall on the
// form, the sheets' pane and the group boxes, drawn in opaque colours. The
// fusion style draws them with see-through lines and pictures, and the raster
// engine hands a see-through run a hundred lines tall or more to a pool of
// threads: the first frame would start that pool, and wait for it, for a few
// lines of colour. Opaque colours are filled in place.
//
// Set on the tab widget and the group boxes themselves (a widget's style
// does not pass to its children); other styles than fusion are left alone.
class FormFrameStyle : public QProxyStyle
{
    Q_OBJECT

public:
    // One for the whole program, made on first use, living as long as the
    // application.
    static FormFrameStyle* instance();

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;

private:
    FormFrameStyle();

    void drawPane(const QStyleOption& option, QPainter* painter) const;
    void drawGroupFrame(const QRect& frame, QPainter* painter) const;
    // How far below its top the application's style starts a group box's
    // frame (the title stands above it); -1 when it cannot tell.
    int groupFrameTop(const QStyleOption& option, const QWidget* widget) const;

    bool m_fusion = false;
    mutable QHash<quint64, int> m_frameTops;
};
