#include "AmountField.h"

#include "AmountValidator.h"
#include "Colors.h"
#include "Guard.h"
#include "LineFieldAccessible.h"
#include "base/Amount.h"
#include "model/FormModel.h"

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QTimer>

AmountField::AmountField(FormModel& model, int field, QWidget* parent, ConfirmChange confirm)
    : QLineEdit(parent)
    , m_model(model)
    , m_field(field)
    , m_validator(new AmountValidator(model.locale(), this))
    , m_confirm(std::move(confirm))
{
    LineFieldAccessible::install();
    const FieldInfo& info = model.info(field);
    setObjectName(info.name);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The menu's copy and cut would take the group separators along.
    setContextMenuPolicy(Qt::NoContextMenu);
    if (info.computed) {
        // Only the weight is the field's own; face and size come from where
        // it stands.
        QFont bold;
        bold.setBold(true);
        setFont(bold);
    }
    // A line that the rules fill is read only, not disabled: Tab reaches
    // it and screen readers read its value, saying that it takes no input.
    auto followEnabled = [this] {
        setReadOnly(!m_model.isEnabled(m_field));
        showResultColours();
    };
    followEnabled();
    connect(&m_model, &FormModel::enabledChanged, this, [this, followEnabled](int changed) {
        if (changed == m_field)
            followEnabled();
    });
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

void AmountField::showResultColours()
{
    // The rules' results are what a taxpayer looks for: dark on the sheet's
    // colour, not the faint grey of a field that is switched off. In a group
    // box or on a sheet that is switched off a result is greyed like
    // everything around it; an input is white.
    if (!isEnabled() || !isReadOnly()) {
        setPalette(QPalette());
        return;
    }
    QPalette palette;
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Text, colorFromBgr(Colors::resultText));
        palette.setColor(group, QPalette::Base, colorFromBgr(Colors::resultBase));
    }
    setPalette(palette);
}

void AmountField::changeEvent(QEvent* event)
{
    QLineEdit::changeEvent(event);
    // A sheet or group box switched on or off.
    if (event->type() == QEvent::EnabledChange)
        showResultColours();
}

void AmountField::showModelText()
{
    const QString text = m_model.text(m_field);
    if (text == QLineEdit::text())
        return;
    const int cursor = cursorPosition();
    // The toolkit counts the focus as here before the field it leaves has
    // been told: what counts is whether it has come in.
    if (!m_focusedIn && !m_changedJustNow) {
        m_changedJustNow = true;
        QTimer::singleShot(0, this, [this] { m_changedJustNow = false; });
    }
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
    if (cut && !isReadOnly())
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

void AmountField::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    m_focusedIn = true;
    // A screen reader learns of the new value before it learns of the
    // focus, and takes the field for one already announced.
    if (m_changedJustNow)
        Q_EMIT enteredAsChanged(QStringLiteral("%1: %2").arg(accessibleName(), text()));
}

void AmountField::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    m_focusedIn = false;
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason
        || event->reason() == Qt::MenuBarFocusReason)
        return;
    guarded(this, [&] { m_model.leaveField(m_field); });
}
