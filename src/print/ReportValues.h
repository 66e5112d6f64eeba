#pragma once

#include "PreparedReport.h"
#include "ReportVariables.h"

#include <QDate>
#include <QHash>
#include <QString>

#include <functional>
#include <optional>

class FormModel;

// The report's value request (frxReport1GetValue): the text of a slot
// variable, read afresh from the return's fields at every request, by the
// template's value table. Names are compared exactly, letter case included;
// a name the table does not hold gets no value. Reading a choice group with
// no selection or a grid amount that does not read throws FieldFailure, in
// the taxpayer's words and naming the field, which ends the preparation.
class ReportValues
{
public:
    using Clock = std::function<QDate()>;

    // today gives the date that "datum" and "m901" print; barcodeText is what
    // "azon" prints; table defaults to that of the standard template.
    explicit ReportValues(const FormModel& model, Clock today = &QDate::currentDate, QString barcodeText = {},
                          const ReportVariables* table = nullptr);

    std::optional<QString> value(const QString& name) const;

    // The field a variable prints, and the grid cell; invalid for today's
    // date and the barcode text.
    FieldTarget target(const QString& name) const;
    // A field as the taxpayer knows it: its label or caption in the window
    // ("E-mail címe:"), a grid cell by its sheet, row and column ("G lap,
    // 01. sor, Köztartozás fajtája:").
    QString label(const FieldTarget& target) const;
    // Why a variable that prints a choice has nothing to print, where the
    // table says; std::nullopt for every other variable.
    std::optional<ReportNotice> missing(const QString& name) const;
    // One warning per field whose text prints cut, in page order.
    QList<ReportNotice> cutTexts(const PreparedReport& report) const;

    // The overpayment statement chosen in its choice group with its amounts;
    // no value for "Nem választom" and for no selection.
    std::optional<QString> overpaymentStatement() const;

private:
    int field(const QString& reference) const;
    QString amount(const QString& reference, const QString& suffix) const;
    QString date(QDate date) const;
    QString dateOf(const QString& reference) const;
    QString text(const QString& reference) const;
    QString selectedItem(const ReportVariable& variable) const;
    QString cellAmount(const ReportVariable& variable) const;
    std::optional<QString> statement(const ReportVariable& variable) const;

    const FormModel& m_model;
    Clock m_today;
    QString m_barcodeText;
    const ReportVariables& m_table;
    QHash<QString, const ReportVariable*> m_variables;
};
