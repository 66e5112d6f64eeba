#include "Windows1250Validator.h"

#include "base/Windows1250.h"

Windows1250Validator::Windows1250Validator(QLineEdit* editor, std::function<int()> longest)
    : FieldValidator(editor)
    , m_longest(std::move(longest))
{
}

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
    // Only what lengthens the text is held against the limit: what comes in
    // beyond the room left is refused like a character outside the code page.
    if (m_longest && !kept.isEmpty()) {
        const int longest = m_longest();
        const qsizetype rest = change.before.size() - change.removed;
        if (longest > 0 && rest + kept.size() > std::max<qsizetype>(longest, change.before.size())) {
            const qsizetype room = std::max<qsizetype>(0, std::max<qsizetype>(longest, change.before.size()) - rest);
            refused += int(kept.size() - room);
            kept.truncate(room);
        }
    }
    // A refused character leaves a selection it was typed over in place.
    if (kept.isEmpty() && !change.inserted.isEmpty())
        return {change.before, change.start, refused};
    QString text = change.before;
    text.replace(change.start, change.removed, kept);
    return {text, change.start + int(kept.size()), refused};
}
