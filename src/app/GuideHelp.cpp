#include "GuideHelp.h"

#include "FormSheets.h"
#include "guide/GuideAnchors.h"
#include "model/Catalogue.h"

#include <QTabWidget>

namespace GuideHelp {

GuideAnchor anchorFor(const QWidget* focus, const FormSheets& sheets, const Catalogue& catalogue)
{
    const GuideAnchors& anchors = GuideAnchors::standard();
    if (const QWidget* field = sheets.fieldOf(focus)) {
        const int index = catalogue.indexOf(field->objectName());
        if (const GuideAnchor a = index < 0 ? GuideAnchor{} : anchors.forField(index); !a.isNull())
            return a;
    }
    if (const GuideAnchor a = anchors.forSection(FormSheets::sectionOf(focus)); !a.isNull())
        return a;
    return anchors.forSheet(sheets.tabs()->currentIndex());
}

} // namespace GuideHelp
