#include "PageSelectionRules.h"

#include "base/JsonObjectReader.h"
#include "base/JsonStrings.h"

#include <QJsonArray>
#include <QJsonDocument>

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
            mark.when.append(
                {condition.value(u"field").toString(), is.toString(), jsonStrings(condition.value(u"nonZero"))});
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
