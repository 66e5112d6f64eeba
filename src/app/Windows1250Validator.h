#pragma once

#include <QValidator>

#include <functional>

// Accepts only characters that the saved form's code page can hold, so that
// nothing typed is lost silently by a save, and, where given a limit, no text
// longer than the printout can show; a refused edit beeps. A text already
// longer than the limit (a loaded one) may still be shortened.
class Windows1250Validator : public QValidator
{
    Q_OBJECT

public:
    // longest: the most characters the text may have, worked out when first
    // needed; none, or 0, for no limit.
    explicit Windows1250Validator(QObject* parent = nullptr, std::function<int()> longest = {});
    State validate(QString& input, int& pos) const override;

private:
    std::function<int()> m_longest;
    qsizetype m_before = 0; // the text's length before the edit validated
};
