#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class QDialog;
class QWidget;

// The program's dialogs: the error box, the information box and the text
// prompt of the save and load commands. Tests pre-answer the prompt and read
// back what was shown instead of seeing a modal dialog.
namespace AppDialogs {

// The application title, which every error box carries.
QString applicationTitle();
void setApplicationTitle(const QString& title);

// A failure that ended a handler or command, with the closing full stop.
// The notifier tells the windows afterwards, so that they can put the
// keyboard focus back in a field.
void showError(QWidget* parent, const QString& message);

class Notifier : public QObject
{
    Q_OBJECT

Q_SIGNALS:
    // An error box for a failure in this widget has been closed (or, while
    // recording, would have been).
    void errorShown(QWidget* where);
};
Notifier* notifier();

// Widens a dialog so that the window manager shows its whole title.
void fitTitle(QDialog* dialog);

// "Információ" box with one "OK" button.
void showInformation(QWidget* parent, const QString& text);
// Modal prompt for a password, masked as it is typed, with "OK" and
// "Mégsem"; cancelling gives the empty text. A note, when given, stands
// under the text field.
QString askText(QWidget* parent, const QString& caption, const QString& prompt, const QString& note = {});

// The desktop's file dialog for a saved return to load or to save into,
// starting at `start`; the empty text when cancelled. Saving asks nothing
// of a file that exists: the caller does.
enum class FileUse { Load, Save };
QString chooseFile(QWidget* parent, FileUse use, const QString& start);

// A question with buttons of the given texts and "Mégse" last (Escape and
// the close box too); the default is the first button or "Mégse". Gives the
// text of the button chosen, the empty text for "Mégse".
enum class Default { First, Cancel };
QString ask(QWidget* parent, const QString& question, const QStringList& buttons, Default byDefault = Default::First);

// The question before input that was never saved is replaced: "Mentés"
// (save first), "Kilépés mentés nélkül" or "Betöltés mentés nélkül" (go on
// without saving) or "Mégse" (stop).
enum class UnsavedInput { Save, Discard, Cancel };
enum class Replacement { Exit, Load };
UnsavedInput askAboutUnsavedInput(QWidget* parent, Replacement by = Replacement::Exit);

// Before a change empties the sheets (or groups) named, which hold amounts:
// true to go on.
bool confirmEmptying(QWidget* parent, const QStringList& emptied);

// Test hooks: answers handed out by askText, by chooseFile, and by the
// questions as their buttons' texts, in order (until recording ends); and the texts of the boxes that would have
// been shown ("error: …", "information: …" or "question: …").
void setNextAnswers(const QStringList& answers);
void setRecording(bool recording);
QStringList takeShown();

} // namespace AppDialogs
