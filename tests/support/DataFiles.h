#pragma once

#include <QByteArray>
#include <QSet>
#include <QString>

// The data compiled into the program, for tests that damage them.
namespace DataFiles {

// The bytes of a compiled resource (":/catalogue.json").
QByteArray resource(const QString& name);

// Writes the compiled catalogue.json, checks.json and the page template
// (report/...) into `folder`, with the first `from` in `file` (a name
// relative to the folder, "report/Page3.json") replaced by `to`. False when
// `from` is not in the file or a file cannot be written.
bool writeDamaged(const QString& folder, const QString& file = {}, const QString& from = {}, const QString& to = {});

// The words of a text without accents, case or punctuation: the same words
// spelt with other dashes, accents or spacing compare equal.
QSet<QString> words(const QString& text);

// The share of the words two texts have in common, from 0 to 1.
qreal likeness(const QSet<QString>& a, const QSet<QString>& b);

} // namespace DataFiles
