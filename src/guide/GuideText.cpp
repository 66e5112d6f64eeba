/*
 * Reads the guide's structure from its lines. contents finds the list under the "TARTALOM" line
 * and pairs each entry with its heading. lineOf uses those headings as block boundaries and finds
 * an anchor's line inside a block. Each call rebuilds the contents from the lines it is given.
 */
#include "GuideText.h"

#include "base/Failure.h"

#include <QFile>
#include <QRegularExpression>

#include <algorithm>

namespace GuideText {

const QStringList& standardLines()
{
    static const QStringList lines = [] {
        QFile file(QStringLiteral(":/guide.txt"));
        if (!file.open(QIODevice::ReadOnly))
            throw Failure(QStringLiteral("guide.txt: the resource is missing"));
        return QString::fromUtf8(file.readAll()).split(u'\n');
    }();
    return lines;
}

QList<Entry> contents(const QStringList& lines)
{
    // Only a line that reads exactly "TARTALOM" starts the list. Without one, the entry list is
    // empty.
    const qsizetype title = lines.indexOf(QStringLiteral("TARTALOM"));
    if (title < 0)
        return {};
    qsizetype end = title + 1;
    // The list runs up to the first blank or whitespace-only line.
    while (end < lines.size() && !lines.at(end).trimmed().isEmpty())
        ++end;
    QList<Entry> entries;
    for (qsizetype i = title + 1; i < end; ++i)
        entries.append({int(i), int(lines.indexOf(lines.at(i).toUpper(), end))});
    return entries;
}

Entry entryAt(const QStringList& lines, int line)
{
    const QList<Entry> entries = contents(lines);
    const auto it = std::find_if(entries.cbegin(), entries.cend(), [line](const Entry& e) { return e.line == line; });
    return it == entries.cend() ? Entry{} : *it;
}

QString blockName(const QString& heading)
{
    static const QRegularExpression number(QStringLiteral("^\\d+\\.\\s+"));
    return QString(heading).remove(number);
}

int lineOf(const QStringList& lines, const GuideAnchor& anchor)
{
    if (anchor.isNull())
        return 0;
    QList<int> headings;
    for (const Entry& e : contents(lines)) {
        if (e.heading >= 0)
            headings.append(e.heading);
    }
    // After sorting by line, each block runs from its heading to the next heading or to the end of
    // the text.
    std::sort(headings.begin(), headings.end());
    for (qsizetype i = 0; i < headings.size(); ++i) {
        const int heading = headings.at(i);
        // Only the first heading with the block's name is searched. If that block lacks the line,
        // the result is -1.
        if (blockName(lines.at(heading)) != anchor.block)
            continue;
        if (anchor.line.isEmpty())
            return heading;
        const int end = i + 1 < headings.size() ? headings.at(i + 1) : int(lines.size());
        for (int l = heading + 1; l < end; ++l) {
            if (lines.at(l).startsWith(anchor.line))
                return l;
        }
        return -1;
    }
    return -1;
}

} // namespace GuideText
