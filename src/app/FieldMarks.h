#pragma once

#include "check/FormChecks.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>

#include <functional>

class CheckList;
class FormModel;
class QLabel;
class QWidget;

// Shows the failed checks of the return on the fields of its window: a red
// frame, the message as the field's tooltip and accessible description and
// under the field; as a field is left failing, the message is told (the
// announcer) so that screen readers read it out.
// A text field (or the grid) whose text is longer than the printout can show,
// as a loaded one may be, is marked at once, saying so.
// A field is marked once it has lost the focus or a load has filled it, never
// while it is typed in, and unmarked as soon as it passes. The mandatory sections count from the
// first print attempt on, which marks every failing field at once. The
// widgets are the window's children named after their fields.
class FieldMarks : public QObject
{
    Q_OBJECT

public:
    FieldMarks(FormModel& model, QWidget* window, const FormChecks& checks = FormChecks::standard());

    // A field's widget, made after the marks were set up (a sheet built when
    // first shown); it shows its mark at once.
    void attach(int field, QWidget* widget);
    // The line under a field that says why it failed; whether a field has
    // one at all.
    void attachNote(int field, QLabel* note);
    bool mayMark(int field) const;
    // Where a failure is told as its field is left, for screen readers.
    void setAnnouncer(std::function<void(const QString&)> announce) { m_announce = std::move(announce); }
    // Where the widget of a field not built yet comes from, for focusField.
    void setWidgetSource(std::function<QWidget*(int field)> widgetOf) { m_widgetOf = std::move(widgetOf); }

    // The print command was chosen.
    void printAttempted();
    // The edit of a field was finished without the focus leaving it (a
    // command chosen from the menu): it is marked as if it had been left.
    void fieldLeft(int field);
    // A saved return was loaded: every field the checks cover is checked at
    // once, as if each had been left, the one with the focus included.
    void formLoaded();
    // The failed checks as they stand.
    QList<CheckFailure> failures() const;
    bool isMarked(int field) const;
    // Fills a preview's check list; choosing an entry focuses its field.
    void listIn(CheckList& list);

public Q_SLOTS:
    // Brings the field's sheet to the front and puts the focus in it.
    void focusField(int field);
    // The same, and in the grid on a cell (column and row as the catalogue
    // counts them, -1 for none).
    void focusCell(int field, int column, int row);

private:
    struct Saved
    {
        QString toolTip;
        QString description;
    };

    // markFocused: mark the field being typed in too.
    void refresh(bool markFocused);
    // Whether a text field's text, or a cell of the grid, is longer than the
    // printout can show; what its mark says.
    void measure(int field);
    void focusChanged(QWidget* old, QWidget* now);
    int fieldAt(const QWidget* widget) const;
    void mark(int field, const QString& message);
    void unmark(int field);

    // The window's model, which is gone before the window's widgets are.
    QPointer<FormModel> m_model;
    QWidget* m_window;
    const FormChecks& m_checks;
    FormChecks::Scope m_scope = FormChecks::Scope::Identifiers;
    QHash<int, QPointer<QWidget>> m_widgets;
    QHash<const QWidget*, int> m_fieldOf;
    QSet<int> m_revealed; // fields that have lost the focus
    QHash<int, QPointer<QWidget>> m_frames;
    QHash<int, Saved> m_saved;     // what a marked field showed before
    QHash<int, QString> m_tooLong; // fields whose text cannot print whole
    QHash<int, QPointer<QLabel>> m_notes;
    std::function<void(const QString&)> m_announce;
    int m_justLeft = -1; // whose failure is to be heard as it is marked
    std::function<QWidget*(int field)> m_widgetOf;
};
