#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>

// A saved return printed to a PDF file without a window: the form started as
// the window starts it, the file opened under its password, the report
// prepared by the print command and painted page by page, as the window's
// preview prints it. Needs a QGuiApplication (the report's fonts).
namespace SavedFormPdf {

enum class Outcome {
    Written,
    NoFile,
    WrongPassword,
    // The file is there but cannot be read as a saved return.
    Damaged,
    // The preparation refused the return, as the window's preview does.
    Refused,
    // The PDF could not be written.
    NotWritten,
};

struct Result
{
    Outcome outcome = Outcome::Written;
    // What went wrong, one line each: the failure's message, the
    // preparation's errors, or why the PDF could not be written.
    QStringList details;
    // What the window's preview lists beside the pages it prints: the
    // failed checks, and the texts that print cut.
    QStringList failedChecks;
    QStringList cutTexts;
};

// Prints the return saved in `savedForm` to `pdf`. The PDF is written beside
// its place under a temporary name and put there only whole: whatever the
// outcome, `pdf` is either the new printout or as it was before. The
// amounts are read as the window reads them, under `locale`.
Result write(const QString& savedForm, const QString& password, const QString& pdf,
             const QLocale& locale = QLocale::system());

} // namespace SavedFormPdf
