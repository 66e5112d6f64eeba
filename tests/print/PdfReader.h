#pragma once

#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>

// Reads a PDF back through Poppler's pdfinfo and pdftotext.
namespace PdfReader {

bool toolsPresent();
// Page sizes in points, in page order; empty when the file cannot be read.
QList<QSizeF> pageSizes(const QString& file);
// The document's title; empty when it has none or cannot be read.
QString title(const QString& file);
// The text of one page (counted from 1), in reading order.
QString pageText(const QString& file, int page);

struct Word
{
    QString text;
    QRectF box; // in points from the page's top-left corner
};
// The words of one page with where they stand.
QList<Word> pageWords(const QString& file, int page);

} // namespace PdfReader
