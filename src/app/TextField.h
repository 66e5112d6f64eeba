#pragma once

#include <QLineEdit>

class FormModel;

// A one-line text field bound to the model: every edit goes to the model,
// and the model's writes (the enabling rules, a load) show here.
class TextField : public QLineEdit
{
    Q_OBJECT

public:
    TextField(FormModel& model, int field, QWidget* parent = nullptr);

private:
    void showModelText();

    FormModel& m_model;
    int m_field;
    class Windows1250Validator* m_validator;
};
