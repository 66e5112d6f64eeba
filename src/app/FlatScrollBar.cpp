#include "FlatScrollBar.h"

#include "Colors.h"

#include <QPainter>
#include <QPolygon>
#include <QStyleOptionSlider>

namespace {

// A solid triangle in the middle of a button, pointing the way it scrolls.
void drawArrow(QPainter& painter, const QRect& button, Qt::ArrowType direction, const QColor& color)
{
    const int size = std::max(2, std::min(button.width(), button.height()) / 4);
    const QPoint c = button.center();
    QPolygon arrow;
    switch (direction) {
    case Qt::UpArrow:
        arrow << QPoint(c.x() - size, c.y() + size / 2) << QPoint(c.x() + size, c.y() + size / 2)
              << QPoint(c.x(), c.y() - size / 2 - 1);
        break;
    case Qt::DownArrow:
        arrow << QPoint(c.x() - size, c.y() - size / 2) << QPoint(c.x() + size, c.y() - size / 2)
              << QPoint(c.x(), c.y() + size / 2 + 1);
        break;
    case Qt::LeftArrow:
        arrow << QPoint(c.x() + size / 2, c.y() - size) << QPoint(c.x() + size / 2, c.y() + size)
              << QPoint(c.x() - size / 2 - 1, c.y());
        break;
    default:
        arrow << QPoint(c.x() - size / 2, c.y() - size) << QPoint(c.x() - size / 2, c.y() + size)
              << QPoint(c.x() + size / 2 + 1, c.y());
        break;
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawPolygon(arrow);
}

} // namespace

FlatScrollBar::FlatScrollBar(Qt::Orientation orientation, QWidget* parent)
    : QScrollBar(orientation, parent)
{
    setPalette(Colors::palette(palette()));
}

void FlatScrollBar::paintEvent(QPaintEvent*)
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    auto rectOf = [&](QStyle::SubControl part) {
        return style()->subControlRect(QStyle::CC_ScrollBar, &option, part, this);
    };
    auto pressed = [&](QStyle::SubControl part) {
        return (option.state & QStyle::State_Sunken) && (option.activeSubControls & part);
    };
    const QPalette& colors = option.palette;
    const bool enabled = option.state & QStyle::State_Enabled;
    const QPalette::ColorGroup group = enabled ? QPalette::Active : QPalette::Disabled;

    QPainter painter(this);
    painter.fillRect(rect(), colors.color(group, Colors::Role::groove));

    const bool vertical = orientation() == Qt::Vertical;
    const std::pair<QStyle::SubControl, Qt::ArrowType> buttons[] = {
        {QStyle::SC_ScrollBarSubLine, vertical ? Qt::UpArrow : Qt::LeftArrow},
        {QStyle::SC_ScrollBarAddLine, vertical ? Qt::DownArrow : Qt::RightArrow},
    };
    for (const auto& [part, direction] : buttons) {
        const QRect button = rectOf(part);
        if (button.isEmpty())
            continue;
        if (pressed(part))
            painter.fillRect(button, colors.color(group, Colors::Role::buttonPressed));
        drawArrow(painter, button, direction, colors.color(group, Colors::Role::arrow));
    }

    const QRect handle = rectOf(QStyle::SC_ScrollBarSlider);
    if (enabled && !handle.isEmpty() && maximum() > minimum()) {
        QColor fill = colors.color(group, Colors::Role::handle);
        if (pressed(QStyle::SC_ScrollBarSlider))
            fill = Colors::pressedHandle(fill);
        else if ((option.state & QStyle::State_MouseOver) && (option.activeSubControls & QStyle::SC_ScrollBarSlider))
            fill = Colors::hoveredHandle(fill);
        // A pixel of the groove on either side keeps the handle apart from
        // the window's edge.
        const QRect body = vertical ? handle.adjusted(1, 0, -1, 0) : handle.adjusted(0, 1, 0, -1);
        painter.fillRect(body, fill);
        painter.setPen(colors.color(group, Colors::Role::handleFrame));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(body.adjusted(0, 0, -1, -1));
    }
}
