/*
 * Reads the anchor file and checks it against the catalogue and the guide's lines. It fills three
 * tables: sheet anchors in catalogue sheet order, section anchors by panel name and field anchors
 * by field index. read handles "sheets", "sections" and "fields" in that order, because a field's
 * anchor falls back on its section's block, anchor or line note. Every check throws a Failure
 * whose message starts with where the problem stands. fromJson turns that into an error string
 * plus empty anchors, and standard turns the string back into a throw.
 */
#include "GuideAnchors.h"

#include "base/Failure.h"
#include "base/JsonObjectReader.h"
#include "model/Catalogue.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

namespace {

// A value as the file has it, short enough for a message.
// A key that the reader does not know: named with its value, so that a typo
// in a key is not taken for an anchor left out.
void refuseUnknownKeys(const QJsonObject& object, const QSet<QString>& known, const QString& where)
{
    // Every key of the object must be in known. The first key that is not throws.
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (!known.contains(it.key()))
            throw Failure(
                QStringLiteral("%1unknown key \"%2\" (value %3)").arg(where, it.key(), shownJsonValue(it.value())));
    }
}

QString stringOf(const QJsonObject& object, const QString& key, const QString& where)
{
    // An absent key reads as an empty string, so callers treat an empty result as absent. A key
    // that is present but not a string, or an empty string, throws instead.
    const QJsonValue value = object.value(key);
    if (!value.isUndefined() && (!value.isString() || value.toString().isEmpty()))
        throw Failure(QStringLiteral("%1\"%2\" is not a text (value %3)").arg(where, key, shownJsonValue(value)));
    return value.toString();
}

// The guide must hold the anchor: F1 would otherwise open it at the top.
void requireInGuide(const GuideAnchor& anchor, const QStringList& lines, const QString& where)
{
    // The block alone is checked first, so a missing block and a missing line each get their own
    // message.
    if (GuideText::lineOf(lines, {anchor.block, QString()}) < 0)
        throw Failure(QStringLiteral("%1guide.txt has no block \"%2\"").arg(where, anchor.block));
    if (GuideText::lineOf(lines, anchor) < 0)
        throw Failure(QStringLiteral("%1guide.txt has no line opening with \"%2\" in block \"%3\"")
                          .arg(where, anchor.line, anchor.block));
}

// An anchor and a section's line note. The note stays empty when none is given, and for sheets and
// fields.
struct Section
{
    GuideAnchor anchor;
    QString lineNote;
};

// Reads "block" and "line", plus "lineNote" when section is true. A missing block is taken from
// inheritedBlock, and a block that is still empty throws.
Section readAnchor(const QJsonValue& value, const QString& inheritedBlock, bool section, const QString& where)
{
    if (!value.isObject())
        throw Failure(QStringLiteral("%1not an anchor {\"block\": ..., \"line\": ...} (value %2)")
                          .arg(where, shownJsonValue(value)));
    const QJsonObject object = value.toObject();
    QSet<QString> known{QStringLiteral("block"), QStringLiteral("line")};
    if (section)
        known.insert(QStringLiteral("lineNote"));
    refuseUnknownKeys(object, known, where);
    Section read;
    read.anchor.block = stringOf(object, QStringLiteral("block"), where);
    read.anchor.line = stringOf(object, QStringLiteral("line"), where);
    if (read.anchor.block.isEmpty())
        read.anchor.block = inheritedBlock;
    if (read.anchor.block.isEmpty())
        throw Failure(QStringLiteral("%1no \"block\" (value %2)").arg(where, shownJsonValue(value)));
    if (section) {
        read.lineNote = stringOf(object, QStringLiteral("lineNote"), where);
        // The note is later filled in with QString::arg. Without a %1, every line would get the
        // same text.
        if (!read.lineNote.isEmpty() && !read.lineNote.contains(QStringLiteral("%1")))
            throw Failure(where + QStringLiteral("\"lineNote\" has no %1 for the line's number (value ")
                          + shownJsonValue(read.lineNote) + u')');
    }
    return read;
}

QJsonObject member(const QJsonObject& root, const QString& key)
{
    const QJsonValue value = root.value(key);
    // A missing key also ends up here, because an undefined value is not an object.
    if (!value.isObject())
        throw Failure(QStringLiteral("\"%1\" is not an object (value %2)").arg(key, shownJsonValue(value)));
    return value.toObject();
}

struct Tables
{
    QList<GuideAnchor> sheets;
    QHash<QString, GuideAnchor> sections;
    QHash<int, GuideAnchor> fields;
};

Tables read(const QByteArray& json, const Catalogue& catalogue, const QStringList& lines)
{
    Tables tables;
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    // QJsonDocument::fromJson returns a null document on a parse error, and parseError then
    // describes it.
    if (document.isNull())
        throw Failure(parseError.errorString());
    if (!document.isObject())
        throw Failure(QStringLiteral("not a JSON object"));
    const QJsonObject root = document.object();
    refuseUnknownKeys(root, {QStringLiteral("sheets"), QStringLiteral("sections"), QStringLiteral("fields")},
                      QString());

    const QJsonObject sheetObject = member(root, QStringLiteral("sheets"));
    // A file key that names no sheet throws, so a mistyped key is not silently ignored.
    for (auto it = sheetObject.begin(); it != sheetObject.end(); ++it) {
        if (catalogue.sheetIndex(it.key()) < 0)
            throw Failure(QStringLiteral("sheets: \"%1\" is not a sheet of the catalogue (value %2)")
                              .arg(it.key(), shownJsonValue(it.value())));
    }
    // Every catalogue sheet must then have an anchor. Anchors are appended in catalogue order, so
    // a sheet's catalogue index is also its index in the list.
    for (const SheetInfo& sheet : catalogue.sheets) {
        const QString where = QStringLiteral("sheets: \"%1\": ").arg(sheet.key);
        if (!sheetObject.contains(sheet.key))
            throw Failure(QStringLiteral("sheets: no anchor for sheet \"%1\"").arg(sheet.key));
        const GuideAnchor anchor = readAnchor(sheetObject.value(sheet.key), QString(), false, where).anchor;
        requireInGuide(anchor, lines, where);
        tables.sheets.append(anchor);
    }

    const QJsonObject sectionObject = member(root, QStringLiteral("sections"));
    for (auto it = sectionObject.begin(); it != sectionObject.end(); ++it) {
        if (!catalogue.panel(it.key()))
            throw Failure(QStringLiteral("sections: \"%1\" is not a section of the catalogue (value %2)")
                              .arg(it.key(), shownJsonValue(it.value())));
    }
    // Line notes by panel name, used below for fields that have a line but no anchor of their own.
    QHash<QString, QString> lineNotes;
    for (const PanelInfo& panel : catalogue.panels) {
        const QString where = QStringLiteral("sections: \"%1\": ").arg(panel.name);
        if (!sectionObject.contains(panel.name))
            throw Failure(QStringLiteral("sections: no anchor for section \"%1\"").arg(panel.name));
        const Section section = readAnchor(sectionObject.value(panel.name), QString(), true, where);
        requireInGuide(section.anchor, lines, where);
        tables.sections.insert(panel.name, section.anchor);
        if (!section.lineNote.isEmpty())
            lineNotes.insert(panel.name, section.lineNote);
    }

    const QJsonObject fieldObject = member(root, QStringLiteral("fields"));
    // Maps a field index to the file key that names it. A field can be reached by its role and by
    // its line address, but only one of the two may appear in the file.
    QHash<int, QString> ownKeys;
    for (auto it = fieldObject.begin(); it != fieldObject.end(); ++it) {
        // catalogue.find resolves a role or a line address, not a field name.
        const int field = catalogue.find(it.key());
        if (field < 0)
            throw Failure(QStringLiteral("fields: \"%1\" is not a field of the catalogue (value %2)")
                              .arg(it.key(), shownJsonValue(it.value())));
        if (catalogue.fields.at(field).container.isEmpty())
            throw Failure(QStringLiteral("fields: \"%1\" stands in no section (value %2)")
                              .arg(it.key(), shownJsonValue(it.value())));
        if (ownKeys.contains(field))
            throw Failure(
                QStringLiteral("fields: \"%1\" names the same field as \"%2\"").arg(it.key(), ownKeys.value(field)));
        ownKeys.insert(field, it.key());
    }
    // Every field in a container gets an anchor: its own, its section's line note, or its
    // section's. Fields with no container get none, so forField returns null for them.
    for (int f = 0; f < catalogue.fields.size(); ++f) {
        const FieldInfo& info = catalogue.fields.at(f);
        if (info.container.isEmpty())
            continue;
        const QString panel = catalogue.panelOf(info.container);
        // All sections were read above, so every panel of the catalogue has an entry here.
        const GuideAnchor section = tables.sections.value(panel);
        GuideAnchor anchor = section;
        QString where;
        if (ownKeys.contains(f)) {
            const QString key = ownKeys.value(f);
            where = QStringLiteral("fields: \"%1\": ").arg(key);
            // A field's own anchor takes its section's block by default, so the file may give only
            // a line.
            anchor = readAnchor(fieldObject.value(key), section.block, false, where).anchor;
        } else if (lineNotes.contains(panel) && !info.line.isEmpty()) {
            where =
                QStringLiteral("sections: \"%1\": \"lineNote\" for line %2 (%3): ").arg(panel, info.line, info.name);
            // Example: the note "%1. sor:" and the line "12" give the line "12. sor:".
            anchor.line = lineNotes.value(panel).arg(info.line);
        }
        // where stays empty only when the field takes its section's anchor unchanged, and that
        // anchor was already found in the guide above.
        requireInGuide(anchor, lines, where);
        tables.fields.insert(f, anchor);
    }
    return tables;
}

} // namespace

const GuideAnchors& GuideAnchors::standard()
{
    // The lambda runs on the first call. If it throws, the static stays uninitialised and the next
    // call runs it again.
    static const GuideAnchors anchors = [] {
        QFile file(QStringLiteral(":/guide-anchors.json"));
        if (!file.open(QIODevice::ReadOnly))
            throw Failure(QStringLiteral("guide-anchors.json: the resource is missing"));
        QString error;
        // The anchors are checked against the compiled-in catalogue and guide text.
        GuideAnchors a = fromJson(file.readAll(), Catalogue::standard(), GuideText::standardLines(), &error);
        if (!error.isEmpty())
            throw Failure(error);
        return a;
    }();
    return anchors;
}

GuideAnchors GuideAnchors::fromJson(const QByteArray& json, const Catalogue& catalogue, const QStringList& guideLines,
                                    QString* error)
{
    GuideAnchors anchors;
    // error must not be null, since it is written on both paths.
    try {
        Tables tables = read(json, catalogue, guideLines);
        anchors.m_sheets = std::move(tables.sheets);
        anchors.m_sections = std::move(tables.sections);
        anchors.m_fields = std::move(tables.fields);
    } catch (const Failure& failure) {
        *error = QStringLiteral("guide-anchors.json: %1").arg(failure.message());
        // On failure all three tables stay empty, so every lookup returns a null anchor.
        return {};
    }
    // A success clears any text left in error by an earlier call.
    error->clear();
    return anchors;
}
