#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// A place in the filling guide: a block, named by its heading without the
// heading's number, and in it, optionally, the first line that opens with
// the given text. A null anchor is the top of the guide.
struct GuideAnchor
{
    QString block;
    QString line;

    bool isNull() const { return block.isEmpty(); }
    bool operator==(const GuideAnchor&) const = default;
};

// The structure of the guide's text: the contents list under "TARTALOM"
// names the blocks, each block opening with its entry in capitals. The
// window's copy of the text may have been edited by the user, so everything
// here reads the lines it is given and copes with what it does not find.
namespace GuideText {

// The guide compiled into the program, one entry a line.
const QStringList& standardLines();

struct Entry
{
    int line = -1;    // the entry in the contents list
    int heading = -1; // the heading of its block; -1 when no line reads so
};

// The entries of the contents list, in its order.
QList<Entry> contents(const QStringList& lines);

// The entry that stands on a line, if any.
Entry entryAt(const QStringList& lines, int line);

// A heading without its number: "4. I. ROVAT: ADÓALANY" is block
// "I. ROVAT: ADÓALANY".
QString blockName(const QString& heading);

// The line an anchor stands at: its block's heading, or the first line of
// the block that opens with the anchor's line; 0 for a null anchor, -1 when
// the text has no such block or line.
int lineOf(const QStringList& lines, const GuideAnchor& anchor);

} // namespace GuideText
