#pragma once

#include <QString>

#include <memory>

class QPagedPaintDevice;
class QPrinter;
class QWidget;

// The printer the user picks in the platform's print dialog, with the pages
// to print.
class PrinterChoice
{
public:
    ~PrinterChoice();
    PrinterChoice(const PrinterChoice&) = delete;
    PrinterChoice& operator=(const PrinterChoice&) = delete;

    // Asks for the printer, the system's default preselected, offering pages
    // 1 to pageCount. Null when the user cancels.
    static std::unique_ptr<PrinterChoice> ask(QWidget* parent, const QString& documentName, int pageCount);

    QPagedPaintDevice& device() const;
    // The pages chosen, from 1; both 0 for every page.
    int fromPage() const { return m_fromPage; }
    int toPage() const { return m_toPage; }

private:
    PrinterChoice();

    std::unique_ptr<QPrinter> m_printer;
    int m_fromPage = 0;
    int m_toPage = 0;
};
