#include "WrappingLabel.h"

#include <QEvent>
#include <QTextDocument>

WrappingLabel::WrappingLabel(const QString& text, QWidget* parent)
    : QLabel(text, parent)
{
    setWordWrap(true);
}

bool WrappingLabel::measuresItself() const
{
    if (text() != m_measured) {
        forgetMeasures();
        m_measured = text();
        m_richText = Qt::mightBeRichText(m_measured);
    }
    const bool plain = textFormat() == Qt::PlainText || (textFormat() == Qt::AutoText && !m_richText);
    return plain && !m_measured.isEmpty() && wordWrap() && margin() == 0 && indent() <= 0 && frameWidth() == 0;
}

void WrappingLabel::forgetMeasures() const
{
    m_heights.clear();
    m_unwrapped = QSize();
    m_sizeHint = QSize();
}

QSize WrappingLabel::unwrapped() const
{
    if (!m_unwrapped.isValid()) {
        // The flags QLabel lays its text out with, less the wrapping; the
        // bounding rectangle is whole pixels, so a width that holds it holds
        // every line unbroken.
        const int flags = int(alignment() & ~(Qt::AlignVCenter | Qt::AlignHCenter));
        const QRect bounds = fontMetrics().boundingRect(0, 0, QWIDGETSIZE_MAX / 2, 2000, flags, text());
        const QMargins margins = contentsMargins();
        m_unwrapped = QSize(bounds.width() + margins.left() + margins.right(),
                            bounds.height() + margins.top() + margins.bottom());
    }
    return m_unwrapped;
}

int WrappingLabel::heightForWidth(int width) const
{
    if (!measuresItself())
        return QLabel::heightForWidth(width);
    const QSize natural = unwrapped();
    if (width >= natural.width())
        return std::max(natural.height(), minimumHeight());
    const auto it = m_heights.constFind(width);
    if (it != m_heights.constEnd())
        return *it;
    const int height = QLabel::heightForWidth(width);
    m_heights.insert(width, height);
    return height;
}

void WrappingLabel::changeEvent(QEvent* event)
{
    // What the text takes depends on the font and the style.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        forgetMeasures();
    QLabel::changeEvent(event);
}

bool WrappingLabel::event(QEvent* event)
{
    if (event->type() == QEvent::ContentsRectChange)
        forgetMeasures();
    return QLabel::event(event);
}

QSize WrappingLabel::sizeHint() const
{
    if (!measuresItself())
        return QLabel::sizeHint();
    const QSize natural = unwrapped();
    if (m_sizeHint.isValid())
        return m_sizeHint;
    const QMargins margins = contentsMargins();
    const int width =
        std::min(natural.width(), fontMetrics().averageCharWidth() * 80 + margins.left() + margins.right());
    m_sizeHint = QSize(width, heightForWidth(width)).expandedTo(minimumSize());
    return m_sizeHint;
}

QSize WrappingLabel::minimumSizeHint() const
{
    if (!measuresItself())
        return QLabel::minimumSizeHint();
    // A word or so wide, a line high: the row gives it its width, and its
    // height for that width.
    const QFontMetrics metrics = fontMetrics();
    const QMargins margins = contentsMargins();
    const QSize hint = sizeHint();
    return QSize(std::min(hint.width(), metrics.averageCharWidth() * 12 + margins.left() + margins.right()),
                 std::min(hint.height(), metrics.height() + margins.top() + margins.bottom()));
}
