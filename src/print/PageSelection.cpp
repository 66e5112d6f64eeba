#include "PageSelection.h"

#include "ReportTemplate.h"
#include "base/Failure.h"
#include "model/FormModel.h"

namespace {

bool holds(const SelectionCondition& condition, const FormModel& model)
{
    const Catalogue& catalogue = model.catalogue();
    for (const QString& field : condition.nonZero) {
        if (model.value(catalogue.require(field)) != 0)
            return true;
    }
    if (condition.field.isEmpty())
        return false;
    const int field = catalogue.require(condition.field);
    return model.itemIndex(field) == catalogue.item(field, condition.item);
}

} // namespace

namespace PageSelection {

void frxReport1BeforePrint(const FormModel& model, ReportTemplate& report)
{
    const PageSelectionRules& rules = report.selection;
    // The rules were checked against the template when it was read; a
    // template put together by hand may still lack what they name.
    auto page = [&report](const QString& name) -> ReportPage& {
        ReportPage* p = report.pageNamed(name);
        if (!p)
            throw Failure(QStringLiteral("The report has no page %1").arg(name));
        return *p;
    };
    for (const QString& name : rules.hidden)
        page(name).visible = false;
    for (const SelectionMark& mark : rules.marks) {
        bool show = false;
        for (const SelectionCondition& condition : mark.when) {
            if (holds(condition, model)) {
                show = true;
                break;
            }
        }
        if (!show)
            continue;
        for (const QString& line : mark.lines) {
            ReportObject* object = report.findObject(line);
            if (!object)
                throw Failure(QStringLiteral("The report has no object %1").arg(line));
            object->visible = true;
        }
        if (!mark.page.isEmpty())
            page(mark.page).visible = true;
    }
}

} // namespace PageSelection
