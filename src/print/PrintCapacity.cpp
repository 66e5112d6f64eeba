#include "PrintCapacity.h"

#include "ReportFonts.h"
#include "ReportTemplate.h"
#include "TextBlock.h"
#include "base/Windows1250.h"
#include "model/Catalogue.h"

#include <QFontMetricsF>
#include <QHash>

namespace {

// The narrowest letter of the code page in a face, blanks aside: a blank at
// the end of a line takes no room.
QChar narrowestLetter(const QString& family, bool bold)
{
    static QHash<std::pair<QString, bool>, QChar> known;
    const auto it = known.constFind({family, bold});
    if (it != known.constEnd())
        return *it;
    const QFontMetricsF metrics(ReportFonts::font(family, 100, bold));
    QChar narrowest = u'i';
    qreal least = metrics.horizontalAdvance(narrowest);
    for (char16_t code = 0x21; code < 0x2200; ++code) {
        const QChar ch(code);
        if (ch.isSpace() || !ch.isPrint() || !Windows1250::canEncode(QString(ch)) || !metrics.inFont(ch))
            continue;
        const qreal advance = metrics.horizontalAdvance(ch);
        if (advance > 0 && advance < least) {
            least = advance;
            narrowest = ch;
        }
    }
    known.insert({family, bold}, narrowest);
    return narrowest;
}

// How many of the narrowest letter an object shows whole at its smallest size.
int capacityOf(const ReportObject& object)
{
    PreparedText text;
    text.name = object.name;
    text.rect = QRectF(object.left, object.top, object.width, object.height);
    text.fontFamily = object.fontFamily;
    text.bold = object.bold;
    text.sideMargin = object.sideMargin;
    text.alignment = object.alignment;
    const qreal smallest = TextBlock::smallestSize(object.pointSize);
    text.pointSize = smallest;
    const QChar letter = narrowestLetter(object.fontFamily, object.bold);
    auto holds = [&](int count) {
        text.runs = {{QString(count, letter), false}};
        return TextBlock::fitsAt(text, smallest);
    };
    // Doubling, then halving: a text that fits is no longer than one that
    // does not.
    int low = 0;
    int high = 64;
    while (holds(high)) {
        low = high;
        high *= 2;
    }
    while (high - low > 1) {
        const int mid = (low + high) / 2;
        (holds(mid) ? low : high) = mid;
    }
    return low;
}

} // namespace

namespace PrintCapacity {

int ofField(const ReportTemplate& report, const Catalogue& catalogue, int field, int column)
{
    ReportFonts::install();
    int most = 0;
    using Form = ReportVariable::Form;
    for (const ReportVariable& v : report.variables.variables) {
        QStringList reads;
        if (v.form == Form::Text || (v.form == Form::Cell && v.column == column))
            reads = {v.field};
        else if (v.form == Form::FirstNonEmpty)
            reads = v.fields;
        bool ours = false;
        for (const QString& reference : std::as_const(reads))
            ours = ours || catalogue.find(reference) == field;
        if (!ours)
            continue;
        const QString slot = u'[' + v.name + u']';
        for (const ReportPage& page : report.pages) {
            for (const ReportObject& object : page.objects) {
                if (object.kind == ReportObjectKind::Text && !object.noSlots && object.text.contains(slot))
                    most = std::max(most, capacityOf(object));
            }
        }
    }
    return most;
}

int standard(int field, int column)
{
    static QHash<std::pair<int, int>, int> known;
    const std::pair<int, int> key(field, column);
    const auto it = known.constFind(key);
    if (it != known.constEnd())
        return *it;
    const int capacity = ofField(ReportTemplate::standard(), Catalogue::standard(), field, column);
    known.insert(key, capacity);
    return capacity;
}

} // namespace PrintCapacity
