#include "PrintCommand.h"

#include "PageSelection.h"
#include "PrintUi.h"
#include "ReportEngine.h"
#include "model/FormModel.h"

#include <QRegularExpression>

PrintUi::~PrintUi() = default;

PrintCommand::PrintCommand(const ReportTemplate* report, BarcodeText::DigitSource digits, ReportValues::Clock today)
    : m_source(report)
    , m_digits(std::move(digits))
    , m_today(std::move(today))
{
}

ReportTemplate& PrintCommand::workingReport()
{
    if (!m_report)
        m_report = m_source ? *m_source : ReportTemplate::standard();
    return *m_report;
}

const ReportTemplate& PrintCommand::report()
{
    return workingReport();
}

void PrintCommand::formBarcodeText(const FormModel& model)
{
    const QString name = model.text(model.catalogue().require(u"taxpayerName"));
    // An empty name keeps the text of the last print.
    if (name.isEmpty())
        return;
    m_barcodeText = BarcodeText::form(name, m_digits);
    ReportTemplate& report = workingReport();
    if (ReportObject* barcode = report.findObject(report.barcodeObject))
        barcode->text = m_barcodeText;
}

QString PrintCommand::jobName(const FormModel& model)
{
    const Catalogue& catalogue = model.catalogue();
    QString taxpayer = model.text(catalogue.require(u"taxpayerName")).simplified();
    // A print dialog offers the job's name as a file name.
    taxpayer.replace(QRegularExpression(QStringLiteral("[/\\\\:*?\"<>|]")), QStringLiteral("-"));
    return taxpayer.isEmpty() ? catalogue.formCode : QStringLiteral("%1 – %2").arg(taxpayer, catalogue.formCode);
}

PreparedReport PrintCommand::prepare(const FormModel& model)
{
    const ReportTemplate& report = workingReport();
    const ReportValues values(model, m_today, m_barcodeText, &report.variables);
    return ReportEngine::prepare(
        report, values, [&model](ReportTemplate& working) { PageSelection::frxReport1BeforePrint(model, working); });
}

bool PrintCommand::run(const FormModel& model, PrintUi& ui)
{
    formBarcodeText(model);
    const PreparedReport prepared = prepare(model);
    if (!prepared.succeeded()) {
        ui.showPreparationErrors(prepared.errors, prepared.errorTarget);
        return false;
    }
    ui.showPreview(prepared, workingReport().previewZoom);
    return true;
}
