#pragma once

#include <QString>
#include <QValidator>

class QLineEdit;

// The one filter every change of a field's text passes, whatever brings it:
// a key with any modifier, a paste by key or by the middle mouse button, a
// drop, an input method, undo. The line edit hands each of them to its
// validator as the whole new text; this class finds what the change replaced
// and what came in its place, and lets the field's rules decide, one
// inserted character at a time, what the text becomes.
//
// It remembers the text the field holds and what of it is selected, which
// tells a key typed over a selection from one typed beside it. A text the
// program itself shows
// (the model's) is announced with setShown() first, so that it passes as it
// is rather than as if it had been typed.
class FieldValidator : public QValidator
{
    Q_OBJECT

public:
    // Filters the editor's changes; the editor owns it.
    explicit FieldValidator(QLineEdit* editor);

    void setShown(const QString& text) { m_shown = text; }
    const QString& shown() const { return m_shown; }

    State validate(QString& input, int& pos) const final;

Q_SIGNALS:
    // A character was refused (and the platform beeped).
    void refused();

protected:
    // One change: `removed` characters of `before` from `start` on gave way
    // to `inserted`.
    struct Change
    {
        QString before;
        int start = 0;
        int removed = 0;
        QString inserted;
    };
    struct Outcome
    {
        QString text;
        int cursor = 0;
        int refused = 0; // characters refused
    };
    // What the change makes of the text by the field's rules; a change whose
    // every inserted character is refused leaves the text as it was.
    virtual Outcome filtered(const Change& change) const = 0;

private:
    Change changeTo(const QString& input, int pos) const;

    mutable QString m_shown;
    // The selection in m_shown; -1 for none.
    int m_selectionStart = -1;
    int m_selectionLength = 0;
};
