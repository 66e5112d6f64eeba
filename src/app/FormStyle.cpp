#include "FormStyle.h"

#include "Colors.h"

#include <QApplication>
#include <QGroupBox>
#include <QGuiApplication>
#include <QPainter>
#include <QPen>
#include <QPointer>
#include <QStyleOption>

#include <algorithm>

FormStyle* FormStyle::instance()
{
    static QPointer<FormStyle> style;
    if (!style) {
        style = new FormStyle;
        style->setParent(qApp);
    }
    return style;
}

FormStyle::FormStyle()
    : QProxyStyle() // over the style the application would take by itself
    , m_fusion(baseStyle()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0)
    , m_colors(Colors::palette(QPalette()))
{
}

void FormStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                              const QWidget* widget) const
{
    if (m_fusion && option && element == PE_FrameTabWidget) {
        const auto* pane = qstyleoption_cast<const QStyleOptionTabWidgetFrame*>(option);
        const bool tabsAbove =
            pane && (pane->shape == QTabBar::RoundedNorth || pane->shape == QTabBar::TriangularNorth);
        if (tabsAbove && option->rect.width() >= 3 && option->rect.height() >= 3) {
            drawPane(*option, painter);
            return;
        }
    } else if (m_fusion && option && element == PE_FrameGroupBox) {
        const int top = groupFrameTop(*option, widget);
        if (option->rect.width() >= 8 && option->rect.height() - top >= 8) {
            // The style's picture leaves its first row and column clear.
            drawGroupFrame(option->rect.adjusted(1, top + 1, 0, 0), painter);
            return;
        }
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void FormStyle::drawPane(const QStyleOption& option, QPainter* painter) const
{
    // As the fusion style lays it out: a pane in its own light colour, a
    // one-pixel outline in the window's colour darkened, and below it a
    // faint shadow on the window's colour.
    const QRect r = option.rect;
    const QColor window = option.palette.color(QPalette::Window);
    const QColor outline = window.darker(140);
    const QColor shadow =
        QColor::fromRgbF(window.redF() * 240 / 255, window.greenF() * 240 / 255, window.blueF() * 240 / 255);
    painter->fillRect(r.adjusted(1, 1, -1, -2), m_colors.color(Colors::Role::pane));
    painter->fillRect(QRect(r.left(), r.top(), r.width(), 1), outline);
    painter->fillRect(QRect(r.left(), r.bottom() - 1, r.width(), 1), outline);
    painter->fillRect(QRect(r.left(), r.top(), 1, r.height() - 1), outline);
    painter->fillRect(QRect(r.right(), r.top(), 1, r.height() - 1), outline);
    painter->fillRect(QRect(r.left(), r.bottom(), r.width(), 1), shadow);
}

void FormStyle::drawGroupFrame(const QRect& frame, QPainter* painter) const
{
    // A light inset with a grey outline whose corners are cut by a pixel,
    // which reads as rounded without blending anything.
    const QColor line = m_colors.color(Colors::Role::groupLine);
    painter->fillRect(frame.adjusted(1, 1, -1, -1), m_colors.color(Colors::Role::groupFill));
    painter->fillRect(QRect(frame.left() + 2, frame.top(), frame.width() - 4, 1), line);
    painter->fillRect(QRect(frame.left() + 2, frame.bottom(), frame.width() - 4, 1), line);
    painter->fillRect(QRect(frame.left(), frame.top() + 2, 1, frame.height() - 4), line);
    painter->fillRect(QRect(frame.right(), frame.top() + 2, 1, frame.height() - 4), line);
    for (const QPoint& corner :
         {QPoint(frame.left() + 1, frame.top() + 1), QPoint(frame.right() - 1, frame.top() + 1),
          QPoint(frame.left() + 1, frame.bottom() - 1), QPoint(frame.right() - 1, frame.bottom() - 1)})
        painter->fillRect(QRect(corner, QSize(1, 1)), line);
}

int FormStyle::groupFrameTop(const QStyleOption& option, const QWidget* widget) const
{
    // As the fusion style places it: below the title, which is as high as
    // its font or the check box beside it, with a gap of three pixels; only
    // the gap when there is no title at all. (Drawing the style's frame to
    // find out would read its picture, and with it the image plugins.)
    constexpr int gap = 3;
    const auto* box = qobject_cast<const QGroupBox*>(widget);
    if (box && !box->isCheckable() && box->title().isEmpty())
        return gap;
    return std::max(baseStyle()->pixelMetric(PM_ExclusiveIndicatorHeight, &option, widget), option.fontMetrics.height())
           + gap;
}
