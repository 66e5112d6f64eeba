#pragma once

#include <QLineEdit>

// The field at the window's corner that holds the focus at start, so that
// no field of the return has it. It shows nothing and takes nothing: the
// form's own value for it stays in the model, typing goes on in the first
// field (FormFocus), and Tab passes it by.
class FocusHolder : public QLineEdit
{
    Q_OBJECT

public:
    explicit FocusHolder(QWidget* parent = nullptr)
        : QLineEdit(parent)
    {
        setReadOnly(true);
        setFocusPolicy(Qt::ClickFocus);
    }
};
