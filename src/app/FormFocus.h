#pragma once

#include <QObject>

#include <functional>

class FormModel;
class FormSheets;
class QKeyEvent;
class QScrollArea;
class QWidget;

// The keyboard focus and the mouse wheel on the form: Ctrl+Tab and Ctrl+PgDn
// (Ctrl+Shift+Tab, Ctrl+PgUp) turn the sheets from any field; the section the
// focus enters is highlighted and scrolled into view; the wheel scrolls the
// form (or moves through the debt grid that has the focus); after an error
// box the focus goes back to a field rather than nowhere; typing in the
// field that holds the focus at start goes to the first field; and a sheet
// brought to the front shows from its top with a field of it focused, whether it was
// just built or shown before. The window owns it and ends it before its
// children, whose end moves the focus.
class FormFocus : public QObject
{
    Q_OBJECT

public:
    // `announce` tells the user, screen readers included, what a key did
    // beyond moving the focus.
    FormFocus(QWidget* window, FormModel& model, FormSheets& sheets, QScrollArea* scroll,
              std::function<void(const QString&)> announce = {});
    ~FormFocus() override;

    // One notch of the mouse wheel moves the form this far.
    static constexpr int wheelStep = 20;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Turns to the next or previous sheet that takes input, if the key is
    // one that turns sheets.
    bool turnsSheet(const QKeyEvent* key);
    // Scrolls the form by whole notches (positive: towards the user).
    void scrollByNotches(int notches);
    void focusChanged(QWidget* old, QWidget* now);
    bool takesFocusAfterError(const QWidget* widget) const;
    // Typing in the field that holds the focus at start goes on in the
    // first field of the sheet in view that takes text.
    bool passOnFromTheHolder(QObject* watched, QEvent* event);
    QWidget* firstTextFieldOf(const QWidget* page) const;
    // The field of a sheet that Tab would reach first: of a choice group,
    // the chosen button.
    QWidget* firstFieldOf(const QWidget* page) const;
    void sheetShown(int sheet);
    void settleFocusAfterError(QWidget* failed);

    QWidget* m_window;
    FormModel& m_model;
    FormSheets& m_sheets;
    QScrollArea* m_scroll;
    std::function<void(const QString&)> m_announce;
    int m_wheelRemainder = 0;
};
