#pragma once

#include "StartedForm.h"
#include "print/PreparedReport.h"
#include "print/PrintUi.h"
#include "print/ReportTemplate.h"

#include <QDate>

// A return as a freshly started window holds it, its handlers bound, with
// what the report tests fill in and print.
struct StartedReturn : StartedForm
{
    using StartedForm::StartedForm;

    // Fills every page of the printout: the taxpayer's data, every amount
    // field N with N * 1001 forints (so "m13", reading PBNumEdit1, prints
    // "1 001 Ft."), except PBNumEdit12 and PBNumEdit30, which stay 0; a closing
    // return; overpayment statement 3; two rows of the debts table. Amounts
    // are written quietly, so that no sheet empties another.
    void fill();

    // Sets every amount field to 0, quietly.
    void clearAmounts();

    // Prepares the report as the print command does, today being testToday()
    // and barcodeText what "azon" prints.
    PreparedReport prepare(const ReportTemplate& report = ReportTemplate::standard(),
                           const QString& barcodeText = {}) const;

    static constexpr int firstAmount = 1;
    static constexpr int lastAmount = 86;
};

// Stands in for the preview: keeps what the print command would show.
struct CapturingPrintUi : PrintUi
{
    void showPreparationErrors(const QStringList& shownErrors, const FieldTarget& where) override
    {
        errors = shownErrors;
        target = where;
    }
    void showPreview(const PreparedReport& report, qreal) override { previewed = report; }

    PreparedReport previewed;
    QStringList errors;
    FieldTarget target;
};

// The date every report test prints as today.
QDate testToday();
