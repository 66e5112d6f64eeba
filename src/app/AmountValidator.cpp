#include "AmountValidator.h"

#include "base/Amount.h"

namespace {

// Splits a text into sign, integer digits and the rest (fraction, exponent),
// ignoring group separators, and puts the groups back.
QString regrouped(const QString& text, QChar group, QChar decimal, int* cursor)
{
    int integerEnd = int(text.size());
    for (int i = 0; i < text.size(); ++i) {
        if (text[i] == decimal || text[i] == u'E') {
            integerEnd = i;
            break;
        }
    }
    const bool negative = text.startsWith(u'-');
    QString digits;
    int digitsBeforeCursor = 0;
    for (int i = negative ? 1 : 0; i < integerEnd; ++i) {
        if (text[i] == group)
            continue;
        digits += text[i];
        if (i < *cursor)
            ++digitsBeforeCursor;
    }
    QString result = negative ? QStringLiteral("-") : QString();
    const int sign = int(result.size());
    result += Amount::groupDigits(digits, group);
    const int shift = int(result.size()) - integerEnd;
    result += text.mid(integerEnd);
    // A caret among the digits stays after the same digit; one after them
    // moves with the text.
    *cursor =
        *cursor <= integerEnd ? sign + Amount::groupedPosition(digits.size(), digitsBeforeCursor) : *cursor + shift;
    return result;
}

} // namespace

AmountValidator::AmountValidator(const QLocale& locale, QLineEdit* editor)
    : FieldValidator(editor)
    , m_group(Amount::groupSeparator(locale))
    , m_decimal(Amount::decimalSeparator(locale))
{
}

FieldValidator::Outcome AmountValidator::filtered(const Change& change) const
{
    QString text = change.before;
    int cursor = change.start;
    // What the change replaces goes only once a character comes in for it:
    // "-" signs the number with the selection in it, and a refused
    // character leaves it. A change that brings nothing is a deletion.
    int selection = change.start;
    int selected = change.removed;
    if (change.inserted.isEmpty()) {
        text.remove(selection, selected);
        selected = 0;
    }
    int refused = 0;
    for (QChar ch : change.inserted) {
        if (ch == u'e')
            ch = u'E';
        if (ch == u'-') {
            // The sign of the exponent when the caret stands after the "E",
            // otherwise the sign of the number.
            const int exponent = int(text.indexOf(u'E'));
            const int at = (exponent >= 0 && cursor > exponent) ? exponent + 1 : 0;
            const int shift = text.mid(at, 1) == u"-" ? -1 : 1;
            if (shift < 0)
                text.remove(at, 1);
            else
                text.insert(at, u'-');
            if (cursor > at || (shift > 0 && cursor == at))
                cursor += shift;
            if (selection > at || (shift > 0 && selection == at))
                selection += shift;
        } else if ((ch.isDigit() && ch.unicode() < 128) || ch == m_decimal || ch == u'E') {
            if (selected > 0) {
                text.remove(selection, selected);
                cursor = selection;
                selected = 0;
            }
            text.insert(cursor, ch);
            ++cursor;
        } else {
            ++refused;
        }
    }
    return {regrouped(text, m_group, m_decimal, &cursor), cursor, refused};
}
