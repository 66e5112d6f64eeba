#pragma once

#include <QString>

#include <memory>

class QPagedPaintDevice;
class QWidget;

// The printer the user picks in the platform's print dialog, with the pages
// to print. The dialog and the printer come from a module of the program's
// own (ezpprintdialog), loaded the first time a return goes to a printer:
// the print support library it needs costs every start a millisecond, and
// most starts never print.
class PrinterChoice
{
public:
    ~PrinterChoice();
    PrinterChoice(const PrinterChoice&) = delete;
    PrinterChoice& operator=(const PrinterChoice&) = delete;

    // Asks for the printer, the system's default preselected, offering pages
    // 1 to pageCount. Null when the user cancels; a module that cannot be
    // loaded throws Failure with the reason.
    static std::unique_ptr<PrinterChoice> ask(QWidget* parent, const QString& documentName, int pageCount);
    // Loads the module if it is not yet; false with the reason when it
    // cannot be.
    static bool loadModule(QString* reason);

    QPagedPaintDevice& device() const { return *m_device; }
    // The pages chosen, from 1; both 0 for every page.
    int fromPage() const { return m_fromPage; }
    int toPage() const { return m_toPage; }

private:
    PrinterChoice() = default;

    void* m_printer = nullptr; // the module's, released through it
    QPagedPaintDevice* m_device = nullptr;
    int m_fromPage = 0;
    int m_toPage = 0;
};
