#pragma once

#include "PreparedReport.h"

#include <QImage>
#include <QStringList>

class QPagedPaintDevice;
class QPainter;

// Paints prepared pages. The preview, the printer and PDF files all go
// through paintPage, so what is previewed is what prints.
//
// Report units (1/96 inch) become device pixels by the device's resolution;
// font sizes are points on paper. Texts are laid out by TextBlock at the
// size the preparation fitted them to, and no ink leaves its object: a text
// that does not fit even so shows the lines that fit whole, the last ending
// in "…".
// Families come from ReportFonts::font, so ReportFonts::install() must have run.
namespace ReportPainter {

// Paints one page with the painter's origin at the top-left corner of the
// page's printable area.
void paintPage(QPainter& painter, const PreparedPage& page);

// How the pages' paper, orientation and margins reach the device. A PDF
// writer takes a layout of its own for every page. A system printer's
// engine takes none once the job has begun: the job is set up once, for the
// whole sheet, and each page is placed on it by its own margins, a page on
// its side turned onto the sheet.
enum class Layouts { AsTheDeviceTakes, PerPage, OncePerJob };

// Prints the pages in order. False when the device refuses, a layout
// included, with the reason in *reason where given.
[[nodiscard]] bool printReport(const PreparedReport& report, QPagedPaintDevice& device, QString* reason = nullptr,
                               Layouts layouts = Layouts::AsTheDeviceTakes);

// The whole sheet of a page, margins included, on white at a resolution.
QImage renderPage(const PreparedPage& page, int dotsPerInch);

// The lines a text object shows after word wrap, the same on every device.
QStringList wrappedLines(const PreparedText& text);

} // namespace ReportPainter
