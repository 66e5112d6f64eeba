#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The data compiled into the program (the field catalogue, the table of
// checks, the page template with its value table and page rules, the places
// in the filling guide that F1 opens) checked against each other and against
// the rules that name fields in them. The build runs this check and fails on
// a problem; the program runs it again at start and refuses to start, so
// that no return is ever typed into a program whose data would fail it
// later.
namespace ProgramData {

// The roles the windows look fields up by, beyond those the rules, the
// checks and the report name: a catalogue without them cannot be shown.
inline constexpr const char16_t* windowRoles[] = {u"focusHolder", u"debts", u"taxpayerName"};

// Every problem of the compiled data, each naming its data file and the
// culprit; empty when they agree. Loads them once for the rest of the run.
QStringList problems();

// The same for data given here: a catalogue, a table of checks, and the
// folder of a page template.
QStringList problems(const QByteArray& catalogueJson, const QByteArray& checksJson, const QString& reportFolder);

} // namespace ProgramData
