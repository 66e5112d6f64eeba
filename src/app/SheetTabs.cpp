#include "SheetTabs.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

namespace {

// A caption as read out: "&&" is an ampersand, a lone "&" marks the
// shortcut letter.
QString withoutMnemonic(const QString& caption)
{
    QString text;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption.at(i) == u'&' && i + 1 < caption.size())
            ++i;
        text += caption.at(i);
    }
    return text;
}

// The bar of the sheets' tabs, a class of its own so that its screen reader
// view is the one below.
class SheetTabBar : public QTabBar
{
    Q_OBJECT

public:
    using QTabBar::QTabBar;

protected:
    void focusInEvent(QFocusEvent* event) override
    {
        QTabBar::focusInEvent(event);
        // The focus is on the tab in front, as the bar tells when the tab
        // changes under the focus: read out by its caption, not as a bare
        // list.
        // Told after the toolkit's own news of the bar taking the focus.
        QTimer::singleShot(0, this, [this] {
            if (QAccessible::isActive() && hasFocus() && currentIndex() >= 0) {
                QAccessibleEvent focus(this, QAccessible::Focus);
                focus.setChild(currentIndex());
                QAccessible::updateAccessibility(&focus);
            }
        });
    }
};

// The pages under the tabs, one in front at a time: screen readers name
// the sheet the focus enters by its page, and need not hear of the stack
// they lie in. Qt 6.4 gives the stack the role of a layered pane, which Orca
// reads out before every sheet.
QAccessibleInterface* stackAccessible(const QString& className, QObject* object)
{
    if (className == QLatin1String("QStackedWidget") && qobject_cast<QTabWidget*>(object->parent()))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Client);
    if (className == QLatin1String("SheetPage"))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Grouping);
    return nullptr;
}

// One tab as screen readers see it: a page tab named by its caption, chosen
// when its sheet is in front, and disabled when its sheet takes no input.
// Qt 6.4's own tab (QAccessibleTabButton) takes the whole bar's state, calls
// the tab in front "focused" even while the focus is elsewhere, and never
// says that a tab is disabled or selected.
class TabAccessible : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    TabAccessible(QTabBar* bar, int index)
        : m_bar(bar)
        , m_index(index)
    {
    }

    bool isValid() const override { return m_bar && m_index < m_bar->count(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return parent() ? parent()->window() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(m_bar.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::PageTab; }

    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return QString();
        if (t == QAccessible::Name) {
            // The sheet's page knows how a sentence names it.
            const auto* tabs = qobject_cast<const QTabWidget*>(m_bar->parentWidget());
            const QWidget* page = tabs ? tabs->widget(m_index) : nullptr;
            return page && !page->accessibleName().isEmpty() ? page->accessibleName()
                                                             : withoutMnemonic(m_bar->tabText(m_index));
        }
        if (t == QAccessible::Description)
            return m_bar->tabToolTip(m_index);
        return QString();
    }
    void setText(QAccessible::Text, const QString&) override {}

    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid())
            return s;
        const QAccessibleInterface* bar = parent();
        if (bar)
            s = bar->state();
        s.disabled = !m_bar->isEnabled() || !m_bar->isTabEnabled(m_index);
        s.selectable = !s.disabled;
        s.selected = m_index == m_bar->currentIndex();
        s.focused = s.selected && m_bar->hasFocus();
        s.invisible = !m_bar->isTabVisible(m_index) || (bar && bar->state().invisible);
        s.offscreen = s.invisible;
        return s;
    }

    QRect rect() const override
    {
        if (!isValid())
            return QRect();
        const QRect tab = m_bar->tabRect(m_index);
        return QRect(m_bar->mapToGlobal(tab.topLeft()), tab.size());
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override
    {
        if (name == pressAction() && isValid() && m_bar->isTabEnabled(m_index))
            m_bar->setCurrentIndex(m_index);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QPointer<QTabBar> m_bar;
    int m_index;
};

// The bar: a page tab list whose children are the tabs above.
class TabBarAccessible : public QAccessibleWidget
{
public:
    explicit TabBarAccessible(QTabBar* bar)
        : QAccessibleWidget(bar, QAccessible::PageTabList)
    {
    }

    ~TabBarAccessible() override
    {
        for (QAccessible::Id id : std::as_const(m_tabs))
            QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return bar()->count(); }

    QAccessibleInterface* child(int index) const override
    {
        if (index < 0 || index >= bar()->count())
            return nullptr;
        auto it = m_tabs.constFind(index);
        if (it == m_tabs.constEnd())
            it = m_tabs.insert(index, QAccessible::registerAccessibleInterface(new TabAccessible(bar(), index)));
        return QAccessible::accessibleInterface(*it);
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        for (auto it = m_tabs.constBegin(); it != m_tabs.constEnd(); ++it) {
            if (QAccessible::accessibleInterface(*it) == child)
                return it.key();
        }
        return -1;
    }

    QAccessibleInterface* childAt(int x, int y) const override
    {
        const int index = bar()->tabAt(bar()->mapFromGlobal(QPoint(x, y)));
        return index >= 0 ? child(index) : nullptr;
    }

    QAccessibleInterface* focusChild() const override
    {
        return bar()->hasFocus() ? child(bar()->currentIndex()) : nullptr;
    }

private:
    QTabBar* bar() const { return static_cast<QTabBar*>(widget()); }

    mutable QHash<int, QAccessible::Id> m_tabs;
};

QAccessibleInterface* tabBarAccessible(const QString& className, QObject* object)
{
    if (className == QLatin1String("SheetTabBar"))
        return new TabBarAccessible(static_cast<QTabBar*>(object));
    return nullptr;
}

} // namespace

SheetTabs::SheetTabs(QWidget* parent)
    : QTabWidget(parent)
{
    static const bool installed = [] {
        QAccessible::installFactory(tabBarAccessible);
        QAccessible::installFactory(stackAccessible);
        return true;
    }();
    Q_UNUSED(installed);
    setTabBar(new SheetTabBar(this));
}

SheetPage::SheetPage(const QString& name)
{
    setAccessibleName(name);
}

void SheetTabs::setSheetEnabled(int sheet, bool enabled)
{
    if (isTabEnabled(sheet) == enabled)
        return;
    setTabEnabled(sheet, enabled);
    if (!QAccessible::isActive())
        return;
    QAccessible::State changed;
    changed.disabled = true;
    QAccessibleStateChangeEvent event(tabBar(), changed);
    event.setChild(sheet);
    QAccessible::updateAccessibility(&event);
}

#include "SheetTabs.moc"
