#pragma once

#include "FieldValidator.h"

#include <QLocale>

// An amount field's typing rules, for whatever brings a change: the digits,
// the regional decimal separator and "E" come in ("e" becomes "E"); "-"
// toggles the sign of the number, or of the exponent when it is typed after
// the "E", instead of coming in, and keeps a selection it is typed over; any
// other character is refused with a beep. A paste is fed in one character at
// a time. After each change the integer part is grouped in threes again.
class AmountValidator : public FieldValidator
{
    Q_OBJECT

public:
    AmountValidator(const QLocale& locale, QLineEdit* editor);

protected:
    Outcome filtered(const Change& change) const override;

private:
    QChar m_group;
    QChar m_decimal;
};
