#include "FormFocus.h"

#include "AppDialogs.h"
#include "FormSheets.h"
#include "GridField.h"
#include "Guard.h"
#include "model/FormModel.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QWheelEvent>

namespace {

constexpr int wheelNotch = 120;

} // namespace

FormFocus::FormFocus(QWidget* window, FormModel& model, FormSheets& sheets, QScrollArea* scroll,
                     std::function<void(const QString&)> announce)
    : m_window(window)
    , m_model(model)
    , m_sheets(sheets)
    , m_scroll(scroll)
    , m_announce(std::move(announce))
{
    qApp->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, &FormFocus::focusChanged);
    connect(AppDialogs::notifier(), &AppDialogs::Notifier::errorShown, this, [this](QWidget* where) {
        if (!where || where->window() != m_window)
            return;
        // The focus moves on after the box (to the sheet that Ctrl+Tab
        // opened, say); it is settled once that has happened.
        QTimer::singleShot(0, this, [this, failed = QPointer<QWidget>(where)] { settleFocusAfterError(failed); });
    });
    // After the sheets have built the one shown.
    connect(m_sheets.tabs(), &QTabWidget::currentChanged, this, &FormFocus::sheetShown);
}

FormFocus::~FormFocus()
{
    qApp->removeEventFilter(this);
}

void FormFocus::focusChanged(QWidget* old, QWidget* now)
{
    // The form's own focus only: another window's (the guide, a box) is
    // none of its business. The window ends this before its children, so
    // the sheets and the scroll area are whole here.
    if (!now || now->window() != m_window)
        return;
    const QString section = FormSheets::sectionOf(now);
    if (!section.isEmpty() && section != FormSheets::sectionOf(old))
        guarded(m_window, [&] { m_model.enterPanel(section); });
    if (m_scroll->widget()->isAncestorOf(now))
        m_scroll->ensureWidgetVisible(now);
}

void FormFocus::scrollByNotches(int notches)
{
    QScrollBar* bar = m_scroll->verticalScrollBar();
    // The scroll bar keeps the position between 0 and its maximum.
    bar->setValue(bar->value() + notches * wheelStep);
}

bool FormFocus::turnsSheet(const QKeyEvent* key)
{
    // Ctrl+Tab and Ctrl+Shift+Tab, as the sheets take them, and Ctrl+PgDn
    // and Ctrl+PgUp, as tabbed windows elsewhere do; a date field or the
    // debts grid would take them for themselves.
    if ((key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) != Qt::ControlModifier)
        return false;
    int step = 0;
    switch (key->key()) {
    case Qt::Key_Tab:
        step = key->modifiers() & Qt::ShiftModifier ? -1 : 1;
        break;
    case Qt::Key_Backtab:
    case Qt::Key_PageUp:
        step = -1;
        break;
    case Qt::Key_PageDown:
        step = 1;
        break;
    default:
        return false;
    }
    // The next sheet that takes input, round the end; the user hears of
    // those passed by, which take none now.
    QTabWidget* tabs = m_sheets.tabs();
    const int count = tabs->count();
    QStringList passed;
    for (int sheet = tabs->currentIndex() + step, pass = 0; pass < count; sheet += step, ++pass) {
        sheet = (sheet + count) % count;
        if (tabs->isTabEnabled(sheet)) {
            tabs->setCurrentIndex(sheet);
            break;
        }
        passed.append(m_model.catalogue().sheetName(sheet));
    }
    if (!passed.isEmpty() && m_announce)
        m_announce(QStringLiteral("Most nem tölthető ki, ezért kimaradt: %1.").arg(passed.join(QStringLiteral(", "))));
    return true;
}

bool FormFocus::passOnFromTheHolder(QObject* watched, QEvent* event)
{
    // The field that holds the focus at start is no field of the return:
    // what is typed there goes to the first field that takes text.
    QWidget* holder = m_sheets.fieldOfRole(u"focusHolder");
    if (!holder || watched != holder)
        return false;
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        if (text.isEmpty() || !text.at(0).isPrint() || (key->modifiers() & Qt::ControlModifier))
            return false;
    } else if (event->type() != QEvent::InputMethod) {
        return false;
    }
    QWidget* field = firstTextFieldOf(m_sheets.tabs()->currentWidget());
    if (!field)
        return false;
    field->setFocus(Qt::TabFocusReason);
    QWidget* target = field->focusProxy() ? field->focusProxy() : field;
    QCoreApplication::sendEvent(target, event);
    return true;
}

QWidget* FormFocus::firstTextFieldOf(const QWidget* page) const
{
    for (QWidget* w : m_sheets.tabChain()) {
        auto* line = qobject_cast<QLineEdit*>(w);
        if (page && page->isAncestorOf(w) && line && !line->isReadOnly() && takesFocusAfterError(w))
            return w;
    }
    return nullptr;
}

bool FormFocus::eventFilter(QObject* watched, QEvent* event)
{
    if (passOnFromTheHolder(watched, event))
        return true;
    if (event->type() == QEvent::KeyPress) {
        auto* widget = qobject_cast<QWidget*>(watched);
        return widget && m_scroll->widget() && m_scroll->widget()->isAncestorOf(widget)
               && turnsSheet(static_cast<QKeyEvent*>(event));
    }
    if (event->type() != QEvent::Wheel)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != m_window)
        return false;
    auto* wheel = static_cast<QWheelEvent*>(event);
    m_wheelRemainder += wheel->angleDelta().y();
    const int notches = m_wheelRemainder / wheelNotch;
    m_wheelRemainder %= wheelNotch;
    if (notches == 0)
        return true;
    // Only the grid uses the wheel itself, and only while it has the focus.
    auto* grid = qobject_cast<GridField*>(m_sheets.fieldOfRole(u"debts"));
    QWidget* focus = QApplication::focusWidget();
    if (grid && focus && (focus == grid || grid->isAncestorOf(focus)))
        grid->moveCurrentRow(-notches);
    else
        scrollByNotches(-notches);
    return true;
}

bool FormFocus::takesFocusAfterError(const QWidget* widget) const
{
    return widget && widget != m_sheets.fieldOfRole(u"focusHolder") && widget->isVisible() && widget->isEnabled()
           && (widget->focusPolicy() & Qt::TabFocus) && m_sheets.fieldOf(widget);
}

void FormFocus::settleFocusAfterError(QWidget* failed)
{
    // Where the user was going, if that is a field; else back in the field
    // that failed; else, when that is on a sheet no longer shown, the first
    // field of the sheet that is. The window's own focus counts: the box may
    // have left no window active yet.
    QWidget* now = m_window->focusWidget();
    if (now && now != m_sheets.fieldOfRole(u"focusHolder") && m_sheets.fieldOf(now) && now->isVisible())
        return;
    if (failed && takesFocusAfterError(failed)) {
        failed->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (QWidget* first = firstFieldOf(m_sheets.tabs()->currentWidget()))
        first->setFocus(Qt::TabFocusReason);
}

QWidget* FormFocus::firstFieldOf(const QWidget* page) const
{
    if (!page)
        return nullptr;
    for (QWidget* w : m_sheets.tabChain()) {
        // A result is no place to start filling a sheet in.
        const auto* line = qobject_cast<const QLineEdit*>(w);
        if (!page->isAncestorOf(w) || !takesFocusAfterError(w) || (line && line->isReadOnly()))
            continue;
        auto* button = qobject_cast<QAbstractButton*>(w);
        const QButtonGroup* group = button ? button->group() : nullptr;
        if (group && group->checkedButton() && group->checkedButton() != button
            && takesFocusAfterError(group->checkedButton()))
            return group->checkedButton();
        return w;
    }
    return nullptr;
}

void FormFocus::sheetShown(int sheet)
{
    QTabWidget* tabs = m_sheets.tabs();
    QWidget* page = tabs->widget(sheet);
    if (!page)
        return;
    // Walking the tabs with the arrows keeps the focus on them.
    QWidget* now = m_window->focusWidget();
    const bool onTabs = now && now == tabs->tabBar();
    // The tabs change the focus only when it was on the sheet they hid: to
    // the field last focused on the new sheet, or, on a sheet never focused
    // (just built, say), to the sheet itself, where nothing shows it.
    const bool onField = now && page->isAncestorOf(now) && m_sheets.fieldOf(now) && now->isVisible();
    QWidget* first = firstFieldOf(page);
    QWidget* target = onTabs || onField ? now : first;
    // A sheet opened at its first field shows from its top, tabs and all.
    if (!onField || target == first)
        m_scroll->verticalScrollBar()->setValue(tabs->tabBar()->mapTo(m_scroll->widget(), QPoint()).y());
    if (target && target != now)
        target->setFocus(Qt::TabFocusReason);
    else if (target)
        m_scroll->ensureWidgetVisible(target);
    // Which sheet is in front, and where the focus stands on it: screen
    // readers do not always say so themselves when a sheet is turned, amid
    // the news of the fields it shows.
    if (m_announce && !onTabs) {
        QWidget* field = m_sheets.fieldOf(m_window->focusWidget());
        const QString sheetName = m_model.catalogue().sheetName(sheet);
        m_announce(field && !field->accessibleName().isEmpty()
                       ? QStringLiteral("%1: %2").arg(sheetName, field->accessibleName())
                       : sheetName);
    }
}
