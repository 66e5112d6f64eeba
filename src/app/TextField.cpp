#include "TextField.h"

#include "Guard.h"
#include "Windows1250Validator.h"
#include "model/FormModel.h"
#include "print/PrintCapacity.h"

TextField::TextField(FormModel& model, int field, QWidget* parent)
    : QLineEdit(parent)
    , m_model(model)
    , m_field(field)
{
    setObjectName(model.info(field).name);
    // No more than the printout can show of it.
    setValidator(new Windows1250Validator(this, [field] { return PrintCapacity::standard(field); }));
    setText(model.text(field));
    connect(this, &QLineEdit::textEdited, this,
            [this](const QString& text) { guarded(this, [&] { m_model.setText(m_field, text); }); });
    connect(&model, &FormModel::textChanged, this, [this](int changed) {
        if (changed == m_field && m_model.text(m_field) != text())
            setText(m_model.text(m_field));
    });
}
