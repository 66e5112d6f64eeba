/*
 * Builds the report's variable table from the parsed contents of variables.json and lists the
 * field references the table uses. Parsing keeps going after an error and records only the first
 * message in *error. Entries with no name or an unknown form are left out of the table.
 */
#include "ReportVariables.h"

#include "base/JsonObjectReader.h"

#include "base/Bracketed.h"
#include "base/JsonStrings.h"

#include <QJsonArray>

namespace {

// Maps each form name used in the JSON to its enum value. The match is exact, letter case
// included.
const QList<std::pair<QString, ReportVariable::Form>>& formNames()
{
    using Form = ReportVariable::Form;
    static const QList<std::pair<QString, Form>> names = {
        {QStringLiteral("today"), Form::Today},
        {QStringLiteral("barcode"), Form::Barcode},
        {QStringLiteral("formCode"), Form::FormCode},
        {QStringLiteral("text"), Form::Text},
        {QStringLiteral("date"), Form::Date},
        {QStringLiteral("period"), Form::Period},
        {QStringLiteral("item"), Form::Item},
        {QStringLiteral("amount"), Form::Amount},
        {QStringLiteral("firstNonEmpty"), Form::FirstNonEmpty},
        {QStringLiteral("cell"), Form::Cell},
        {QStringLiteral("cellAmount"), Form::CellAmount},
        {QStringLiteral("statement"), Form::Statement},
    };
    return names;
}

} // namespace

ReportVariables ReportVariables::fromJson(const QJsonObject& json, QString* error)
{
    ReportVariables table;
    const JsonObjectReader root(json);
    // Only the first problem is recorded. This check must run after all expected keys of that
    // object have been read, or keys still to be read would be reported too.
    auto refuseUnread = [error](const JsonObjectReader& object, const QString& what) {
        if (const QString unknown = object.unread(); !unknown.isEmpty() && error->isEmpty())
            *error = QStringLiteral("variables.json: %1: %2").arg(what, unknown);
    };
    table.dash = root.value(u"dash").toString();
    table.cellNotNumber = root.value(u"cellNotNumber").toString();
    for (const QJsonValue& value : root.value(u"variables").toArray()) {
        const JsonObjectReader o(value.toObject());
        ReportVariable v;
        v.name = o.value(u"name").toString();
        const QString form = o.value(u"form").toString();
        bool known = false;
        for (const auto& [name, f] : formNames()) {
            if (name == form) {
                v.form = f;
                known = true;
            }
        }
        // An entry without a name, or with a form the list does not hold, is skipped with an error
        // message, and the remaining entries are still read.
        if (v.name.isEmpty() || !known) {
            if (error->isEmpty())
                *error =
                    QStringLiteral("variables.json: variable \"%1\" has the unknown form \"%2\"").arg(v.name, form);
            continue;
        }
        v.field = o.value(u"field").toString();
        v.to = o.value(u"to").toString();
        v.fields = jsonStrings(o.value(u"fields"));
        v.suffix = o.value(u"suffix").toString();
        // A missing column or row becomes -1. That is the same value target() uses for "not a grid
        // cell".
        v.column = o.value(u"column").toInt(-1);
        v.row = o.value(u"row").toInt(-1);
        const JsonObjectReader when(o.value(u"when").toObject());
        v.whenField = when.value(u"field").toString();
        // An item by its role: a position would name another item once the
        // group is reordered.
        const QJsonValue is = when.value(u"is");
        // A boolean is stored as the text "true" or "false", the form value() compares a check
        // box's state with. A string names an item role of a choice group.
        if (is.isBool())
            v.whenIs = is.toBool() ? QStringLiteral("true") : QStringLiteral("false");
        else if (is.isString())
            v.whenIs = is.toString();
        else if (!is.isUndefined() && error)
            *error = QStringLiteral("variables.json: %1: \"is\" names an item by its role, not %2")
                         .arg(v.name)
                         .arg(is.toDouble());
        v.noneFor = o.value(u"noneFor").toString();
        v.missing = o.value(u"missing").toString();
        v.pages = jsonStrings(o.value(u"pages"));
        // The "when" object is checked before its parent entry, and the whole table is checked
        // last, after everything has been read.
        refuseUnread(when, v.name + QStringLiteral(", when"));
        refuseUnread(o, v.name);
        table.variables.append(v);
    }
    refuseUnread(root, QStringLiteral("the table"));
    return table;
}

QStringList ReportVariables::fieldReferences() const
{
    // References come back in the order they first appear, with empty and repeated ones dropped.
    // Item roles (whenIs, noneFor) and page names are not field references and are not included.
    QStringList references;
    auto add = [&references](const QString& reference) {
        if (!reference.isEmpty() && !references.contains(reference))
            references.append(reference);
    };
    for (const ReportVariable& v : variables) {
        add(v.field);
        add(v.to);
        add(v.whenField);
        for (const QString& f : v.fields)
            add(f);
    }
    return references;
}
