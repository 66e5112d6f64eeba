#include "LineFieldAccessible.h"

#include <QAccessibleWidget>
#include <QLineEdit>

namespace {

// A field of the return as screen readers see it: a text field, editable or
// read only, never both. Qt 6.4's own account of a line edit
// (QAccessibleLineEdit::state) marks every line edit editable, read-only
// ones too, and offers them the editable-text interface, so that a computed
// line is heard as one to type in. Whatever this changes goes through the
// field's filter, as typing does.
class LineAccessible : public QAccessibleWidget,
                       public QAccessibleTextInterface,
                       public QAccessibleEditableTextInterface
{
public:
    explicit LineAccessible(QLineEdit* field)
        : QAccessibleWidget(field, QAccessible::EditableText)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Value ? field()->text() : QAccessibleWidget::text(t);
    }

    void setText(QAccessible::Text t, const QString& text) override
    {
        if (t != QAccessible::Value) {
            QAccessibleWidget::setText(t, text);
        } else if (!field()->isReadOnly()) {
            field()->selectAll();
            field()->insert(text);
        }
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = field()->isReadOnly();
        s.editable = !s.readOnly;
        s.selectableText = true;
        return s;
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::EditableTextInterface && !field()->isReadOnly())
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    void selection(int index, int* start, int* end) const override
    {
        *start = *end = 0;
        if (index == 0 && field()->hasSelectedText()) {
            *start = field()->selectionStart();
            *end = *start + field()->selectionLength();
        }
    }
    int selectionCount() const override { return field()->hasSelectedText() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int) override { field()->deselect(); }
    void setSelection(int, int start, int end) override { field()->setSelection(start, end - start); }
    int cursorPosition() const override { return field()->cursorPosition(); }
    void setCursorPosition(int position) override { field()->setCursorPosition(position); }
    QString text(int start, int end) const override { return field()->text().mid(start, end - start); }
    int characterCount() const override { return int(field()->text().size()); }

    QRect characterRect(int offset) const override
    {
        // The text stands at the right of an amount field's contents, at
        // the left of a text field's.
        const QString text = field()->text();
        if (offset < 0 || offset >= text.size())
            return QRect();
        const QFontMetrics metrics = field()->fontMetrics();
        const QRect contents = field()->contentsRect().marginsRemoved(field()->textMargins());
        const int start = field()->alignment() & Qt::AlignRight ? contents.right() - 2 - metrics.horizontalAdvance(text)
                                                                : contents.left() + 2;
        const int left = start + metrics.horizontalAdvance(text.left(offset));
        const QRect character(left, contents.center().y() - metrics.height() / 2,
                              metrics.horizontalAdvance(text.at(offset)), metrics.height());
        return QRect(field()->mapToGlobal(character.topLeft()), character.size());
    }

    int offsetAtPoint(const QPoint& point) const override
    {
        return field()->cursorPositionAt(field()->mapFromGlobal(point));
    }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* start, int* end) const override
    {
        *start = *end = offset;
        return QString();
    }

    void deleteText(int start, int end) override
    {
        field()->setSelection(start, end - start);
        field()->del();
    }
    void insertText(int offset, const QString& text) override
    {
        field()->setCursorPosition(offset);
        field()->insert(text);
    }
    void replaceText(int start, int end, const QString& text) override
    {
        field()->setSelection(start, end - start);
        field()->insert(text);
    }

private:
    QLineEdit* field() const { return static_cast<QLineEdit*>(widget()); }
};

QAccessibleInterface* lineAccessible(const QString& className, QObject* object)
{
    if (className == QLatin1String("AmountField") || className == QLatin1String("TextField")
        || className == QLatin1String("FocusHolder"))
        return new LineAccessible(static_cast<QLineEdit*>(object));
    return nullptr;
}

} // namespace

void LineFieldAccessible::install()
{
    static const bool installed = [] {
        QAccessible::installFactory(lineAccessible);
        return true;
    }();
    Q_UNUSED(installed);
}
