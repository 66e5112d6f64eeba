#include "FormFrameStyle.h"

#include "Colors.h"

#include <QApplication>
#include <QGroupBox>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QStyleOption>

FormFrameStyle* FormFrameStyle::instance()
{
    static QPointer<FormFrameStyle> style;
    if (!style) {
        style = new FormFrameStyle;
        style->setParent(qApp);
    }
    return style;
}

FormFrameStyle::FormFrameStyle()
    : QProxyStyle(QApplication::style()->name())
    , m_fusion(baseStyle()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0)
{
}

void FormFrameStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                   const QWidget* widget) const
{
    if (m_fusion && option && element == PE_FrameTabWidget) {
        const auto* pane = qstyleoption_cast<const QStyleOptionTabWidgetFrame*>(option);
        const bool tabsAbove = pane && (pane->shape == QTabBar::RoundedNorth || pane->shape == QTabBar::TriangularNorth);
        if (tabsAbove && option->rect.width() >= 3 && option->rect.height() >= 3) {
            drawPane(*option, painter);
            return;
        }
    } else if (m_fusion && option && element == PE_FrameGroupBox) {
        const int top = groupFrameTop(*option, widget);
        if (top >= 0 && option->rect.width() >= 8 && option->rect.height() - top >= 8) {
            drawGroupFrame(option->rect.adjusted(0, top, 0, 0), painter);
            return;
        }
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void FormFrameStyle::drawPane(const QStyleOption& option, QPainter* painter) const
{
    // As the fusion style lays it out: a pane in its own light colour, a
    // one-pixel outline in the window's colour darkened, and below it a
    // faint shadow on the window's colour.
    const QRect r = option.rect;
    const QColor window = option.palette.color(QPalette::Window);
    const QColor outline = window.darker(140);
    const QColor shadow = QColor::fromRgbF(window.redF() * 240 / 255, window.greenF() * 240 / 255,
                                           window.blueF() * 240 / 255);
    painter->fillRect(r.adjusted(1, 1, -1, -2), colorFromBgr(Colors::frames.pane));
    painter->fillRect(QRect(r.left(), r.top(), r.width(), 1), outline);
    painter->fillRect(QRect(r.left(), r.bottom() - 1, r.width(), 1), outline);
    painter->fillRect(QRect(r.left(), r.top(), 1, r.height() - 1), outline);
    painter->fillRect(QRect(r.right(), r.top(), 1, r.height() - 1), outline);
    painter->fillRect(QRect(r.left(), r.bottom(), r.width(), 1), shadow);
}

void FormFrameStyle::drawGroupFrame(const QRect& frame, QPainter* painter) const
{
    // A light inset with a grey outline whose corners are cut by a pixel,
    // which reads as rounded without blending anything.
    const QColor line = colorFromBgr(Colors::frames.groupLine);
    painter->fillRect(frame.adjusted(1, 1, -1, -1), colorFromBgr(Colors::frames.groupFill));
    painter->fillRect(QRect(frame.left() + 2, frame.top(), frame.width() - 4, 1), line);
    painter->fillRect(QRect(frame.left() + 2, frame.bottom(), frame.width() - 4, 1), line);
    painter->fillRect(QRect(frame.left(), frame.top() + 2, 1, frame.height() - 4), line);
    painter->fillRect(QRect(frame.right(), frame.top() + 2, 1, frame.height() - 4), line);
    for (const QPoint& corner : {QPoint(frame.left() + 1, frame.top() + 1), QPoint(frame.right() - 1, frame.top() + 1),
                                 QPoint(frame.left() + 1, frame.bottom() - 1),
                                 QPoint(frame.right() - 1, frame.bottom() - 1)})
        painter->fillRect(QRect(corner, QSize(1, 1)), line);
}

int FormFrameStyle::groupFrameTop(const QStyleOption& option, const QWidget* widget) const
{
    // The style leaves room for the title above the frame, by the title's
    // font, less when there is no title at all.
    const auto* box = qobject_cast<const QGroupBox*>(widget);
    const bool untitled = box && !box->isCheckable() && box->title().isEmpty();
    const quint64 key = (quint64(option.fontMetrics.height()) << 1) | (untitled ? 1 : 0);
    if (const auto it = m_frameTops.constFind(key); it != m_frameTops.constEnd())
        return *it;
    // Drawn once, small, on a clear picture: the first row with ink is where
    // the frame starts. Small enough to be filled in place.
    constexpr int width = 24;
    constexpr int height = 80;
    QImage picture(width, height, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    {
        QPainter painter(&picture);
        if (const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(&option)) {
            QStyleOptionFrame small = *frame;
            small.rect = picture.rect();
            baseStyle()->drawPrimitive(PE_FrameGroupBox, &small, &painter, widget);
        } else {
            QStyleOption small = option;
            small.rect = picture.rect();
            baseStyle()->drawPrimitive(PE_FrameGroupBox, &small, &painter, widget);
        }
    }
    int top = -1;
    for (int y = 0; y < height && top < 0; ++y) {
        if (qAlpha(picture.pixel(width / 2, y)) != 0)
            top = y;
    }
    m_frameTops.insert(key, top);
    return top;
}
