#include "AmountField.h"

#include "AmountValidator.h"
#include "Colors.h"
#include "Guard.h"
#include "base/Amount.h"
#include "model/FormModel.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QKeyEvent>

namespace {

// An amount field as screen readers see it: a text field, editable or read
// only (a result), never both, which is what the toolkit's own account of a
// read-only line edit says. Whatever it changes goes through the field's
// filter, as typing does.
class AmountAccessible : public QAccessibleWidget,
                         public QAccessibleTextInterface,
                         public QAccessibleEditableTextInterface
{
public:
    explicit AmountAccessible(QLineEdit* field)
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
        // The text stands at the right of the field's contents.
        const QString text = field()->text();
        if (offset < 0 || offset >= text.size())
            return QRect();
        const QFontMetrics metrics = field()->fontMetrics();
        const QRect contents = field()->contentsRect().marginsRemoved(field()->textMargins());
        const int left =
            contents.right() - 2 - metrics.horizontalAdvance(text) + metrics.horizontalAdvance(text.left(offset));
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

QAccessibleInterface* amountAccessible(const QString& className, QObject* object)
{
    if (className == QLatin1String("AmountField"))
        return new AmountAccessible(static_cast<QLineEdit*>(object));
    return nullptr;
}

} // namespace

AmountField::AmountField(FormModel& model, int field, QWidget* parent, ConfirmChange confirm)
    : QLineEdit(parent)
    , m_model(model)
    , m_field(field)
    , m_validator(new AmountValidator(model.locale(), this))
    , m_confirm(std::move(confirm))
{
    static const bool accessible = [] {
        QAccessible::installFactory(amountAccessible);
        return true;
    }();
    Q_UNUSED(accessible);
    const FieldInfo& info = model.info(field);
    setObjectName(info.name);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The menu's copy and cut would take the group separators along.
    setContextMenuPolicy(Qt::NoContextMenu);
    if (info.computed)
        showAsResult();
    showModelText();
    setValidator(m_validator);
    connect(this, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (m_confirm && !m_confirm(m_field)) {
            showModelText();
            return;
        }
        guarded(this, [&] { m_model.setText(m_field, text); });
    });
    connect(&model, &FormModel::textChanged, this, [this](int changed) {
        if (changed == m_field)
            showModelText();
    });
}

void AmountField::showAsResult()
{
    // Only the weight is the field's own; face and size come from where it
    // stands.
    QFont bold;
    bold.setBold(true);
    setFont(bold);
    showResultColours();
    if (parentWidget())
        parentWidget()->installEventFilter(this);
    // Screen readers say that a result takes no input; a computed line that
    // a choice opens for input takes it as usual.
    auto followEnabled = [this] { setReadOnly(!m_model.isEnabled(m_field)); };
    followEnabled();
    connect(&m_model, &FormModel::enabledChanged, this, [this, followEnabled](int changed) {
        if (changed == m_field)
            followEnabled();
    });
}

void AmountField::showResultColours()
{
    // The calculations' results are what a taxpayer looks for: dark on the
    // sheet's colour, not the faint grey of a field that is switched off.
    // In a group box or on a sheet that is switched off a result is greyed
    // like everything around it.
    const QWidget* around = parentWidget();
    if (around && !around->isEnabled()) {
        setPalette(QPalette());
        return;
    }
    QPalette palette = this->palette();
    palette.setColor(QPalette::Disabled, QPalette::Text, colorFromBgr(Colors::resultText));
    palette.setColor(QPalette::Disabled, QPalette::Base, colorFromBgr(Colors::resultBase));
    setPalette(palette);
}

bool AmountField::eventFilter(QObject* watched, QEvent* event)
{
    // A result is disabled for good, so a group box or sheet switched on or
    // off tells only the widget it stands in.
    if (watched == parentWidget() && event->type() == QEvent::EnabledChange)
        showResultColours();
    return QLineEdit::eventFilter(watched, event);
}

void AmountField::showModelText()
{
    const QString text = m_model.text(m_field);
    if (text == QLineEdit::text())
        return;
    const int cursor = cursorPosition();
    // The model's text is shown as it is, not typed.
    m_validator->setShown(text);
    setText(text);
    setCursorPosition(std::min(cursor, int(text.size())));
}

void AmountField::copySelection(bool cut)
{
    if (!hasSelectedText())
        return;
    QString selected = selectedText();
    selected.remove(Amount::groupSeparator(m_model.locale()));
    QGuiApplication::clipboard()->setText(selected);
    if (cut)
        del();
}

void AmountField::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Copy)) {
        copySelection(false);
        return;
    }
    if (event->matches(QKeySequence::Cut)) {
        copySelection(true);
        return;
    }
    // The keypad's decimal key types the regional separator.
    const QString typed = event->text();
    if ((event->modifiers() & Qt::KeypadModifier) && (typed == u"." || typed == u",")) {
        QKeyEvent separator(event->type(), event->key(), event->modifiers(),
                            QString(Amount::decimalSeparator(m_model.locale())), event->isAutoRepeat(),
                            ushort(event->count()));
        QLineEdit::keyPressEvent(&separator);
        event->setAccepted(separator.isAccepted());
        return;
    }
    // Everything else, typing included, as any line edit; the validator
    // filters what it changes.
    QLineEdit::keyPressEvent(event);
}

void AmountField::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason
        || event->reason() == Qt::MenuBarFocusReason)
        return;
    guarded(this, [&] { m_model.leaveField(m_field); });
}
