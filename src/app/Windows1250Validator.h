#pragma once

#include "FieldValidator.h"

#include <functional>

// A text field's filter: only characters that the saved form's code page can
// hold come in, so that nothing typed or pasted is lost silently by a save,
// and, where given a limit, no more than the printout can show. Each other
// character is refused with a beep; the rest of a paste comes in. A text
// already longer than the limit (a loaded one) may still be shortened.
class Windows1250Validator : public FieldValidator
{
    Q_OBJECT

public:
    // longest: the most characters the text may have, worked out when first
    // needed; none, or 0, for no limit.
    explicit Windows1250Validator(QLineEdit* editor, std::function<int()> longest = {});

protected:
    Outcome filtered(const Change& change) const override;

private:
    std::function<int()> m_longest;
};
