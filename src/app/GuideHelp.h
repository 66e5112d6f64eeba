#pragma once

#include "guide/GuideText.h"

class Catalogue;
class FormSheets;
class QWidget;

// Help where the user is: the place in the guide that explains what has the
// focus in the main window, which F1 opens. A field with an anchor of its
// own or a line note stands there, any other widget of a section at its
// section's block, and anything else (the sheet tabs, the corner field) at
// the block of the sheet in view.
namespace GuideHelp {

GuideAnchor anchorFor(const QWidget* focus, const FormSheets& sheets, const Catalogue& catalogue);

} // namespace GuideHelp
