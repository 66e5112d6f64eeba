#include "PrinterChoice.h"

#include "PrintDialogModule.h"
#include "base/Failure.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

namespace {

struct Module
{
    ezp::AskPrinterFunction ask = nullptr;
    ezp::ReleasePrinterFunction release = nullptr;
    QString failure; // why it could not be loaded, once it was tried
    bool tried = false;
};

Module& module()
{
    static Module loaded;
    if (loaded.tried)
        return loaded;
    loaded.tried = true;
    // Beside the program, as it is shipped; else where the build put it (the
    // tests and benchmarks run from other folders).
    const QStringList places = {QCoreApplication::applicationDirPath(), QStringLiteral(EZP_PRINT_MODULE_DIR)};
    for (const QString& place : places) {
        QLibrary library(QDir(place).filePath(QStringLiteral("ezpprintdialog")));
        library.setLoadHints(QLibrary::PreventUnloadHint);
        if (!library.load()) {
            loaded.failure = library.errorString();
            continue;
        }
        loaded.ask = reinterpret_cast<ezp::AskPrinterFunction>(library.resolve(ezp::askPrinterName));
        loaded.release = reinterpret_cast<ezp::ReleasePrinterFunction>(library.resolve(ezp::releasePrinterName));
        if (loaded.ask && loaded.release) {
            loaded.failure.clear();
            return loaded;
        }
        loaded.failure = library.errorString();
        loaded.ask = nullptr;
        loaded.release = nullptr;
    }
    return loaded;
}

} // namespace

bool PrinterChoice::loadModule(QString* reason)
{
    const Module& loaded = module();
    if (loaded.ask)
        return true;
    if (reason)
        *reason = loaded.failure;
    return false;
}

std::unique_ptr<PrinterChoice> PrinterChoice::ask(QWidget* parent, const QString& documentName, int pageCount)
{
    QString reason;
    if (!loadModule(&reason))
        throw Failure(QStringLiteral("A nyomtatás nem sikerült: a nyomtatási modul nem tölthető be (%1)").arg(reason));
    std::unique_ptr<PrinterChoice> choice(new PrinterChoice);
    choice->m_printer =
        module().ask(parent, documentName, pageCount, &choice->m_device, &choice->m_fromPage, &choice->m_toPage);
    if (!choice->m_printer)
        return nullptr;
    return choice;
}

PrinterChoice::~PrinterChoice()
{
    if (m_printer)
        module().release(m_printer);
}
