#pragma once

#include "PreparedReport.h"
#include "base/Failure.h"

// A failure that a field of the return causes, and that the user mends
// there: the print command puts the focus on it once its message is read.
class FieldFailure : public Failure
{
public:
    FieldFailure(QString message, FieldTarget target)
        : Failure(std::move(message))
        , m_target(target)
    {
    }

    const FieldTarget& target() const noexcept { return m_target; }

private:
    FieldTarget m_target;
};
