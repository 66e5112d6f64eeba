#include "FieldValidator.h"

#include <QApplication>
#include <QLineEdit>

FieldValidator::FieldValidator(QLineEdit* editor)
    : QValidator(editor)
{
    // The line edit takes a selection away before it asks about the new text.
    connect(editor, &QLineEdit::selectionChanged, this, [this, editor] {
        m_selectionStart = editor->selectionStart();
        m_selectionLength = int(editor->selectedText().size());
    });
}

FieldValidator::Change FieldValidator::changeTo(const QString& input, int pos) const
{
    // A key typed or a text pasted over the selection replaces just that.
    const int kept = int(m_shown.size()) - m_selectionLength;
    if (m_selectionStart >= 0 && m_selectionLength > 0 && m_selectionStart + m_selectionLength <= m_shown.size()
        && input.size() >= kept && input.startsWith(QStringView(m_shown).left(m_selectionStart))
        && input.endsWith(QStringView(m_shown).mid(m_selectionStart + m_selectionLength))) {
        return {m_shown, m_selectionStart, m_selectionLength, input.mid(m_selectionStart, input.size() - kept)};
    }
    // Otherwise the text that changed lies between what stayed at either
    // end. The caret stands after what came in (or where something went), so
    // the unchanged end runs no further left than the caret: a "1" typed
    // before "1 111" came first, not after the first "1".
    const int caret = std::clamp(pos, 0, int(input.size()));
    int suffix = 0;
    while (suffix < m_shown.size() && suffix < input.size() - caret
           && m_shown.at(m_shown.size() - 1 - suffix) == input.at(input.size() - 1 - suffix))
        ++suffix;
    int prefix = 0;
    while (prefix < m_shown.size() - suffix && prefix < input.size() - suffix && m_shown.at(prefix) == input.at(prefix))
        ++prefix;
    return {m_shown, prefix, int(m_shown.size()) - suffix - prefix, input.mid(prefix, input.size() - suffix - prefix)};
}

QValidator::State FieldValidator::validate(QString& input, int& pos) const
{
    if (input == m_shown)
        return Acceptable;
    const Outcome outcome = filtered(changeTo(input, pos));
    for (int i = 0; i < outcome.refused; ++i) {
        QApplication::beep();
        Q_EMIT const_cast<FieldValidator*>(this)->refused();
    }
    if (outcome.text == m_shown && outcome.refused > 0)
        return Invalid; // the line edit puts back the text, the caret and the selection
    input = outcome.text;
    pos = std::clamp(outcome.cursor, 0, int(input.size()));
    // The line edit takes an acceptable text as it is given back.
    m_shown = input;
    return Acceptable;
}
