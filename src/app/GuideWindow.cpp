#include "GuideWindow.h"

#include "Colors.h"
#include "WindowFont.h"

#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QShortcut>
#include <QTextBlock>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>

namespace {

// Matches of the search, and the one the search stands at.
const QColor matchColour(0xff, 0xeb, 0x78);
const QColor currentMatchColour(0xff, 0xa5, 0x3c);

QStringList linesOf(const QTextDocument* document)
{
    QStringList lines;
    lines.reserve(document->blockCount());
    for (QTextBlock b = document->begin(); b.isValid(); b = b.next())
        lines.append(b.text());
    return lines;
}

// The text view with a line at its right margin, whose contents entries
// lead to their blocks on a click or on Enter.
class GuideView : public QPlainTextEdit
{
public:
    GuideView(QWidget* parent, std::function<void(int heading)> follow)
        : QPlainTextEdit(parent)
        , m_follow(std::move(follow))
    {
        setMouseTracking(true);
        connect(document(), &QTextDocument::contentsChanged, this, [this] { m_entriesRead = false; });
    }

    // The heading that the entry on a line leads to; -1 when none.
    int headingOfEntry(int line) const
    {
        if (!m_entriesRead) {
            m_entries = GuideText::contents(linesOf(document()));
            m_entriesRead = true;
        }
        for (const GuideText::Entry& e : std::as_const(m_entries)) {
            if (e.line == line)
                return e.heading;
        }
        return -1;
    }

    // The entries drawn as links.
    void markEntries()
    {
        QTextCharFormat link;
        link.setForeground(palette().color(QPalette::Link));
        link.setFontUnderline(true);
        for (QTextBlock b = document()->begin(); b.isValid(); b = b.next()) {
            if (headingOfEntry(b.blockNumber()) < 0)
                continue;
            QTextCursor c(b);
            c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
            c.mergeCharFormat(link);
        }
        // The look is not an edit that Undo would take back.
        document()->clearUndoRedoStacks();
        document()->setModified(false);
    }

    int firstVisibleLine() const { return firstVisibleBlock().blockNumber(); }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPlainTextEdit::paintEvent(event);
        QPainter painter(viewport());
        painter.setPen(colorFromBgr(Colors::guideMargin));
        const int x = viewport()->width() - 2;
        painter.drawLine(x, 0, x, viewport()->height());
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
        if (enter && !textCursor().hasSelection() && follow(textCursor().blockNumber())) {
            event->accept();
            return;
        }
        QPlainTextEdit::keyPressEvent(event);
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        QPlainTextEdit::mouseReleaseEvent(event);
        // A click, not the end of a selection by dragging.
        if (event->button() == Qt::LeftButton && !textCursor().hasSelection())
            follow(cursorForPosition(event->position().toPoint()).blockNumber());
    }

    void mouseMoveEvent(QMouseEvent* event) override
    {
        QPlainTextEdit::mouseMoveEvent(event);
        const bool onEntry = event->buttons() == Qt::NoButton
                             && headingOfEntry(cursorForPosition(event->position().toPoint()).blockNumber()) >= 0;
        viewport()->setCursor(onEntry ? Qt::PointingHandCursor : Qt::IBeamCursor);
    }

private:
    bool follow(int line)
    {
        const int heading = headingOfEntry(line);
        if (heading < 0)
            return false;
        m_follow(heading);
        return true;
    }

    std::function<void(int)> m_follow;
    mutable QList<GuideText::Entry> m_entries;
    mutable bool m_entriesRead = false;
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

    m_text = new GuideView(panel, [this](int heading) { scrollToLine(heading); });
    m_text->setObjectName(QStringLiteral("AdvMemo1"));
    const QFont font = WindowFont::face(QStringLiteral("Courier New"), 13, false);
    m_text->setFont(font);
    m_text->setFrameShape(QFrame::Box);
    m_text->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_text->setTabStopDistance(4 * QFontMetricsF(font).horizontalAdvance(u' '));
    inner->addWidget(m_text);

    m_findBar = new QWidget(panel);
    auto* bar = new QHBoxLayout(m_findBar);
    bar->setContentsMargins(0, 4, 0, 0);
    auto* label = new QLabel(QStringLiteral("Keresés:"), m_findBar);
    m_findField = new QLineEdit(m_findBar);
    m_findField->setObjectName(QStringLiteral("findField"));
    label->setBuddy(m_findField);
    auto button = [this](const QString& text, const QString& tip, void (GuideWindow::*slot)()) {
        auto* b = new QToolButton(m_findBar);
        b->setText(text);
        b->setToolTip(tip);
        b->setAccessibleName(tip);
        // The focus stays in the field while the buttons step.
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QToolButton::clicked, this, slot);
        return b;
    };
    m_findStatus = new QLabel(m_findBar);
    // Wide enough for what it says, so that the bar does not shift as it
    // counts.
    m_findStatus->setMinimumWidth(m_findStatus->fontMetrics().horizontalAdvance(QStringLiteral("Nincs találat")));
    m_findStatus->setAlignment(Qt::AlignCenter);
    bar->addWidget(label);
    bar->addWidget(m_findField, 1);
    bar->addWidget(
        button(QStringLiteral("Előző"), QStringLiteral("Előző találat (Shift+F3)"), &GuideWindow::findPrevious));
    bar->addWidget(
        button(QStringLiteral("Következő"), QStringLiteral("Következő találat (F3)"), &GuideWindow::findNext));
    bar->addWidget(m_findStatus);
    bar->addWidget(button(QStringLiteral("×"), QStringLiteral("A keresés vége (Esc)"), &GuideWindow::endSearch));
    inner->addWidget(m_findBar);
    m_findBar->hide();
    m_findField->installEventFilter(this);
    // Each letter typed finds the term from where the search stands.
    connect(m_findField, &QLineEdit::textEdited, this, [this] { findFrom(searchPosition(), false); });
    // A text the user changes while searching has other matches.
    connect(m_text->document(), &QTextDocument::contentsChanged, this, [this] {
        if (isSearching())
            highlightMatches();
    });

    auto shortcut = [this](const QKeySequence& keys, void (GuideWindow::*slot)()) {
        connect(new QShortcut(keys, this), &QShortcut::activated, this, slot);
    };
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_F), &GuideWindow::openSearch);
    shortcut(QKeySequence(Qt::Key_F3), &GuideWindow::findNext);
    shortcut(QKeySequence(Qt::SHIFT | Qt::Key_F3), &GuideWindow::findPrevious);
    // Escape ends a search, and otherwise closes the guide, as it does any
    // window that only shows text.
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, [this] {
        if (isSearching())
            endSearch();
        else
            close();
    });
}

QPlainTextEdit* GuideWindow::textView() const
{
    loadText();
    return m_text;
}

QString GuideWindow::findStatus() const
{
    return m_findStatus->text();
}

void GuideWindow::loadText() const
{
    // Laid out when the guide is first opened, not at start-up.
    if (m_loaded)
        return;
    m_loaded = true;
    QFile guide(QStringLiteral(":/guide.txt"));
    if (!guide.open(QIODevice::ReadOnly)) {
        qWarning("The filling guide resource is missing");
        return;
    }
    m_text->setPlainText(QString::fromUtf8(guide.readAll()));
    static_cast<GuideView*>(m_text)->markEntries();
}

void GuideWindow::showAt(const GuideAnchor& anchor)
{
    loadText();
    // The user may have edited the text: a line gone leaves its block, a
    // block gone the top.
    const QStringList lines = linesOf(m_text->document());
    int line = GuideText::lineOf(lines, anchor);
    if (line < 0)
        line = std::max(0, GuideText::lineOf(lines, {anchor.block, QString()}));
    show();
    raise();
    activateWindow();
    scrollToLine(line);
}

int GuideWindow::topLine() const
{
    return static_cast<const GuideView*>(m_text)->firstVisibleLine();
}

void GuideWindow::scrollToLine(int line)
{
    const QTextBlock block = m_text->document()->findBlockByNumber(line);
    if (!block.isValid())
        return;
    m_text->setTextCursor(QTextCursor(block));
    // From the end back, so that the line comes to stand at the top.
    QScrollBar* bar = m_text->verticalScrollBar();
    bar->setValue(bar->maximum());
    m_text->ensureCursorVisible();
}

void GuideWindow::openSearch()
{
    loadText();
    const QString selected = m_text->textCursor().selectedText();
    if (!selected.isEmpty() && !selected.contains(QChar::ParagraphSeparator))
        m_findField->setText(selected);
    if (!isSearching()) {
        // The search starts where the reader is.
        m_match = m_text->cursorForPosition(QPoint(0, 0));
        m_findBar->show();
    }
    m_findField->setFocus(Qt::ShortcutFocusReason);
    m_findField->selectAll();
    if (!m_findField->text().isEmpty())
        findFrom(searchPosition(), false);
}

void GuideWindow::findNext()
{
    if (!isSearching() || m_findField->text().isEmpty()) {
        openSearch();
        return;
    }
    findFrom(m_match.hasSelection() ? m_match.selectionEnd() : searchPosition(), false);
}

void GuideWindow::findPrevious()
{
    if (!isSearching() || m_findField->text().isEmpty()) {
        openSearch();
        return;
    }
    findFrom(searchPosition(), true);
}

void GuideWindow::endSearch()
{
    if (!isSearching())
        return;
    m_findBar->hide();
    m_text->setExtraSelections({});
    m_findStatus->clear();
    // The reader goes on from the match, which stays selected.
    if (m_match.hasSelection())
        m_text->setTextCursor(m_match);
    m_match = QTextCursor();
    m_text->setFocus(Qt::OtherFocusReason);
}

int GuideWindow::searchPosition() const
{
    if (m_match.isNull())
        return 0;
    return m_match.hasSelection() ? m_match.selectionStart() : m_match.position();
}

bool GuideWindow::isSearching() const
{
    return !m_findBar->isHidden();
}

QList<QTextCursor> GuideWindow::highlightedMatches() const
{
    QList<QTextCursor> matches;
    for (const QTextEdit::ExtraSelection& s : m_text->extraSelections())
        matches.append(s.cursor);
    return matches;
}

void GuideWindow::findFrom(int from, bool backward)
{
    const QString term = m_findField->text();
    const QTextDocument* document = m_text->document();
    const QTextDocument::FindFlags flags = backward ? QTextDocument::FindBackward : QTextDocument::FindFlags();
    QTextCursor found = term.isEmpty() ? QTextCursor() : document->find(term, from, flags);
    if (found.isNull() && !term.isEmpty())
        found = document->find(term, backward ? document->characterCount() - 1 : 0, flags);
    if (!found.isNull()) {
        m_match = found;
        m_text->setTextCursor(found);
        m_text->ensureCursorVisible();
    } else {
        // Typing on from here finds the term where the search stood.
        QTextCursor stay(m_text->document());
        stay.setPosition(searchPosition());
        m_match = stay;
    }
    highlightMatches();
}

void GuideWindow::highlightMatches()
{
    const QString term = m_findField->text();
    QList<QTextEdit::ExtraSelection> selections;
    int current = 0;
    if (!term.isEmpty()) {
        const QTextDocument* document = m_text->document();
        for (QTextCursor c = document->find(term, 0); !c.isNull(); c = document->find(term, c)) {
            QTextEdit::ExtraSelection s;
            s.cursor = c;
            const bool isCurrent = m_match.hasSelection() && c.selectionStart() == m_match.selectionStart();
            s.format.setBackground(isCurrent ? currentMatchColour : matchColour);
            if (isCurrent) {
                current = int(selections.size()) + 1;
                selections.prepend(s);
            } else {
                selections.append(s);
            }
        }
    }
    m_text->setExtraSelections(selections);
    if (term.isEmpty())
        m_findStatus->clear();
    else if (selections.isEmpty())
        m_findStatus->setText(QStringLiteral("Nincs találat"));
    else
        m_findStatus->setText(QStringLiteral("%1/%2").arg(current).arg(selections.size()));
}

bool GuideWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_findField && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (key->modifiers() & Qt::ShiftModifier)
                findPrevious();
            else
                findNext();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void GuideWindow::showEvent(QShowEvent* event)
{
    loadText();
    m_shown = true;
    QWidget::showEvent(event);
}

void GuideWindow::hideEvent(QHideEvent* event)
{
    // A closed guide opens again without the search it had.
    endSearch();
    QWidget::hideEvent(event);
}
