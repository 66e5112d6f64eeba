#include "CaptionBar.h"

#include "WindowFont.h"
#include "model/FormModel.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>

CaptionBar::CaptionBar(FormModel& model, const QString& panel, const QString& name, const QString& caption, int height,
                       QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_panel(panel)
    , m_caption(caption)
    , m_onMainSheet(model.catalogue().sheets.value(0).panels.contains(panel))
{
    setObjectName(name);
    setFixedHeight(height);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFont(WindowFont::tahoma(13, true));
    if (m_onMainSheet)
        connect(&model, &FormModel::highlightedSectionChanged, this, qOverload<>(&QWidget::update));
}

Colors::Bar CaptionBar::colors() const
{
    const QString highlighted = m_model.highlightedSection();
    if (!m_onMainSheet || highlighted.isEmpty() || highlighted == m_panel)
        return Colors::highlightedBar;
    return Colors::restingBar;
}

QFont CaptionBar::captionFont() const
{
    if (m_fittedWidth == width())
        return m_fitted;
    m_fittedWidth = width();
    m_fitted = font();
    // The design's face is narrower than most stand-ins; the longest
    // captions would lose their last letters at the bar's end.
    constexpr int smallest = 8;
    while (m_fitted.pixelSize() > smallest && QFontMetricsF(m_fitted).horizontalAdvance(m_caption) > width())
        m_fitted.setPixelSize(m_fitted.pixelSize() - 1);
    return m_fitted;
}

void CaptionBar::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange)
        m_fittedWidth = -1;
    QWidget::changeEvent(event);
}

void CaptionBar::paintEvent(QPaintEvent*)
{
    const Colors::Bar bar = colors();
    QPainter painter(this);
    QLinearGradient gradient(rect().topLeft(), rect().topRight());
    gradient.setColorAt(0, colorFromBgr(bar.gradientStart));
    gradient.setColorAt(1, colorFromBgr(bar.gradientEnd));
    painter.fillRect(rect(), gradient);
    painter.setPen(colorFromBgr(bar.text));
    painter.setFont(captionFont());
    // The caption's leading blanks are its indent.
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter, m_caption);
}
