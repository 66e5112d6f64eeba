#include "PrinterChoice.h"

#include <QPrintDialog>
#include <QPrinter>

PrinterChoice::PrinterChoice()
    // A default-constructed printer is the system's default printer.
    : m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
}

PrinterChoice::~PrinterChoice() = default;

std::unique_ptr<PrinterChoice> PrinterChoice::ask(QWidget* parent, const QString& documentName, int pageCount)
{
    std::unique_ptr<PrinterChoice> choice(new PrinterChoice);
    QPrinter& printer = *choice->m_printer;
    printer.setDocName(documentName);
    QPrintDialog dialog(&printer, parent);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    dialog.setMinMax(1, pageCount);
    if (dialog.exec() != QDialog::Accepted)
        return nullptr;
    const bool range = printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0;
    choice->m_fromPage = range ? printer.fromPage() : 0;
    choice->m_toPage = range ? printer.toPage() : 0;
    return choice;
}

QPagedPaintDevice& PrinterChoice::device() const
{
    return *m_printer;
}
