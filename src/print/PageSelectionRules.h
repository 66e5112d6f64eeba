#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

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
