#pragma once

#include "BarcodeText.h"
#include "PreparedReport.h"
#include "ReportTemplate.h"
#include "ReportValues.h"

#include <optional>

class FormModel;
class PrintUi;

// The menu command "Nyomtatás" (Nyomtats1Click): forms the barcode text from
// the taxpayer's name, prepares the report from the template, the page rules
// and the fields, and shows the preview, or the preparation's errors. It
// keeps the template with its barcode object and the last barcode text for
// the whole run, and changes no field.
class PrintCommand
{
public:
    // report: the template to print from; the standard one when null. It must
    // outlive the command.
    explicit PrintCommand(const ReportTemplate* report = nullptr,
                          BarcodeText::DigitSource digits = BarcodeText::processorDigits,
                          ReportValues::Clock today = &QDate::currentDate);

    // False when the preparation failed (its errors were shown).
    bool run(const FormModel& model, PrintUi& ui);
    // The preparation alone, with the barcode text as it stands.
    [[nodiscard]] PreparedReport prepare(const FormModel& model);

    // The name of the print job, and the title of a PDF made from it: whose
    // return it is and the form code.
    [[nodiscard]] static QString jobName(const FormModel& model);

    // The barcode text of the last print with a taxpayer name; empty before.
    const QString& barcodeText() const { return m_barcodeText; }
    // The template, read when the first print needs it.
    const ReportTemplate& report();

private:
    void formBarcodeText(const FormModel& model);
    ReportTemplate& workingReport();

    // Copied from the standard template on first use: reading and checking
    // it is start-up work that a program never printing from need not do.
    std::optional<ReportTemplate> m_report;
    const ReportTemplate* m_source;
    BarcodeText::DigitSource m_digits;
    ReportValues::Clock m_today;
    QString m_barcodeText;
};
