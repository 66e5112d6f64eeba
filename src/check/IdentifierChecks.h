#pragma once

#include <QDate>
#include <QStringView>

// The checks of the identifiers a return carries, each by the rule its
// issuer uses, so that a mistyped digit shows before the paper goes out.
// Leading and trailing blanks are ignored; an empty text has the wrong form
// (whether an empty field may stay empty is the caller's business).
namespace IdentifierChecks {

enum class Fault {
    None,
    Form,        // wrong length, letters, separators in the wrong place
    CheckDigit,  // the check digit disagrees with the other digits
    VatCode,     // tax number: the digit after the first group is not 1 to 5
    NeverIssued, // tax identification mark: its check sum leaves 10
    BirthDate,   // tax identification mark: digits 2 to 6 disagree with the date of birth
    Grouping,    // bank account: 16 or 24 digits, but not in groups of eight
};

// "xxxxxxxx-y-zz", the groups joined by a hyphen, a space or nothing.
Fault taxNumber(QStringView text);
// Ten digits, the first 8. birthDate, when valid, must be the day that
// digits 2 to 6 count from 1867-01-01.
Fault taxIdentificationMark(QStringView text, QDate birthDate = {});
// Two or three groups of 8 digits joined by a hyphen, a space or nothing;
// the right number of digits grouped otherwise is a Grouping fault.
Fault bankAccount(QStringView text);
// One "@" with text on both sides and a dot inside the domain, no blanks.
Fault email(QStringView text);

} // namespace IdentifierChecks
