#include "Windows1250Validator.h"

#include "base/Windows1250.h"

#include <QApplication>
#include <QLineEdit>

Windows1250Validator::Windows1250Validator(QObject* parent, std::function<int()> longest)
    : QValidator(parent)
    , m_longest(std::move(longest))
{
    // The edit's text is the changed one by the time it is validated: the
    // length before is kept as the edit reports its changes, loads included.
    if (auto* edit = qobject_cast<QLineEdit*>(parent)) {
        m_before = edit->text().size();
        connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) { m_before = text.size(); });
    }
}

QValidator::State Windows1250Validator::validate(QString& input, int& pos) const
{
    Q_UNUSED(pos);
    if (!Windows1250::canEncode(input)) {
        QApplication::beep();
        return Invalid;
    }
    if (m_longest) {
        // Only an edit that lengthens the text is measured against the limit.
        if (input.size() > m_before) {
            const int longest = m_longest();
            if (longest > 0 && input.size() > longest) {
                QApplication::beep();
                return Invalid;
            }
        }
    }
    return Acceptable;
}
