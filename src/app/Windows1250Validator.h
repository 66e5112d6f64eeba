#pragma once

#include "FieldValidator.h"

// A text field's filter: only characters that the saved form's code page can
// hold come in, so that nothing typed or pasted is lost silently by a save.
// Each other character is refused with a beep; the rest of a paste comes in.
class Windows1250Validator : public FieldValidator
{
    Q_OBJECT

public:
    using FieldValidator::FieldValidator;

protected:
    Outcome filtered(const Change& change) const override;
};
