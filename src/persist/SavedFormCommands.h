#pragma once

#include <QString>

class FormModel;
class QIODevice;
class SaveLoadUi;

// The two menu commands that keep a filled return between runs: the record
// encrypted under a password the user types, in one file beside the program.
// Failures (the cipher's, the file's, the reader's, the calculations') are
// thrown as Failure and end the command; what was written before stays.
namespace SavedFormCommands {

// The saved-form file in a folder.
[[nodiscard]] QString savedFormPath(const QString& folder);

// Where the saved form lives: beside the program, in `programFolder`, when
// that folder can be written (a copy on a stick, an unpacked folder, the
// build tree), else in `dataFolder`, the user's own data folder (an
// installed program, whose folder only the administrator may write).
[[nodiscard]] QString savedFormLocation(const QString& programFolder, const QString& dataFolder);

// "Űrlap mentése": builds the record, asks for a password twice (an empty
// answer ends the command quietly; two that differ are said to, and asked
// for again) and replaces the file whole (FileReplacement):
// a save that fails, or a process that dies midway, leaves the previous file
// as it was; the file is readable by its owner only, as it holds a
// taxpayer's personal data. A missing folder is made, for its owner only.
// A failure names the file and the system's reason. True when the file was
// written.
bool save(FormModel& model, SaveLoadUi& ui, const QString& filePath);

// What opening a saved form under a password came to.
enum class Opened { Loaded, NoFile, WrongPassword };

// Opens the saved form under a password without a dialog: puts the form back
// as it started, applies the record and runs the three enabling rules again.
// A wrong password or a missing file changes nothing; a damaged file, or one
// that fails while it is applied, throws Failure and leaves the form as it
// was before.
Opened open(FormModel& model, const QString& password, const QString& filePath);

// "Kitöltött űrlap betöltése": asks for the password and opens the file; a
// wrong password is said to and the password asked for again, a missing file
// is said to; an empty answer (a cancelled prompt) ends the command quietly.
// True when it loaded the return.
bool load(FormModel& model, SaveLoadUi& ui, const QString& filePath);

// The same command with `file` in place of an existing saved-form file, read
// from its current position to its end by the same code that reads the file;
// it is opened for reading when it is not open yet. `fileName` names it in a
// read failure. For loading from memory.
bool load(FormModel& model, SaveLoadUi& ui, QIODevice& file, const QString& fileName);

} // namespace SavedFormCommands
