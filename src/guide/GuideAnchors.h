#pragma once

#include "guide/GuideText.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

class Catalogue;

// Where the guide explains each part of the window, so that F1 opens it
// there: an anchor for every sheet and every section, and for the fields
// with notes of their own (data/guide-anchors.json, read against the field
// catalogue and the guide's text).
//
// The file holds three objects. "sheets" by sheet key and "sections" by
// panel name, each with an anchor for every one of them; "fields" by field
// reference (role or line address), for those that need one. An anchor is
// {"block": heading without its number, "line": opening of a line in that
// block}; a field's block defaults to its section's. A section may add
// "lineNote", the opening of the note on each of its lines with %1 for the
// line's number ("%1. sor:"): its fields with a line of the return and no
// anchor of their own stand at that note.
class GuideAnchors
{
public:
    // As compiled in; a damaged file throws Failure naming the file, the key
    // and the value (the build and the start-up check it first).
    static const GuideAnchors& standard();
    // Reads the anchors, each of which must stand in the guide's lines; on
    // failure returns empty anchors and sets *error to the first problem,
    // naming the file, the key and the value.
    static GuideAnchors fromJson(const QByteArray& json, const Catalogue& catalogue, const QStringList& guideLines,
                                 QString* error);

    // A field's anchor: its own, its line's note, or its section's. Null for
    // a field outside every section.
    GuideAnchor forField(int field) const { return m_fields.value(field); }
    // A section's anchor by panel name; null for a name that is none.
    GuideAnchor forSection(const QString& panel) const { return m_sections.value(panel); }
    // A sheet's anchor by index; null for an index that is none.
    GuideAnchor forSheet(int sheet) const { return m_sheets.value(sheet); }

private:
    QList<GuideAnchor> m_sheets;
    QHash<QString, GuideAnchor> m_sections;
    QHash<int, GuideAnchor> m_fields;
};
