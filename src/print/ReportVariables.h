#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

// One variable of the report's value table: which field it reads, in which
// form, and on which pages the template has a slot for it. Fields are named
// by catalogue reference (a role or a line address).
struct ReportVariable
{
    enum class Form {
        Today,         // today's date, short date form
        Barcode,       // the print command's barcode text
        FormCode,      // the form's code from the catalogue
        Text,          // a field's text as it stands
        Date,          // a date field, short date form
        Period,        // two date fields: "<from> naptól <to> napig"
        Item,          // the selected item's text of a choice group
        Amount,        // a field's value in the printed amount form, then the suffix
        FirstNonEmpty, // the first of `fields` that is not empty, else the dash
        Cell,          // a grid cell's text as it stands
        CellAmount,    // a grid cell read as a number, printed amount form, suffix
        Statement,     // the chosen item's text, its slots filled with their amounts
    };

    QString name;
    Form form = Form::Text;
    QString field;
    QString to;         // Period: the second date field
    QStringList fields; // FirstNonEmpty
    QString suffix;
    int column = -1; // Cell, CellAmount
    int row = -1;
    // Where set, the variable prints the dash unless `whenField` holds
    // `whenIs`: the role of a choice group's chosen item, or for the check
    // box "true" (checked) or "false".
    QString whenField;
    QString whenIs;
    // Statement: the role of the item that prints no statement.
    QString noneFor;
    // What the user reads where the variable has nothing to print: a choice
    // not made that the return needs.
    QString missing;
    QStringList pages;

    bool operator==(const ReportVariable&) const = default;
};

// The report's value table (data/report/variables.json).
struct ReportVariables
{
    QString dash;
    // A grid amount that is no number; "{row}" and "{text}" stand for the
    // cell's row and text, "{article}" for the article the row number takes.
    QString cellNotNumber;
    QList<ReportVariable> variables;

    // Parses the table; on failure sets *error and returns what was read.
    static ReportVariables fromJson(const QJsonObject& json, QString* error);
    // The field references the table uses, each once.
    QStringList fieldReferences() const;

    bool operator==(const ReportVariables&) const = default;
};
