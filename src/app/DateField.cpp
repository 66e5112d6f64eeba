#include "DateField.h"

#include "Guard.h"
#include "base/DateFormat.h"
#include "model/FormModel.h"

#include <QLineEdit>
#include <QWheelEvent>

DateField::DateField(FormModel& model, int field, QWidget* parent)
    : QDateEdit(parent)
    , m_model(model)
    , m_field(field)
{
    const FieldInfo& info = model.info(field);
    setObjectName(info.name);
    setCalendarPopup(true);
    // The wheel scrolls the window, not the date: a date that the wheel
    // scrolls past the pointer does not take the focus from the field
    // being filled in.
    setFocusPolicy(Qt::StrongFocus);
    // Edit with four-digit years even where the short format has two, so a
    // date of birth is never ambiguous.
    setDisplayFormat(DateFormat::withFourDigitYear(model.locale().dateFormat(QLocale::ShortFormat)));
    if (info.minDate.isValid())
        setMinimumDate(info.minDate);
    if (info.maxDate.isValid())
        setMaximumDate(info.maxDate);
    setDate(model.date(field));
    connect(this, &QDateEdit::dateChanged, this,
            [this](QDate date) { guarded(this, [&] { m_model.setDate(m_field, date); }); });
    connect(&model, &FormModel::dateChanged, this, [this](int changed) {
        if (changed == m_field)
            setDate(m_model.date(m_field));
    });
    lineEdit()->installEventFilter(this);
}

bool DateField::eventFilter(QObject* watched, QEvent* event)
{
    // A click leaves the caret in a section, after which the digits typed
    // would be added to a full year or day and refused; it selects the
    // section under the click instead, as Tab does, so that they replace it.
    if (watched == lineEdit() && event->type() == QEvent::MouseButtonRelease && !lineEdit()->hasSelectedText()) {
        const bool handled = QDateEdit::eventFilter(watched, event);
        setSelectedSection(currentSection());
        return handled;
    }
    return QDateEdit::eventFilter(watched, event);
}

void DateField::wheelEvent(QWheelEvent* event)
{
    // The wheel scrolls the window, not the date.
    event->ignore();
}

bool DateField::focusNextPrevChild(bool next)
{
    return QWidget::focusNextPrevChild(next);
}
