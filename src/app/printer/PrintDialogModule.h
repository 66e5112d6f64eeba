#pragma once

// What the print dialog module (ezpprintdialog) offers the program: two
// plain functions, so that the program needs none of the module's symbols
// when it starts.

class QPagedPaintDevice;
class QString;
class QWidget;

namespace ezp {

// Shows the print dialog for pages 1 to pageCount, the system's default
// printer preselected. On acceptance returns the printer (release it with
// the function below) and sets the device to paint on and the pages chosen,
// from 1, or 0 and 0 for every page; returns null when the user cancels.
using AskPrinterFunction = void* (*)(QWidget* parent, const QString& documentName, int pageCount,
                                     QPagedPaintDevice** device, int* fromPage, int* toPage);
using ReleasePrinterFunction = void (*)(void* printer);

inline constexpr char askPrinterName[] = "ezpAskPrinter";
inline constexpr char releasePrinterName[] = "ezpReleasePrinter";

} // namespace ezp
