#pragma once

#include <QLineEdit>

#include <functional>

class AmountValidator;
class FormModel;

// An amount field bound to the model. Every change of its text, whatever
// brings it, passes the amount typing rules (AmountValidator) and goes to
// the model at once, where it runs the field's change handler; so what the
// field shows is what the model holds. Copy and cut put the selection on the
// clipboard without group separators.
// Leaving the field for another control of the window normalises the text
// and runs the field's exit handler; losing the focus to a menu, the menu bar,
// a dialog or another window is not leaving.
class AmountField : public QLineEdit
{
    Q_OBJECT

public:
    // Asked before an edit reaches the model; false puts the model's text
    // back and drops the edit.
    using ConfirmChange = std::function<bool(int field)>;

    AmountField(FormModel& model, int field, QWidget* parent = nullptr, ConfirmChange confirm = {});

    AmountValidator* amountValidator() const { return m_validator; }

Q_SIGNALS:
    // The focus came into the field just as the rules changed its value:
    // what a screen reader may not say for itself, amid the change.
    void enteredAsChanged(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // A line the rules fill: legible while it takes no input.
    void showResultColours();
    void showModelText();
    void copySelection(bool cut);

    FormModel& m_model;
    int m_field;
    AmountValidator* m_validator;
    ConfirmChange m_confirm;
    bool m_changedJustNow = false;
    bool m_focusedIn = false;
};
