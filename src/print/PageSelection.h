#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

class FormModel;
class ReportTemplate;

// The rules of the report's before-print adjustments, as data
// (data/report/selection.json): the conditional pages, hidden first, then
// each cross mark with the page it brings, shown when any of its conditions
// holds. Fields are named by catalogue reference.
struct SelectionCondition
{
    QString field; // a choice group whose chosen item has the role `item`, or
    QString item;
    QStringList nonZero; // amount fields of which any is not zero

    bool operator==(const SelectionCondition&) const = default;
};

struct SelectionMark
{
    QList<SelectionCondition> when; // any of them
    QStringList lines;              // the cross's two lines
    QString page;                   // the page it prints, if any

    bool operator==(const SelectionMark&) const = default;
};

struct PageSelectionRules
{
    QStringList hidden;
    QList<SelectionMark> marks;

    // Parses the rules; on failure sets *error and returns what was read.
    static PageSelectionRules fromJson(const QJsonObject& json, QString* error);
    // The field references the rules use, each once.
    QStringList fieldReferences() const;

    bool operator==(const PageSelectionRules&) const = default;
};

// The report's before-print adjustments (frxReport1BeforePrint): which
// supplementary sheet pages print and which cross marks of the first page
// show, decided from the return's fields by the template's rules. It only
// hides the conditional pages and then shows; the engine runs it on its own
// copy of the template, so nothing carries over to the next preparation.
namespace PageSelection {

// Throws Failure when an amount it tests does not read as a number.
void frxReport1BeforePrint(const FormModel& model, ReportTemplate& report);

} // namespace PageSelection
