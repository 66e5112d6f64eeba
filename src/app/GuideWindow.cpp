#include "GuideWindow.h"

#include "Colors.h"
#include "WindowFont.h"

#include <QFile>
#include <QPainter>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QVBoxLayout>

namespace {

// The text view with a line at its right margin.
class GuideText : public QPlainTextEdit
{
public:
    using QPlainTextEdit::QPlainTextEdit;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPlainTextEdit::paintEvent(event);
        QPainter painter(viewport());
        painter.setPen(colorFromBgr(Colors::guideMargin));
        const int x = viewport()->width() - 2;
        painter.drawLine(x, 0, x, viewport()->height());
    }
};

} // namespace

GuideWindow::GuideWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("Form2"));
    // A guide left open must not keep the program running once the main
    // window is closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowTitle(QStringLiteral("Kitöltési útmutató"));
    resize(701, 489);
    fillBackground(this, Colors::window);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(16, 16, 16, 16);
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    fillBackground(panel, Colors::guidePanel);
    outer->addWidget(panel);
    auto* inner = new QVBoxLayout(panel);
    inner->setContentsMargins(8, 8, 8, 8);

    m_text = new GuideText(panel);
    m_text->setObjectName(QStringLiteral("AdvMemo1"));
    const QFont font = WindowFont::face(QStringLiteral("Courier New"), 13, false);
    m_text->setFont(font);
    m_text->setFrameShape(QFrame::Box);
    m_text->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_text->setTabStopDistance(4 * QFontMetricsF(font).horizontalAdvance(u' '));
    inner->addWidget(m_text);
    // Escape closes the guide, as it does any window that only shows text.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
}

QPlainTextEdit* GuideWindow::textView() const
{
    loadText();
    return m_text;
}

void GuideWindow::loadText() const
{
    // Laid out when the guide is first opened, not at start-up.
    if (m_loaded)
        return;
    m_loaded = true;
    QFile guide(QStringLiteral(":/guide.txt"));
    if (guide.open(QIODevice::ReadOnly))
        m_text->setPlainText(QString::fromUtf8(guide.readAll()));
    else
        qWarning("The filling guide resource is missing");
}

void GuideWindow::showEvent(QShowEvent* event)
{
    loadText();
    QWidget::showEvent(event);
}
