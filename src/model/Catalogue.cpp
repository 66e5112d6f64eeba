/*
 * Reads the field catalogue from JSON and answers lookups over it. fromJson reads sheets, panels,
 * group boxes, labels and fields into public lists. At the first problem it stops and returns an
 * error string with an empty catalogue. indexedAndChecked then builds two lookup hashes, one by
 * upper-cased name and one by role or line address, and validate checks that the lists agree with
 * each other. find and indexOf read the hashes, while the other lookups search the lists by name
 * or key, relying on those checks.
 */
#include "Catalogue.h"

#include "base/Bracketed.h"

#include "base/Failure.h"
#include "base/JsonObjectReader.h"
#include "base/JsonStrings.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <algorithm>
#include <type_traits>
#include <utility>

namespace {

FieldKind kindFromName(const QString& name, bool* ok)
{
    // An unknown name sets *ok to false and returns Text, so callers must check ok.
    static const QHash<QString, FieldKind> kinds = {
        {QStringLiteral("text"), FieldKind::Text},   {QStringLiteral("amount"), FieldKind::Amount},
        {QStringLiteral("date"), FieldKind::Date},   {QStringLiteral("choice"), FieldKind::Choice},
        {QStringLiteral("check"), FieldKind::Check}, {QStringLiteral("grid"), FieldKind::Grid},
    };
    *ok = kinds.contains(name);
    return kinds.value(name, FieldKind::Text);
}

QDate isoDate(const QJsonValue& value)
{
    // A non-string or malformed value gives an invalid QDate.
    return value.isString() ? QDate::fromString(value.toString(), Qt::ISODate) : QDate();
}

QList<LayoutRow> layoutRows(const QJsonValue& value, QString* error)
{
    QList<LayoutRow> rows;
    // A missing "rows" reads as an empty array, which gives no rows.
    const QJsonArray array = value.toArray();
    for (const QJsonValue& rowValue : array) {
        LayoutRow row;
        const QJsonArray cells = rowValue.toArray();
        for (const QJsonValue& cellValue : cells) {
            LayoutCell cell;
            // A string cell refers to a component by name. An object cell is a caption with text
            // and an optional bold flag.
            if (cellValue.isString()) {
                cell.ref = cellValue.toString();
            } else {
                const JsonObjectReader object(cellValue.toObject());
                cell.text = object.value(QLatin1String("text")).toString();
                cell.bold = object.value(QLatin1String("bold")).toBool();
                // Only the first unknown key across all cells is kept, so the message names the
                // earliest problem.
                if (const QString unknown = object.unread(); !unknown.isEmpty() && error->isEmpty())
                    *error = QStringLiteral("a caption of a row: %1").arg(unknown);
            }
            row.append(cell);
        }
        rows.append(row);
    }
    return rows;
}

FieldInfo fieldFromJson(const JsonObjectReader& o, QString* error)
{
    // What the field means to whoever edits the data.
    o.allow({u"meaning"});
    FieldInfo f;
    f.name = o.value(QLatin1String("name")).toString();
    bool kindOk = false;
    f.kind = kindFromName(o.value(QLatin1String("kind")).toString(), &kindOk);
    // Without a name or a known kind, the rest is not read and the error is returned at once.
    if (f.name.isEmpty() || !kindOk) {
        *error = QStringLiteral("field without a name or with an unknown kind: %1").arg(f.name);
        return f;
    }
    f.container = o.value(QLatin1String("container")).toString();
    f.role = o.value(QLatin1String("role")).toString();
    f.label = o.value(QLatin1String("label")).toString();
    f.accessibleName = o.value(QLatin1String("accessibleName")).toString();
    f.line = o.value(QLatin1String("line")).toString();
    f.tab = o.value(QLatin1String("tab")).toInt();
    f.computed = o.value(QLatin1String("computed")).toBool();
    // A computed field is disabled unless "enabled" says otherwise.
    f.enabled = o.value(QLatin1String("enabled")).toBool(!f.computed);
    f.hidden = o.value(QLatin1String("hidden")).toBool();
    f.boldLabel = o.value(QLatin1String("boldLabel")).toBool();
    f.unit = o.value(QLatin1String("unit")).toString();
    f.unitBelow = o.value(QLatin1String("unitBelow")).toBool();
    f.width = o.value(QLatin1String("width")).toInt();

    const QJsonValue initial = o.value(QLatin1String("initial"));
    switch (f.kind) {
    case FieldKind::Text:
        f.initialText = initial.toString();
        break;
    case FieldKind::Amount:
        // An amount with no initial text starts at "0".
        f.initialText = initial.isString() ? initial.toString() : QStringLiteral("0");
        break;
    case FieldKind::Date:
        f.initialDate = isoDate(initial);
        f.minDate = isoDate(o.value(QLatin1String("min")));
        f.maxDate = isoDate(o.value(QLatin1String("max")));
        // A date field must have an initial date. min and max may stay invalid.
        if (!f.initialDate.isValid())
            *error = QStringLiteral("date field %1 without an initial date").arg(f.name);
        break;
    case FieldKind::Choice:
        // -1 when no item is chosen at the start.
        f.initialIndex = initial.toInt(-1);
        break;
    case FieldKind::Check:
        f.initialChecked = initial.toBool();
        break;
    case FieldKind::Grid:
        break;
    }

    f.caption = o.value(QLatin1String("caption")).toString();
    // An item is its text, or its text with the role that code names it by.
    const QJsonArray items = o.value(QLatin1String("items")).toArray();
    for (const QJsonValue& item : items) {
        // For a string item the reader holds an empty object, so its role reads as empty and it
        // has no unread keys. This keeps itemRoles as long as items.
        const JsonObjectReader withRole(item.toObject());
        f.items.append(item.isString() ? item.toString() : withRole.value(QLatin1String("text")).toString());
        f.itemRoles.append(withRole.value(QLatin1String("role")).toString());
        if (const QString unknown = withRole.unread(); !unknown.isEmpty() && error->isEmpty())
            *error = QStringLiteral("field %1, an item: %2").arg(f.name, unknown);
    }
    f.columns = o.value(QLatin1String("columns")).toInt(1);
    f.gridColumns = o.value(QLatin1String("gridColumns")).toInt();
    f.gridRows = o.value(QLatin1String("gridRows")).toInt();
    f.columnHeaders = jsonStrings(o.value(QLatin1String("columnHeaders")));
    f.rowHeaders = jsonStrings(o.value(QLatin1String("rowHeaders")));
    const QJsonArray widths = o.value(QLatin1String("columnWidths")).toArray();
    for (const QJsonValue& w : widths)
        f.columnWidths.append(w.toInt());
    f.amountColumn = o.value(QLatin1String("amountColumn")).toInt(-1);
    // -1 means no amount column. Column 0 is not accepted: with gridColumns 3, only 1 and 2 pass.
    if (f.amountColumn != -1 && (f.amountColumn < 1 || f.amountColumn >= f.gridColumns) && error->isEmpty())
        *error =
            QStringLiteral("field %1: amountColumn %2 is not a column of its cells").arg(f.name).arg(f.amountColumn);

    const QJsonObject events = o.value(QLatin1String("events")).toObject();
    // Each key of "events" is an event name, and its value is the handler.
    for (auto it = events.begin(); it != events.end(); ++it)
        f.events.append({it.key(), it.value().toString()});
    // This check must come after every read of the object, so that only keys never read are
    // reported.
    if (const QString unknown = o.unread(); !unknown.isEmpty() && error->isEmpty())
        *error = QStringLiteral("field %1: %2").arg(f.name, unknown);
    return f;
}

// The first item whose member (a name, key or role) is the given text; an
// empty text is nobody's.
template <typename Item> const Item* findBy(const QList<Item>& items, QString Item::*member, QStringView value)
{
    // Returns a pointer into items, which stays valid only while that list is unchanged.
    if (value.isEmpty())
        return nullptr;
    for (const Item& item : items) {
        if (item.*member == value)
            return &item;
    }
    return nullptr;
}

} // namespace

const Catalogue& Catalogue::standard()
{
    // Read once; a damaged catalogue throws, and the next call reads again.
    static const Catalogue catalogue = [] {
        QFile file(QStringLiteral(":/catalogue.json"));
        if (!file.open(QIODevice::ReadOnly))
            throw Failure(QStringLiteral("catalogue.json: the resource is missing"));
        QString error;
        // fromJson reports problems through a string, and here that becomes a throw that names the
        // file.
        Catalogue c = fromJson(file.readAll(), &error);
        if (!error.isEmpty())
            throw Failure(QStringLiteral("catalogue.json: %1").arg(error));
        return c;
    }();
    return catalogue;
}

Catalogue Catalogue::fromJson(const QByteArray& json, QString* error)
{
    Catalogue c;
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isObject()) {
        *error = parseError.errorString();
        return {};
    }
    const JsonObjectReader root(document.object());
    c.applicationTitle = root.value(QLatin1String("applicationTitle")).toString();
    c.windowCaption = root.value(QLatin1String("windowCaption")).toString();
    c.formCode = root.value(QLatin1String("formCode")).toString();
    c.title = root.value(QLatin1String("title")).toString();
    c.subtitle = root.value(QLatin1String("subtitle")).toString();
    c.afterLoad = jsonStrings(root.value(QLatin1String("afterLoad")));

    const QJsonArray sheets = root.value(QLatin1String("sheets")).toArray();
    for (const QJsonValue& value : sheets) {
        const JsonObjectReader o(value.toObject());
        SheetInfo s;
        // Sheets must be listed in index order: the sheet at position n carries "index" n,
        // counting from 0. A missing index reads as -1 and fails.
        if (o.value(QLatin1String("index")).toInt(-1) != c.sheets.size()) {
            *error = QStringLiteral("sheet %1 is not at its index").arg(o.value(QLatin1String("name")).toString());
            return {};
        }
        s.key = o.value(QLatin1String("key")).toString();
        s.name = o.value(QLatin1String("name")).toString();
        s.caption = o.value(QLatin1String("caption")).toString();
        s.panels = jsonStrings(o.value(QLatin1String("panels")));
        if (const QString unknown = o.unread(); !unknown.isEmpty()) {
            *error = QStringLiteral("sheet %1: %2").arg(s.name, unknown);
            return {};
        }
        c.sheets.append(std::move(s));
    }
    const QJsonArray panels = root.value(QLatin1String("panels")).toArray();
    for (const QJsonValue& value : panels) {
        const JsonObjectReader o(value.toObject());
        PanelInfo p;
        p.name = o.value(QLatin1String("name")).toString();
        p.sheet = o.value(QLatin1String("sheet")).toInt();
        p.captionBar = o.value(QLatin1String("captionBar")).toString();
        p.caption = o.value(QLatin1String("caption")).toString();
        // A panel's bar height defaults to 27, and a group box's font size below defaults to 13.
        p.barHeight = o.value(QLatin1String("barHeight")).toInt(27);
        p.enterHandler = o.value(QLatin1String("enter")).toString();
        p.warning = o.value(QLatin1String("warning")).toString();
        QString rowsError;
        p.rows = layoutRows(o.value(QLatin1String("rows")), &rowsError);
        // An error from the rows is reported in place of the object's unread keys.
        if (const QString unknown = rowsError.isEmpty() ? o.unread() : rowsError; !unknown.isEmpty()) {
            *error = QStringLiteral("panel %1: %2").arg(p.name, unknown);
            return {};
        }
        c.panels.append(std::move(p));
    }
    const QJsonArray groupBoxes = root.value(QLatin1String("groupBoxes")).toArray();
    for (const QJsonValue& value : groupBoxes) {
        const JsonObjectReader o(value.toObject());
        GroupBoxInfo g;
        g.name = o.value(QLatin1String("name")).toString();
        g.key = o.value(QLatin1String("key")).toString();
        g.panel = o.value(QLatin1String("panel")).toString();
        g.caption = o.value(QLatin1String("caption")).toString();
        g.tab = o.value(QLatin1String("tab")).toInt();
        g.fontPx = o.value(QLatin1String("fontPx")).toInt(13);
        QString rowsError;
        g.rows = layoutRows(o.value(QLatin1String("rows")), &rowsError);
        if (const QString unknown = rowsError.isEmpty() ? o.unread() : rowsError; !unknown.isEmpty()) {
            *error = QStringLiteral("group box %1: %2").arg(g.name, unknown);
            return {};
        }
        c.groupBoxes.append(std::move(g));
    }
    const QJsonArray labels = root.value(QLatin1String("labels")).toArray();
    for (const QJsonValue& value : labels) {
        const JsonObjectReader o(value.toObject());
        LabelInfo l;
        l.name = o.value(QLatin1String("name")).toString();
        l.role = o.value(QLatin1String("role")).toString();
        l.panel = o.value(QLatin1String("panel")).toString();
        l.caption = o.value(QLatin1String("caption")).toString();
        l.visible = o.value(QLatin1String("visible")).toBool(true);
        if (const QString unknown = o.unread(); !unknown.isEmpty()) {
            *error = QStringLiteral("label %1: %2").arg(l.name, unknown);
            return {};
        }
        c.labels.append(std::move(l));
    }
    const QJsonArray fields = root.value(QLatin1String("fields")).toArray();
    c.fields.reserve(fields.size());
    for (const QJsonValue& value : fields) {
        QString fieldError;
        FieldInfo f = fieldFromJson(JsonObjectReader(value.toObject()), &fieldError);
        if (!fieldError.isEmpty()) {
            *error = fieldError;
            return {};
        }
        c.fields.append(std::move(f));
    }
    // Unknown top-level keys are checked only after all known ones have been read.
    if (const QString unknown = root.unread(); !unknown.isEmpty()) {
        *error = unknown;
        return {};
    }
    return indexedAndChecked(std::move(c), error);
}

QString FieldInfo::handlerFor(QStringView event) const
{
    for (const FieldEvent& e : events) {
        if (e.event == event)
            return e.handler;
    }
    return {};
}

Catalogue Catalogue::indexedAndChecked(Catalogue c, QString* error)
{
    // The index must exist before validate runs, because validate resolves names and references
    // through it.
    c.buildIndex();
    if (const QString problem = c.validate(); !problem.isEmpty()) {
        *error = problem;
        // On a problem the catalogue is returned empty, so callers never see partial data.
        return {};
    }
    return c;
}

QString Catalogue::nameKey(QStringView name)
{
    // Only ASCII letters are upper-cased, so name lookups ignore ASCII case alone: "adóalap" gives
    // "ADóALAP", and "ó" and "Ó" stay distinct.
    QString key = name.toString();
    for (QChar& ch : key) {
        if (ch >= u'a' && ch <= u'z')
            ch = QChar(ch.unicode() - (u'a' - u'A'));
    }
    return key;
}

void Catalogue::buildIndex()
{
    // Cleared first, so a rebuild keeps no entries from an earlier list.
    m_index.clear();
    m_references.clear();
    for (int i = 0; i < fields.size(); ++i) {
        // Duplicate names collapse into one entry, which validate detects by comparing sizes.
        m_index.insert(nameKey(fields.at(i).name), i);
        if (!fields.at(i).role.isEmpty())
            m_references.insert(fields.at(i).role, i);
        // A field may be reachable twice, by its role and by its line address. A clash overwrites
        // the earlier entry, and validate counts the references to catch this.
        if (const QString address = lineAddress(i); !address.isEmpty())
            m_references.insert(address, i);
    }
}

// The first inconsistency of the data, empty when there is none: every name
// used must be defined, every field must be placed on the window once, and
// Tab must visit a container's fields in the order they stand in it.
QString Catalogue::validate() const
{
    if (m_index.size() != fields.size())
        return QStringLiteral("two fields share a name");

    QSet<QString> sheetKeys;
    for (int i = 0; i < sheets.size(); ++i) {
        const SheetInfo& s = sheets.at(i);
        // Sheet keys must be non-empty and distinct.
        if (s.key.isEmpty() || sheetKeys.contains(s.key))
            return QStringLiteral("sheet %1 has no key of its own").arg(s.name);
        sheetKeys.insert(s.key);
        for (const QString& name : s.panels) {
            const PanelInfo* p = panel(name);
            // A sheet may only list panels that name it as their sheet.
            if (!p || p->sheet != i)
                return QStringLiteral("sheet %1 lists the unknown panel %2").arg(s.name, name);
        }
    }

    QHash<QString, int> placed; // field name -> times it is laid out
    QString problem;
    auto checkRows = [&](const QString& container, const QList<LayoutRow>& rows) {
        // lastTab is the highest tab seen so far in this container. A field is out of order when
        // any earlier one has a higher tab: the tabs 1, 3, 2 fail at 2.
        int lastTab = -1;
        auto followsTheScreen = [&](const QString& name, int tab) {
            // Typing meant for the next field on the screen must not land
            // in one further on.
            if (tab < lastTab && problem.isEmpty())
                problem = QStringLiteral("%1: Tab reaches %2 (tab %3) after a field that stands after it")
                              .arg(container, name)
                              .arg(tab);
            lastTab = std::max(lastTab, tab);
        };
        for (const LayoutRow& row : rows) {
            for (const LayoutCell& cell : row) {
                // Cells with no ref are captions.
                if (cell.ref.isEmpty())
                    continue;
                // A ref is tried as a field name, then as a group box, then as a label. Labels
                // take no part in the Tab order.
                if (const int f = indexOf(cell.ref); f >= 0) {
                    if (fields.at(f).container != container && problem.isEmpty())
                        problem = QStringLiteral("%1 lays out %2, which belongs to %3")
                                      .arg(container, cell.ref, fields.at(f).container);
                    ++placed[fields.at(f).name];
                    // Hidden fields count as placed but are left out of the Tab-order check.
                    if (!fields.at(f).hidden)
                        followsTheScreen(cell.ref, fields.at(f).tab);
                } else if (const GroupBoxInfo* g = groupBox(cell.ref)) {
                    followsTheScreen(cell.ref, g->tab);
                } else if (!label(cell.ref) && problem.isEmpty()) {
                    problem = QStringLiteral("%1 lays out the unknown component %2").arg(container, cell.ref);
                }
            }
        }
    };
    for (const PanelInfo& p : panels) {
        // A panel and its sheet must name each other in both directions.
        if (p.sheet < 0 || p.sheet >= sheets.size() || !sheets.at(p.sheet).panels.contains(p.name))
            return QStringLiteral("panel %1 is on no sheet").arg(p.name);
        if (p.enterHandler.isEmpty())
            return QStringLiteral("panel %1 has no focus-entry handler").arg(p.name);
        // Layout problems are collected in problem and reported after the structural checks. The
        // first one found is kept.
        checkRows(p.name, p.rows);
    }
    QSet<QString> groupKeys;
    for (const GroupBoxInfo& g : groupBoxes) {
        if (!panel(g.panel))
            return QStringLiteral("group box %1 is on the unknown panel %2").arg(g.name, g.panel);
        // A group box key must differ from every sheet key, because lineAddress and fieldsOf
        // accept either kind of key.
        if (g.key.isEmpty() || groupKeys.contains(g.key) || sheetKeys.contains(g.key))
            return QStringLiteral("group box %1 has no key of its own").arg(g.name);
        groupKeys.insert(g.key);
        checkRows(g.name, g.rows);
    }
    for (const LabelInfo& l : labels) {
        if (!panel(l.panel))
            return QStringLiteral("label %1 is on the unknown panel %2").arg(l.name, l.panel);
    }
    if (!problem.isEmpty())
        return problem;

    // A field named in a slot of a choice item stands in that item's text.
    for (const FieldInfo& f : fields) {
        for (const QString& item : f.items) {
            // Slots are resolved with find, by role or line address rather than by name, and the
            // field found counts as placed.
            for (const QString& slot : slotsOf(item)) {
                const int covering = find(slot);
                if (covering < 0)
                    return QStringLiteral("field %1 has an item with the slot {%2}, which names no field")
                        .arg(f.name, slot);
                ++placed[fields.at(covering).name];
            }
        }
    }

    static const QStringList events = {QStringLiteral("change"), QStringLiteral("exit"), QStringLiteral("click")};
    QSet<QString> roles;
    int references = 0;
    for (int i = 0; i < fields.size(); ++i) {
        const FieldInfo& f = fields.at(i);
        if (!f.container.isEmpty() && !panel(f.container) && !groupBox(f.container))
            return QStringLiteral("field %1 is in the unknown container %2").arg(f.name, f.container);
        const int times = placed.value(f.name);
        // A field in a container must be laid out exactly once. A field without a container must
        // not be laid out at all.
        if (f.container.isEmpty() ? times != 0 : times != 1)
            return QStringLiteral("field %1 is laid out %2 times").arg(f.name).arg(times);
        for (const FieldEvent& e : f.events) {
            // Only change, exit and click are accepted, and each needs a handler.
            if (!events.contains(e.event) || e.handler.isEmpty())
                return QStringLiteral("field %1 has the unknown event %2").arg(f.name, e.event);
        }
        for (const QString& itemRole : f.itemRoles) {
            // Empty roles may repeat. A non-empty role must be unique among the field's items.
            if (!itemRole.isEmpty() && f.itemRoles.count(itemRole) > 1)
                return QStringLiteral("field %1 has two items with the role %2").arg(f.name, itemRole);
        }
        if (!f.role.isEmpty()) {
            // A colon marks line addresses ("key:line"), so a role containing one could equal an
            // address.
            if (f.role.contains(u':') || roles.contains(f.role))
                return QStringLiteral("field %1 has the role %2, which is not its own").arg(f.name, f.role);
            roles.insert(f.role);
            ++references;
        }
        if (!f.line.isEmpty()) {
            // lineAddress is empty when the container leads to no sheet.
            if (lineAddress(i).isEmpty())
                return QStringLiteral("field %1 has a line but no sheet").arg(f.name);
            ++references;
        }
    }
    // Each role and each line address adds one to references. A smaller hash means two of them had
    // the same text.
    if (m_references.size() != references)
        return QStringLiteral("two fields share a line of the return");
    const QStringList handlers = handlerNames();
    for (const QString& name : afterLoad) {
        // afterLoad may only name handlers that some field event or panel entry already uses.
        if (!handlers.contains(name))
            return QStringLiteral("afterLoad names the unknown handler %1").arg(name);
    }
    return {};
}

int Catalogue::indexOf(QStringView name) const
{
    // -1 for an unknown name.
    return m_index.value(nameKey(name), -1);
}

int Catalogue::find(QStringView reference) const
{
    // An exact, case-sensitive match on a role or a line address.
    return m_references.value(reference.toString(), -1);
}

int Catalogue::require(QStringView reference) const
{
    const int field = find(reference);
    if (field < 0)
        throw Failure(QStringLiteral("The field catalogue has no field %1").arg(reference));
    return field;
}

int Catalogue::item(int field, QStringView role) const
{
    // -1 for a negative field or an empty role, as well as when no item has the role.
    if (field < 0 || role.isEmpty())
        return -1;
    return int(fields.at(field).itemRoles.indexOf(role));
}

int Catalogue::requireItem(QStringView reference, QStringView role) const
{
    // require throws first if the reference names no field.
    const int index = item(require(reference), role);
    if (index < 0)
        throw Failure(QStringLiteral("The field catalogue has no item %1 of %2").arg(role, reference));
    return index;
}

QString Catalogue::lineAddress(int field) const
{
    const FieldInfo& f = fields.at(field);
    if (f.line.isEmpty())
        return {};
    QString key;
    // Inside a group box the group's key is the prefix, otherwise the key of the container's
    // sheet. Example: key "A" and line "12" give "A:12".
    if (const GroupBoxInfo* g = groupBox(f.container)) {
        key = g->key;
    } else {
        const int sheet = sheetOf(f.container);
        // A container that leads to no sheet gives no address.
        if (sheet < 0)
            return {};
        key = sheets.at(sheet).key;
    }
    return key + u':' + f.line;
}

const GroupBoxInfo* Catalogue::groupBoxByKey(QStringView key) const
{
    return findBy(groupBoxes, &GroupBoxInfo::key, key);
}

const LabelInfo* Catalogue::labelByRole(QStringView role) const
{
    return findBy(labels, &LabelInfo::role, role);
}

int Catalogue::sheetIndex(QStringView key) const
{
    // Keys are compared exactly. -1 when no sheet has the key.
    for (int i = 0; i < sheets.size(); ++i) {
        if (sheets.at(i).key == key)
            return i;
    }
    return -1;
}

int Catalogue::requireSheet(QStringView key) const
{
    const int sheet = sheetIndex(key);
    if (sheet < 0)
        throw Failure(QStringLiteral("The field catalogue has no sheet %1").arg(key));
    return sheet;
}

QList<int> Catalogue::fieldsOf(QStringView key) const
{
    QList<int> result;
    // A key is tried first as a group box key, then as a sheet key. An unknown key gives an empty
    // list.
    const GroupBoxInfo* group = groupBoxByKey(key);
    const int sheet = group ? -1 : sheetIndex(key);
    for (int i = 0; i < fields.size(); ++i) {
        const QString& container = fields.at(i).container;
        // For a sheet, the fields of its panels and of group boxes on those panels count. Fields
        // with no container never do.
        if (group ? container == group->name : (sheet >= 0 && !container.isEmpty() && sheetOf(container) == sheet))
            result.append(i);
    }
    return result;
}

QStringList Catalogue::slotsOf(const QString& itemText)
{
    return bracketedNames(itemText, u'{', u'}');
}

QString Catalogue::withoutSlots(const QString& itemText)
{
    QString text = itemText;
    // Each slot is replaced by an ellipsis, then the whitespace is collapsed: "más {x}  Ft" gives
    // "más … Ft".
    for (const QString& slot : slotsOf(itemText))
        text.replace(u'{' + slot + u'}', QStringLiteral("…"));
    return text.simplified();
}

QString Catalogue::sheetName(int sheet) const
{
    // An index out of range gives an empty caption and so an empty name.
    QString name = sheets.value(sheet).caption;
    const qsizetype open = name.indexOf(u'"');
    const qsizetype close = name.indexOf(u'"', open + 1);
    // Only the first pair of straight double quotes is changed, into „ and ”.
    if (open >= 0 && close > open) {
        name[open] = QChar(0x201E);
        name[close] = QChar(0x201D);
    }
    return name;
}

QStringList Catalogue::handlerNames() const
{
    QStringList names;
    // Names come in first-seen order, field event handlers before panel entry handlers, each
    // listed once.
    for (const FieldInfo& f : fields) {
        for (const FieldEvent& e : f.events) {
            if (!names.contains(e.handler))
                names.append(e.handler);
        }
    }
    for (const PanelInfo& p : panels) {
        if (!names.contains(p.enterHandler))
            names.append(p.enterHandler);
    }
    return names;
}

const PanelInfo* Catalogue::panel(QStringView name) const
{
    return findBy(panels, &PanelInfo::name, name);
}

const GroupBoxInfo* Catalogue::groupBox(QStringView name) const
{
    return findBy(groupBoxes, &GroupBoxInfo::name, name);
}

const LabelInfo* Catalogue::label(QStringView name) const
{
    return findBy(labels, &LabelInfo::name, name);
}

QString Catalogue::panelOf(const QString& container) const
{
    // A group box name resolves to its panel and a panel name to itself. Any other name gives an
    // empty string.
    if (const GroupBoxInfo* g = groupBox(container))
        return g->panel;
    return panel(container) ? container : QString();
}

int Catalogue::sheetOf(const QString& container) const
{
    // -1 when the container leads to no panel.
    const PanelInfo* p = panel(panelOf(container));
    return p ? p->sheet : -1;
}
