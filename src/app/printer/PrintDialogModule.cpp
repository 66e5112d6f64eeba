// The print dialog module: the only part of the program that needs the
// print support library, loaded by PrinterChoice when the user first prints.
#include "PrintDialogModule.h"

#include <QPrintDialog>
#include <QPrinter>

#include <memory>
#include <type_traits>

extern "C" Q_DECL_EXPORT void* ezpAskPrinter(QWidget* parent, const QString& documentName, int pageCount,
                                             QPagedPaintDevice** device, int* fromPage, int* toPage)
{
    static_assert(std::is_same_v<decltype(&ezpAskPrinter), ezp::AskPrinterFunction>);
    // A default-constructed printer is the system's default printer.
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setDocName(documentName);
    QPrintDialog dialog(printer.get(), parent);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    dialog.setMinMax(1, pageCount);
    if (dialog.exec() != QDialog::Accepted)
        return nullptr;
    const bool range = printer->printRange() == QPrinter::PageRange && printer->fromPage() > 0;
    *fromPage = range ? printer->fromPage() : 0;
    *toPage = range ? printer->toPage() : 0;
    *device = printer.get();
    return printer.release();
}

extern "C" Q_DECL_EXPORT void ezpReleasePrinter(void* printer)
{
    static_assert(std::is_same_v<decltype(&ezpReleasePrinter), ezp::ReleasePrinterFunction>);
    delete static_cast<QPrinter*>(printer);
}
