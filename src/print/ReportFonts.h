#pragma once

#include <QFont>
#include <QList>
#include <QString>

// The faces the design names (the report's and the window's) and what stands
// in for each where it is not installed. A family that is installed, as on
// Windows, is used as it is. Elsewhere the first stand-in found is used, each
// chosen for advance widths that match the design's, so that texts break
// where the design broke them and fit the boxes drawn for them:
//   Tahoma                  regular: the free Tahoma of fonts-wine, registered
//                           from its file (fontconfig does not list it); its
//                           advance widths are Tahoma's own. Its bold file has
//                           letters of regular weight, so bold is DejaVu Sans
//                           Condensed Bold, 1 % wider than Tahoma Bold, drawn
//                           at 98 % width.
//   Arial                   Liberation Sans (same metrics)
//   Times New Roman         Liberation Serif (same metrics)
//   Courier New             Liberation Mono (same metrics)
//   Verdana                 DejaVu Sans (Verdana's widths)
//   Franklin Gothic Medium  DejaVu Sans Condensed at 85 % width, near the
//                           narrow grotesque it stands for
//   MS Sans Serif           Microsoft Sans Serif (Windows' scalable one, same
//                           widths), else Liberation Sans (the window's face)
// A stand-in whose widths differ from the design's is drawn narrowed or
// widened to them (its width scale).
namespace ReportFonts {

struct StandIn
{
    QString family;
    // Registered for the program from this file, under `family`; empty for
    // a family the system's font configuration lists.
    QString file;
    // The horizontal scale that brings its advance widths to the design's.
    qreal widthScale = 1;
};

struct Face
{
    QString family;         // as the design names it
    QList<StandIn> regular; // in order of preference
    QList<StandIn> bold;    // empty: the regular stand-ins in their bold weight
};

// The table, one row per design family.
const QList<Face>& faces();
// The row of a design family; nullptr for a family the design does not name.
const Face* face(QStringView family);

// Registers the fonts and the family substitutions once; needs a
// QGuiApplication. The report preparation calls it.
void install();

// The font a template text is drawn in: the family or its stand-in.
QFont font(const QString& family, qreal pointSize, bool bold);
// The horizontal scale a family's texts are drawn at in a weight: 1 for an
// installed family and a metric-compatible stand-in.
qreal widthScale(const QString& family, bool bold);

// Where the free Tahoma is looked for.
QString wineFontDirectory();

} // namespace ReportFonts
