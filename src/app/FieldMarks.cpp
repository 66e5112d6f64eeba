#include "FieldMarks.h"

#include "model/FormModel.h"
#include "preview/CheckList.h"
#include "print/PrintCapacity.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>

namespace {

// A red frame drawn over a field, whatever kind of widget it is; it takes no
// input and follows the field's size.
class MarkFrame : public QWidget
{
public:
    explicit MarkFrame(QWidget* field)
        : QWidget(field)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        setGeometry(field->rect());
        field->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == parentWidget() && event->type() == QEvent::Resize)
            setGeometry(parentWidget()->rect());
        return false;
    }

    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setPen(QPen(Qt::red, 2));
        painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
};

} // namespace

FieldMarks::FieldMarks(FormModel& model, QWidget* window, const FormChecks& checks)
    : QObject(window)
    , m_model(&model)
    , m_window(window)
    , m_checks(checks)
{
    for (int field : checks.fields()) {
        if (QWidget* widget = window->findChild<QWidget*>(model.info(field).name)) {
            m_widgets.insert(field, widget);
            m_fieldOf.insert(widget, field);
        }
    }
    auto changed = [this](int field) {
        if (m_checks.reads(field))
            refresh(false);
    };
    connect(&model, &FormModel::textChanged, this, [this, changed](int field) {
        measure(field);
        changed(field);
    });
    connect(&model, &FormModel::cellChanged, this, [this](int field) { measure(field); });
    connect(&model, &FormModel::dateChanged, this, changed);
    connect(&model, &FormModel::itemIndexChanged, this, changed);
    connect(&model, &FormModel::checkedChanged, this, changed);
    connect(qApp, &QApplication::focusChanged, this, &FieldMarks::focusChanged);
}

bool FieldMarks::mayMark(int field) const
{
    if (!m_model)
        return false;
    const FieldKind kind = m_model->info(field).kind;
    return m_checks.fields().contains(field) || kind == FieldKind::Text || kind == FieldKind::Grid;
}

void FieldMarks::attachNote(int field, QLabel* note)
{
    m_notes.insert(field, note);
    refresh(false);
}

void FieldMarks::attach(int field, QWidget* widget)
{
    if (!mayMark(field) || m_widgets.value(field) == widget)
        return;
    m_widgets.insert(field, widget);
    m_fieldOf.insert(widget, field);
    refresh(false);
}

void FieldMarks::measure(int field)
{
    if (!m_model)
        return;
    const FormModel& model = *m_model;
    const FieldInfo& info = model.info(field);
    // Most texts are too short to need measuring: no printed object holds
    // fewer letters than PrintCapacity::everyFieldHolds.
    QString message;
    auto tooLong = [](int capacity) {
        return QStringLiteral("A szöveg nem fér el a nyomtatványon: legfeljebb %1 karakter nyomtatható ki belőle, "
                              "rövidítse le.")
            .arg(capacity);
    };
    if (info.kind == FieldKind::Text) {
        const qsizetype length = model.text(field).size();
        if (length > PrintCapacity::everyFieldHolds) {
            const int capacity = PrintCapacity::standard(field);
            if (capacity > 0 && length > capacity)
                message = tooLong(capacity);
        }
    } else if (info.kind == FieldKind::Grid) {
        for (int row = 1; row < info.gridRows && message.isEmpty(); ++row) {
            for (int column = 1; column < info.gridColumns && message.isEmpty(); ++column) {
                const qsizetype length = model.cell(field, column, row).size();
                if (length <= PrintCapacity::everyFieldHolds)
                    continue;
                const int capacity = PrintCapacity::standard(field, column);
                if (capacity > 0 && length > capacity)
                    message = QStringLiteral("%1. sor, %2: ").arg(row).arg(info.columnHeaders.value(column))
                              + tooLong(capacity);
            }
        }
    } else {
        return;
    }
    if (message == m_tooLong.value(field))
        return;
    if (message.isEmpty())
        m_tooLong.remove(field);
    else
        m_tooLong.insert(field, message);
    refresh(false);
}

void FieldMarks::printAttempted()
{
    m_scope = FormChecks::Scope::WithMandatorySections;
    const QList<int>& fields = m_checks.fields();
    m_revealed = QSet<int>(fields.begin(), fields.end());
    refresh(true);
}

void FieldMarks::fieldLeft(int field)
{
    if (field < 0)
        return;
    m_revealed.insert(field);
    // The other fields that fail were marked as they were left.
    m_justLeft = field;
    refresh(true);
    m_justLeft = -1;
}

void FieldMarks::formLoaded()
{
    const QList<int>& fields = m_checks.fields();
    m_revealed = QSet<int>(fields.begin(), fields.end());
    refresh(true);
}

QList<CheckFailure> FieldMarks::failures() const
{
    return m_model ? m_checks.evaluate(*m_model, m_scope) : QList<CheckFailure>();
}

bool FieldMarks::isMarked(int field) const
{
    return m_frames.value(field) != nullptr;
}

void FieldMarks::listIn(CheckList& list)
{
    list.setFailures(failures());
    connect(&list, &CheckList::fieldChosen, this, &FieldMarks::focusField);
}

void FieldMarks::refresh(bool markFocused)
{
    if (!m_model)
        return;
    QHash<int, QString> failing;
    const QList<CheckFailure> found = failures();
    for (const CheckFailure& failure : found) {
        if (!failing.contains(failure.field))
            failing.insert(failure.field, failure.message);
    }
    // The window's focus, also while another window is active.
    const int typedIn = fieldAt(m_window->focusWidget());
    QList<int> fields = m_checks.fields();
    for (auto it = m_tooLong.cbegin(); it != m_tooLong.cend(); ++it) {
        if (!fields.contains(it.key()))
            fields.append(it.key());
    }
    for (const auto& [field, saved] : m_saved.asKeyValueRange()) {
        if (!fields.contains(field))
            fields.append(field);
    }
    for (int field : std::as_const(fields)) {
        QString message = failing.value(field);
        // A text too long for paper is marked at once: it came from a file.
        const QString tooLong = m_tooLong.value(field);
        if (!tooLong.isEmpty())
            message = message.isEmpty() ? tooLong : message + u'\n' + tooLong;
        if (message.isEmpty())
            unmark(field);
        else if (!tooLong.isEmpty() || isMarked(field)
                 || (m_revealed.contains(field) && (markFocused || field != typedIn)))
            mark(field, message);
    }
}

void FieldMarks::focusChanged(QWidget* old, QWidget* now)
{
    // Focus going to another window, a pop-up, the menu bar or nowhere does
    // not leave the field.
    if (!m_model || !now || now->window() != m_window || qobject_cast<QMenuBar*>(now))
        return;
    const int field = fieldAt(old);
    if (field < 0 || field == fieldAt(now))
        return;
    m_revealed.insert(field);
    m_justLeft = field;
    refresh(false);
    m_justLeft = -1;
}

int FieldMarks::fieldAt(const QWidget* widget) const
{
    for (const QWidget* w = widget; w && w != m_window; w = w->parentWidget()) {
        if (const auto it = m_fieldOf.constFind(w); it != m_fieldOf.cend())
            return it.value();
    }
    return -1;
}

void FieldMarks::mark(int field, const QString& message)
{
    QWidget* widget = m_widgets.value(field);
    if (!widget)
        return;
    if (!isMarked(field)) {
        m_saved.insert(field, {widget->toolTip(), widget->accessibleDescription()});
        auto* frame = new MarkFrame(widget);
        frame->show();
        m_frames.insert(field, frame);
    }
    // Screen readers are told of every description set, the same included.
    if (widget->accessibleDescription() != message) {
        widget->setToolTip(message);
        widget->setAccessibleDescription(message);
    }
    if (QLabel* note = m_notes.value(field)) {
        note->setText(message);
        note->show();
    }
    // Heard as the field is left, once.
    if (field == m_justLeft && m_announce)
        m_announce(message);
}

void FieldMarks::unmark(int field)
{
    if (QLabel* note = m_notes.value(field))
        note->hide();
    if (!isMarked(field))
        return;
    delete m_frames.take(field);
    if (QWidget* widget = m_widgets.value(field)) {
        const Saved saved = m_saved.take(field);
        widget->setToolTip(saved.toolTip);
        widget->setAccessibleDescription(saved.description);
    }
}

void FieldMarks::focusField(int field)
{
    focusCell(field, -1, -1);
}

void FieldMarks::focusCell(int field, int column, int row)
{
    QWidget* widget = m_widgets.value(field);
    if (!widget && m_widgetOf)
        widget = m_widgetOf(field);
    if (!widget)
        return;
    for (QWidget* w = widget; w && w != m_window; w = w->parentWidget()) {
        auto* stack = qobject_cast<QStackedWidget*>(w->parentWidget());
        if (auto* tabs = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr)
            tabs->setCurrentWidget(w);
    }
    // A choice group takes the focus in one of its buttons, the chosen one
    // if any.
    QWidget* target = widget;
    if (!(widget->focusPolicy() & Qt::TabFocus)) {
        const QList<QAbstractButton*> buttons = widget->findChildren<QAbstractButton*>();
        for (QAbstractButton* button : buttons) {
            if (button->isEnabled() && (target == widget || button->isChecked()))
                target = button;
        }
    }
    // From the preview the window may not be active yet.
    target->activateWindow();
    target->setFocus(Qt::OtherFocusReason);
    // The grid's header row and column are the catalogue's row and column 0.
    if (auto* grid = qobject_cast<QTableWidget*>(widget); grid && column > 0 && row > 0)
        grid->setCurrentCell(row - 1, column - 1);
}
