#include "PageSelection.h"

#include "ReportTemplate.h"
#include "base/Failure.h"
#include "base/JsonObjectReader.h"
#include "base/JsonStrings.h"
#include "model/FormModel.h"

#include <QJsonArray>
#include <QJsonDocument>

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

PageSelectionRules PageSelectionRules::fromJson(const QJsonObject& json, QString* error)
{
    PageSelectionRules rules;
    const JsonObjectReader root(json);
    auto refuseUnread = [error](const JsonObjectReader& object) {
        if (const QString unknown = object.unread(); !unknown.isEmpty() && error && error->isEmpty())
            *error = QStringLiteral("selection.json: %1").arg(unknown);
    };
    rules.hidden = jsonStrings(root.value(u"hidden"));
    for (const QJsonValue& value : root.value(u"marks").toArray()) {
        const JsonObjectReader o(value.toObject());
        SelectionMark mark;
        for (const QJsonValue& c : o.value(u"when").toArray()) {
            const JsonObjectReader condition(c.toObject());
            // An item by its role: a position would name another item once
            // the group is reordered.
            const QJsonValue is = condition.value(u"is");
            if (!is.isUndefined() && !is.isString() && error && error->isEmpty())
                *error = QStringLiteral("selection.json: \"is\" names an item by its role, not %1")
                             .arg(QString::fromUtf8(QJsonDocument(QJsonArray{is}).toJson(QJsonDocument::Compact))
                                      .mid(1)
                                      .chopped(1));
            mark.when.append({condition.value(u"field").toString(), is.toString(),
                              jsonStrings(condition.value(u"nonZero"))});
            refuseUnread(condition);
        }
        mark.lines = jsonStrings(o.value(u"lines"));
        mark.page = o.value(u"page").toString();
        refuseUnread(o);
        rules.marks.append(mark);
    }
    refuseUnread(root);
    return rules;
}

QStringList PageSelectionRules::fieldReferences() const
{
    QStringList references;
    for (const SelectionMark& mark : marks) {
        for (const SelectionCondition& c : mark.when) {
            QStringList used = c.nonZero;
            if (!c.field.isEmpty())
                used.append(c.field);
            for (const QString& r : used) {
                if (!references.contains(r))
                    references.append(r);
            }
        }
    }
    return references;
}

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
