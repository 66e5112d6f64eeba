#pragma once

#include <QFont>
#include <QString>

// The faces the window was drawn in ("MS Sans Serif" 11 pixels for the
// window, "Tahoma" for the caption bars and the grid, "Arial" for titles,
// "Courier New" for the guide, "Verdana" for the information box) and their
// stand-ins where a family is missing, or cannot draw every Hungarian letter
// at any size: a bitmap face, or one without ő, ű, Ő and Ű. The stand-ins are
// the report's (ReportFonts::faces()), less those the report registers from
// a file: Microsoft Sans Serif (on Windows), then Liberation Sans for MS Sans
// Serif, Liberation Sans for Arial and Tahoma, Liberation Mono for Courier
// New, DejaVu Sans for Verdana.
//
// The window names the stand-in itself rather than leaving the choice to the
// font configuration: each family asked for by a name it does not have costs
// a search for fallbacks at start-up, and the print command registers a
// Tahoma of its own for the report when it first runs, which must leave the
// window as it was. Wine's MS Sans Serif holds bitmaps of a few sizes only,
// which neither scale nor measure wrapped labels right, and wine's Tahoma
// puts the accents of capitals above its ascent, where a label cuts them off.
// Tahoma shares its stand-in with the window: every face more is a font file
// read, and shaped for, before the first sheet shows.
namespace WindowFont {

// The family that stands for a design family on this machine.
QString family(const QString& designFamily);

// The window's own font: MS Sans Serif, 11 pixels.
QFont font();
// A design family at a pixel size.
QFont face(const QString& designFamily, int pixelSize, bool bold);
// "Tahoma" as the caption bars and the grid use it.
QFont tahoma(int pixelSize, bool bold);

} // namespace WindowFont
