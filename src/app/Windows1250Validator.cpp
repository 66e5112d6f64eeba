#include "Windows1250Validator.h"

#include "base/Windows1250.h"

FieldValidator::Outcome Windows1250Validator::filtered(const Change& change) const
{
    QString kept;
    int refused = 0;
    for (int i = 0; i < change.inserted.size(); ++i) {
        // A character beyond the first 65536 is two halves, refused once.
        const int length = change.inserted.at(i).isHighSurrogate() && i + 1 < change.inserted.size() ? 2 : 1;
        const QString ch = change.inserted.mid(i, length);
        i += length - 1;
        if (Windows1250::canEncode(ch))
            kept += ch;
        else
            ++refused;
    }
    // A refused character leaves a selection it was typed over in place.
    if (kept.isEmpty() && !change.inserted.isEmpty())
        return {change.before, change.start, refused};
    QString text = change.before;
    text.replace(change.start, change.removed, kept);
    return {text, change.start + int(kept.size()), refused};
}
