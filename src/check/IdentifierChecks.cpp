#include "IdentifierChecks.h"

#include <QString>

#include <algorithm>
#include <initializer_list>

namespace IdentifierChecks {

namespace {

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

int digit(QStringView digits, qsizetype i)
{
    return digits.at(i).unicode() - u'0';
}

// The digits of a text made of digit groups of the given sizes, each joined
// to the next by one hyphen, one space or nothing; empty for any other form.
QString groupedDigits(QStringView text, std::initializer_list<int> groups)
{
    QString digits;
    qsizetype at = 0;
    for (auto size = groups.begin(); size != groups.end(); ++size) {
        if (size != groups.begin() && at < text.size() && (text.at(at) == u'-' || text.at(at) == u' '))
            ++at;
        for (int k = 0; k < *size; ++k, ++at) {
            if (at >= text.size() || !isDigit(text.at(at)))
                return {};
            digits += text.at(at);
        }
    }
    return at == text.size() ? digits : QString();
}

// The check of the banks' account numbers, which the tax number's first
// eight digits share: the digits weighted 9, 7, 3, 1, 9, 7, 3, 1 ... sum to a
// multiple of ten. With the last weight 1, this is the same as "the last
// digit is (10 - (sum of the others mod 10)) mod 10".
bool weightedToTen(QStringView digits)
{
    static constexpr int weights[] = {9, 7, 3, 1};
    int sum = 0;
    for (qsizetype i = 0; i < digits.size(); ++i)
        sum += digit(digits, i) * weights[i % 4];
    return sum % 10 == 0;
}

// The day digits 2 to 6 of a tax identification mark count from.
const QDate markEpoch(1867, 1, 1);

} // namespace

Fault taxNumber(QStringView text)
{
    const QString digits = groupedDigits(text.trimmed(), {8, 1, 2});
    if (digits.isEmpty())
        return Fault::Form;
    if (!weightedToTen(QStringView(digits).left(8)))
        return Fault::CheckDigit;
    if (digit(digits, 8) < 1 || digit(digits, 8) > 5)
        return Fault::VatCode;
    return Fault::None;
}

Fault taxIdentificationMark(QStringView text, QDate birthDate)
{
    const QString digits = groupedDigits(text.trimmed(), {10});
    if (digits.isEmpty() || digits.at(0) != u'8')
        return Fault::Form;
    int sum = 0;
    for (int i = 1; i <= 9; ++i)
        sum += digit(digits, i - 1) * i;
    // No mark is issued whose remainder would need a two-digit check digit.
    if (sum % 11 == 10)
        return Fault::NeverIssued;
    if (sum % 11 != digit(digits, 9))
        return Fault::CheckDigit;
    if (birthDate.isValid() && markEpoch.daysTo(birthDate) != QStringView(digits).mid(1, 5).toInt())
        return Fault::BirthDate;
    return Fault::None;
}

Fault bankAccount(QStringView text)
{
    const QStringView trimmed = text.trimmed();
    QString digits = groupedDigits(trimmed, {8, 8});
    if (digits.isEmpty())
        digits = groupedDigits(trimmed, {8, 8, 8});
    if (digits.isEmpty()) {
        // The digits are all there but the separators stand elsewhere.
        const bool separatorsOnly =
            std::all_of(trimmed.begin(), trimmed.end(), [](QChar c) { return isDigit(c) || c == u'-' || c == u' '; });
        const auto count = std::count_if(trimmed.begin(), trimmed.end(), isDigit);
        return separatorsOnly && (count == 16 || count == 24) ? Fault::Grouping : Fault::Form;
    }
    const QStringView all(digits);
    // The bank and branch, then the account: each part checks itself.
    if (!weightedToTen(all.left(8)) || !weightedToTen(all.mid(8)))
        return Fault::CheckDigit;
    return Fault::None;
}

Fault email(QStringView text)
{
    const QStringView address = text.trimmed();
    if (address.count(u'@') != 1)
        return Fault::Form;
    for (QChar c : address) {
        if (c.isSpace())
            return Fault::Form;
    }
    const qsizetype at = address.indexOf(u'@');
    const QStringView domain = address.mid(at + 1);
    if (at == 0 || domain.isEmpty() || !domain.contains(u'.') || domain.startsWith(u'.') || domain.endsWith(u'.'))
        return Fault::Form;
    return Fault::None;
}

} // namespace IdentifierChecks
