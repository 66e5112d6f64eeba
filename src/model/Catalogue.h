#pragma once

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

enum class FieldKind { Text, Amount, Date, Choice, Check, Grid };

// One cell of a layout row: either a component (field, named label or group
// box) by name, or a literal caption.
struct LayoutCell
{
    QString ref;
    QString text;
    bool bold = false;

    bool operator==(const LayoutCell&) const = default;
};
using LayoutRow = QList<LayoutCell>;

struct FieldEvent
{
    QString event;
    QString handler;

    bool operator==(const FieldEvent&) const = default;
};

struct FieldInfo
{
    QString name;
    FieldKind kind = FieldKind::Text;
    QString container; // panel or group box; empty for the window itself
    QString role;      // what the field is, for the code that reads it
    QString label;     // caption shown left of the field, if any
    // What screen readers call a field that has neither a label nor a caption.
    QString accessibleName;
    QString line; // line of the return within its sheet or group, if any
    int tab = 0;
    bool computed = false; // disabled in the design, drawn bold
    bool enabled = true;
    bool hidden = false;
    bool boldLabel = false;
    QString unit; // "Ft." beside the field, or a unit shown under it
    bool unitBelow = false;
    int width = 0; // designed width in pixels, 0 for the default

    // Initial state of the design.
    QString initialText;
    QDate initialDate;
    QDate minDate; // null: no limit
    QDate maxDate;
    int initialIndex = -1;
    bool initialChecked = false;

    // Choice groups and the check box.
    QString caption;
    QStringList items;
    QStringList itemRoles; // by item; empty where code does not name it
    int columns = 1;

    // The grid: cells by column and row, row 0 and column 0 are headers.
    int gridColumns = 0;
    int gridRows = 0;
    QStringList columnHeaders; // texts of row 0, by column
    QStringList rowHeaders;    // texts of column 0, by row
    QList<int> columnWidths;
    // The column that holds amounts, which start as "0"; -1 for none.
    int amountColumn = -1;

    // Event name ("change", "exit", "click") to handler name. A field has
    // one at most: a list, which costs nothing empty and little with one,
    // where a hash would hold a table of buckets for each field.
    QList<FieldEvent> events;
    // The handler the field runs on an event; empty when none.
    QString handlerFor(QStringView event) const;

    bool operator==(const FieldInfo&) const = default;
};

struct SheetInfo
{
    QString key; // "main", "A" ... "H": how line addresses name the sheet
    QString name;
    QString caption;
    QStringList panels;

    bool operator==(const SheetInfo&) const = default;
};

struct PanelInfo
{
    QString name;
    int sheet = 0;
    QString captionBar;
    QString caption; // leading spaces included
    int barHeight = 27;
    QString enterHandler;
    QString warning; // red warning line under the caption bar, if any
    QList<LayoutRow> rows;

    bool operator==(const PanelInfo&) const = default;
};

struct GroupBoxInfo
{
    QString name;
    QString key; // how line addresses name the group ("H.I")
    QString panel;
    QString caption;
    int tab = 0;
    int fontPx = 13;
    QList<LayoutRow> rows;

    bool operator==(const GroupBoxInfo&) const = default;
};

struct LabelInfo
{
    QString name;
    QString role;
    QString panel;
    QString caption;
    bool visible = true;

    bool operator==(const LabelInfo&) const = default;
};

// The catalogue of the return: every field with its kind, place, role, label
// and initial state, in creation order, plus the sheets, panels, group boxes
// and named labels around them. It is data, read from a resource; the model,
// the window, the saved form, the calculations, the report and the tests all
// derive from it.
//
// Code names the fields it needs by reference, never by component name: a
// role ("taxpayerName", "debts") or a line address, the key of the field's
// sheet or group box, a colon and its line ("main:7", "B:3", "H.II:1").
class Catalogue
{
public:
    // The catalogue compiled into the program; a damaged one throws Failure
    // naming the problem (the build and the start-up check it first).
    static const Catalogue& standard();
    // Parses a catalogue and checks that every name it uses is defined; on
    // failure returns an empty one and sets *error to the first problem.
    static Catalogue fromJson(const QByteArray& json, QString* error);

    QString applicationTitle;
    QString windowCaption;
    QString formCode;
    QString title;
    QString subtitle;
    // Handlers a load runs again, in this order, once the record is applied.
    QStringList afterLoad;

    QList<FieldInfo> fields; // in creation order
    QList<SheetInfo> sheets; // by index
    QList<PanelInfo> panels;
    QList<GroupBoxInfo> groupBoxes;
    QList<LabelInfo> labels;

    // Index of a field by component name, letters A to Z compared without
    // case; -1 when there is none.
    int indexOf(QStringView name) const;
    // Index of a field by role or line address; -1 when there is none.
    int find(QStringView reference) const;
    // Like find, but a reference the catalogue lacks throws Failure naming it.
    int require(QStringView reference) const;
    // The index of a choice group's item by the item's role; -1 when none.
    int item(int field, QStringView role) const;
    // The same by the group's role or line, throwing Failure naming a
    // missing group or item.
    int requireItem(QStringView reference, QStringView role) const;
    // The line address of a field ("B:3"), empty for a field without a line.
    QString lineAddress(int field) const;

    const PanelInfo* panel(QStringView name) const;
    const GroupBoxInfo* groupBox(QStringView name) const;
    const GroupBoxInfo* groupBoxByKey(QStringView key) const;
    const LabelInfo* label(QStringView name) const;
    const LabelInfo* labelByRole(QStringView role) const;
    // A sheet's index by key; -1 when none. requireSheet throws instead.
    int sheetIndex(QStringView key) const;
    int requireSheet(QStringView key) const;
    // The fields of a sheet or group box (by key), in creation order.
    QList<int> fieldsOf(QStringView key) const;
    // The section panel a container belongs to (itself for a panel).
    QString panelOf(const QString& container) const;
    // The sheet a container belongs to.
    int sheetOf(const QString& container) const;
    // A sheet's caption as a sentence names it: "A" lap with Hungarian
    // quotes, „A” lap.
    QString sheetName(int sheet) const;
    // Every handler name the catalogue gives to an event.
    QStringList handlerNames() const;

    // The slots of a choice item's text: each "{reference}" names the field
    // whose amount stands there, laid over the text in the window and
    // printed in its place on paper.
    static QStringList slotsOf(const QString& itemText);
    // The text as a sentence is read without the amounts: "…" for each slot.
    static QString withoutSlots(const QString& itemText);

    // Upper-cases the ASCII letters only, the way component names compare.
    static QString nameKey(QStringView name);

private:
    // The catalogue with its index built, or an empty one and *error set
    // when its data is inconsistent.
    static Catalogue indexedAndChecked(Catalogue c, QString* error);
    void buildIndex();
    QString validate() const;

    QHash<QString, int> m_index;
    QHash<QString, int> m_references;
};
