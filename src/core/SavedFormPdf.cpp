#include "SavedFormPdf.h"

#include "OpenReturn.h"
#include "base/Failure.h"
#include "check/FormChecks.h"
#include "model/FormModel.h"
#include "persist/SavedFormCommands.h"
#include "print/PrintCommand.h"
#include "print/PrintUi.h"
#include "print/ReportPainter.h"

#include <QPdfWriter>
#include <QSaveFile>

#include <optional>

namespace SavedFormPdf {

namespace {

// Stands in for the preview: keeps what it would show.
struct KeptReport : PrintUi
{
    void showPreparationErrors(const QStringList& shown, const FieldTarget&) override { errors = shown; }
    void showPreview(const PreparedReport& shown, qreal) override { report = shown; }

    QStringList errors;
    std::optional<PreparedReport> report;
};

Result failed(Outcome outcome, const QStringList& details = {})
{
    Result result;
    result.outcome = outcome;
    result.details = details;
    return result;
}

Result writePdf(const PreparedReport& report, const QString& title, const QString& pdf)
{
    // A temporary file beside the PDF that takes its name only once whole, so
    // that a failed print leaves no half file where the PDF belongs.
    QSaveFile file(pdf);
    if (!file.open(QIODevice::WriteOnly))
        return failed(Outcome::NotWritten, {file.errorString()});
    QString reason;
    {
        QPdfWriter writer(&file);
        // A printer's high resolution, as the window prints to a printer or
        // a PDF: texts are laid out for the device, the same on both.
        writer.setResolution(1200);
        writer.setTitle(title);
        if (!ReportPainter::printReport(report, writer, &reason)) {
            file.cancelWriting();
            return failed(Outcome::NotWritten, {reason});
        }
    }
    if (!file.commit())
        return failed(Outcome::NotWritten, {file.errorString()});
    return {};
}

} // namespace

Result write(const QString& savedForm, const QString& password, const QString& pdf, const QLocale& locale)
{
    // The return as the window holds it at start, its rules bound.
    OpenReturn opened(locale);
    opened.calc.FormCreate();
    FormModel& model = opened.model;

    try {
        switch (SavedFormCommands::open(model, password, savedForm)) {
        case SavedFormCommands::Opened::Loaded:
            break;
        case SavedFormCommands::Opened::NoFile:
            return failed(Outcome::NoFile);
        case SavedFormCommands::Opened::WrongPassword:
            return failed(Outcome::WrongPassword);
        }
    } catch (const Failure& failure) {
        return failed(Outcome::Damaged, {failure.message()});
    }

    // The window's print command, barcode text included: the pages are those
    // its preview shows and prints. Failed identifier checks do not stop it,
    // as they do not stop the preview.
    KeptReport kept;
    opened.print.run(model, kept);
    if (!kept.report)
        return failed(Outcome::Refused, kept.errors);
    Result result = writePdf(*kept.report, PrintCommand::jobName(model), pdf);
    if (result.outcome != Outcome::Written)
        return result;
    for (const CheckFailure& failure : FormChecks::standard().evaluate(model, FormChecks::Scope::WithMandatorySections))
        result.failedChecks.append(failure.message);
    for (const ReportNotice& warning : kept.report->warnings)
        result.cutTexts.append(warning.message);
    return result;
}

} // namespace SavedFormPdf
