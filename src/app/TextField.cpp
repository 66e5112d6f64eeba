#include "TextField.h"

#include "Guard.h"
#include "LineFieldAccessible.h"
#include "Windows1250Validator.h"
#include "model/FormModel.h"
#include "print/PrintCapacity.h"

TextField::TextField(FormModel& model, int field, QWidget* parent)
    : QLineEdit(parent)
    , m_model(model)
    , m_field(field)
{
    setObjectName(model.info(field).name);
    LineFieldAccessible::install();
    // No more than the printout can show of it.
    m_validator = new Windows1250Validator(this, [field] { return PrintCapacity::standard(field); });
    setValidator(m_validator);
    showModelText();
    connect(this, &QLineEdit::textEdited, this,
            [this](const QString& text) { guarded(this, [&] { m_model.setText(m_field, text); }); });
    connect(&model, &FormModel::textChanged, this, [this](int changed) {
        if (changed == m_field && m_model.text(m_field) != text())
            showModelText();
    });
}

void TextField::showModelText()
{
    // What the model holds is shown whole, a loaded text longer than the
    // printout can show included: it is no edit for the filter to judge.
    const QString text = m_model.text(m_field);
    m_validator->setShown(text);
    setText(text);
}
