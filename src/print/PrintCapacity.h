#pragma once

class Catalogue;
class ReportTemplate;

// How much of a text field the printout can show: what its printed objects
// hold at the smallest size a text may shrink to, set in the narrowest
// letter of the code page. A text longer than that can never print whole,
// whatever its letters; one that is shorter may still print cut.
namespace PrintCapacity {

// The most characters of a text field, or of one column of the grid
// (column >= 1), that the largest of its objects shows; 0 for a field the
// printout does not show. Needs a QGuiApplication.
int ofField(const ReportTemplate& report, const Catalogue& catalogue, int field, int column = -1);
// The same for the standard template and catalogue, worked out once per
// field and column.
int standard(int field, int column = -1);

// No field holds fewer characters than this: a text no longer needs no
// measuring.
constexpr int everyFieldHolds = 64;

} // namespace PrintCapacity
