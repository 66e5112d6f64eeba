#include "DateFormat.h"

namespace {

// Calls visit(start, length) for each unquoted run of "y" exactly two long.
template <typename Visit> void forEachTwoDigitYear(const QString& format, Visit&& visit)
{
    bool quoted = false;
    for (qsizetype i = 0; i < format.size();) {
        const QChar ch = format.at(i);
        if (ch == u'\'') {
            quoted = !quoted;
            ++i;
            continue;
        }
        qsizetype run = 1;
        while (i + run < format.size() && format.at(i + run) == ch)
            ++run;
        if (!quoted && ch == u'y' && run == 2)
            visit(i);
        i += run;
    }
}

} // namespace

namespace DateFormat {

bool hasTwoDigitYear(const QString& format)
{
    bool found = false;
    forEachTwoDigitYear(format, [&found](qsizetype) { found = true; });
    return found;
}

QString withFourDigitYear(const QString& format)
{
    QString result = format;
    qsizetype shift = 0;
    forEachTwoDigitYear(format, [&](qsizetype at) {
        result.insert(at + shift, QStringLiteral("yy"));
        shift += 2;
    });
    return result;
}

} // namespace DateFormat
