#pragma once

#include "IdentifierChecks.h"

#include <QList>
#include <QMap>
#include <QSet>
#include <QString>

class Catalogue;
class FormModel;

// One failed check: the field to mend, where the focus goes, and what is
// wrong, in a sentence that names the field by its label.
struct CheckFailure
{
    int field = -1;
    QString message;
    bool operator==(const CheckFailure&) const = default;
};

// The checks a return passes before it goes out on paper, from a data table:
// which field holds which identifier, and the mandatory sections (fields of
// which at least one must be filled in, some only for one choice of another
// field). Messages are the table's, with the fields' labels from the
// catalogue. The checks only read the form.
class FormChecks
{
public:
    // The mandatory sections count from the first print attempt on, so that
    // a fresh form is not covered in complaints.
    enum class Scope { Identifiers, WithMandatorySections };

    // The table compiled into the program, read against the standard
    // catalogue; a damaged one throws Failure naming the problem.
    static const FormChecks& standard();
    // Reads a table against a catalogue; on failure returns an empty one and
    // sets *error to the first problem.
    static FormChecks fromJson(const QByteArray& json, const Catalogue& catalogue, QString* error);

    // Every failed check, in the order the form is filled in. An empty
    // optional field fails nothing. The model must use the table's catalogue.
    QList<CheckFailure> evaluate(const FormModel& model, Scope scope) const;
    // Every field a failure can name, in the same order.
    const QList<int>& fields() const { return m_fields; }
    // Whether a change of the field can change the outcome.
    bool reads(int field) const { return m_inputs.contains(field); }

private:
    enum class Kind { TaxNumber, TaxIdentificationMark, BankAccount, Email };

    struct IdentifierCheck
    {
        int field = -1;
        Kind kind = Kind::TaxNumber;
        int birthDate = -1;     // a date field the identifier must agree with
        int birthDateWhen = -1; // a check box that must be checked for that
        QMap<IdentifierChecks::Fault, QString> messages;
    };
    struct MandatoryCheck
    {
        QList<int> anyOf;
        int when = -1; // a choice group; the check applies when it selects whenItem
        int whenItem = -1;
        QString message;
    };

    static IdentifierChecks::Fault verdict(const IdentifierCheck& check, const FormModel& model, const QString& text);

    const Catalogue* m_catalogue = nullptr;
    QList<IdentifierCheck> m_identifiers;
    QList<MandatoryCheck> m_mandatory;
    QList<int> m_fields;
    QSet<int> m_inputs;
};
