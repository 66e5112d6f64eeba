/*
 * Implements the form's state: the constructor seeds one state per catalogue field from its design
 * values, and every sheet, group box and label flag, then keeps the result as the start. Each
 * setter compares, writes, emits its signal and then runs the handler the catalogue names for
 * "change", "click" or "exit" through runHandler, so a handler's own writes nest inside the write
 * that raised it. restore() and reset() replay a snapshot part by part, emitting the same signals
 * but running no handler. Lookups by name and role go through the catalogue.
 */
#include "FormModel.h"

#include "base/Amount.h"
#include "base/Failure.h"

#include <QScopeGuard>

#include <utility>

FormModel::FormModel(const Catalogue& catalogue, const QLocale& locale, QObject* parent)
    : QObject(parent)
    , m_catalogue(catalogue)
    , m_locale(locale)
{
    // Index i here is index i of catalogue.fields; info(), restore() and every accessor depend on
    // that pairing.
    m_fields.resize(catalogue.fields.size());
    for (int i = 0; i < catalogue.fields.size(); ++i) {
        const FieldInfo& info = catalogue.fields.at(i);
        FieldState& state = m_fields[i];
        state.text = info.initialText;
        state.date = info.initialDate;
        state.index = info.initialIndex;
        state.checked = info.initialChecked;
        state.enabled = info.enabled;
        // Grid cells are held column by column, each column a list of gridRows texts. With 3
        // columns and 2 rows, column 0 is [columnHeaders[0], rowHeaders[1]] and column 1 is
        // [columnHeaders[1], ""]; value() yields an empty text for a header list that is too
        // short.
        if (info.kind == FieldKind::Grid) {
            state.cells.resize(info.gridColumns);
            for (int column = 0; column < info.gridColumns; ++column) {
                QStringList& cells = state.cells[column];
                for (int row = 0; row < info.gridRows; ++row) {
                    if (row == 0)
                        cells.append(info.columnHeaders.value(column));
                    else if (column == 0)
                        cells.append(info.rowHeaders.value(row));
                    else
                        cells.append(QString());
                }
            }
        }
    }
    // Sheets and group boxes all start enabled; only labels take a flag from the design.
    m_sheetEnabled.fill(true, catalogue.sheets.size());
    for (const GroupBoxInfo& g : catalogue.groupBoxes)
        m_groupBoxEnabled.insert(g.name, true);
    for (const LabelInfo& l : catalogue.labels)
        m_labelVisible.insert(l.name, l.visible);
    // Until keepAsStart() is called again, reset() returns to this design state.
    keepAsStart();
}

FormModel::Snapshot FormModel::snapshot() const
{
    return {m_fields, m_sheetEnabled, m_groupBoxEnabled, m_labelVisible};
}

void FormModel::keepAsStart()
{
    m_start = snapshot();
}

void FormModel::reset()
{
    restore(m_start);
    // Emitted only after restore() has sent every per-part signal, so listeners see the restored
    // form.
    Q_EMIT wasReset();
}

void FormModel::restore(const Snapshot& snapshot)
{
    for (int field = 0; field < m_fields.size(); ++field) {
        FieldState& state = m_fields[field];
        // The snapshot must hold one state per field, as snapshot() on a model of the same
        // catalogue does.
        const FieldState& kept = snapshot.fields.at(field);
        // Each part put back raises its own signal, as a write of it would.
        auto put = [&](auto FieldState::*part, void (FormModel::*changed)(int)) {
            if (state.*part != kept.*part) {
                state.*part = kept.*part;
                Q_EMIT(this->*changed)(field);
            }
        };
        put(&FieldState::text, &FormModel::textChanged);
        put(&FieldState::date, &FormModel::dateChanged);
        put(&FieldState::index, &FormModel::itemIndexChanged);
        put(&FieldState::checked, &FormModel::checkedChanged);
        if (state.cells != kept.cells) {
            // The old cells are kept so they can be compared one by one with the restored ones: a
            // grid with a single edited cell emits cellChanged once, for that cell only.
            const QVector<QStringList> old = std::exchange(state.cells, kept.cells);
            for (int column = 0; column < old.size(); ++column) {
                for (int row = 0; row < old.at(column).size(); ++row) {
                    if (old.at(column).at(row) != kept.cells.at(column).at(row))
                        Q_EMIT cellChanged(field, column, row);
                }
            }
        }
        // Enabled flags are restored after the values, so views see the values first.
        put(&FieldState::enabled, &FormModel::enabledChanged);
    }
    // These setters emit only for flags that differ; a group box or label missing from the
    // snapshot's hash is restored as false.
    for (int sheet = 0; sheet < m_sheetEnabled.size(); ++sheet)
        setSheetEnabled(sheet, snapshot.sheetEnabled.at(sheet));
    for (const GroupBoxInfo& g : m_catalogue.groupBoxes)
        setGroupBoxEnabled(g.name, snapshot.groupBoxEnabled.value(g.name));
    for (const LabelInfo& l : m_catalogue.labels)
        setLabelVisible(l.name, snapshot.labelVisible.value(l.name));
}

int FormModel::field(QStringView name) const
{
    const int index = indexOf(name);
    if (index < 0)
        throw Failure(QStringLiteral("Component %1 not found").arg(name));
    return index;
}

QString FormModel::text(int field) const
{
    return m_fields.at(field).text;
}

void FormModel::setText(int field, const QString& text)
{
    writeText(field, text, true);
}

void FormModel::setTextQuietly(int field, const QString& text)
{
    writeText(field, text, false);
}

void FormModel::writeText(int field, const QString& text, bool notify)
{
    FieldState& state = m_fields[field];
    if (state.text == text)
        return;
    state.text = text;
    // The signal comes before the handler, so views show the new text before the handler writes
    // anything further.
    Q_EMIT textChanged(field);
    // A quiet write still emits textChanged; only the change handler is skipped.
    if (notify)
        runEvent(field, QStringLiteral("change"));
}

long double FormModel::value(int field) const
{
    return Amount::read(m_fields.at(field).text, m_locale);
}

void FormModel::setValue(int field, long double value)
{
    // The stored text is always the locale display form, and the change handler runs only when
    // that form differs from the current text.
    setText(field, Amount::displayText(value, m_locale));
}

void FormModel::setValueQuietly(int field, long double value)
{
    setTextQuietly(field, Amount::displayText(value, m_locale));
}

QDate FormModel::date(int field) const
{
    return m_fields.at(field).date;
}

void FormModel::setDate(int field, QDate date)
{
    // A limited date field holds no date outside its limits, whoever writes it.
    const FieldInfo& s = info(field);
    // Limits are applied before the comparison, so a date beyond maxDate written to a field
    // already at maxDate changes nothing.
    if (s.minDate.isValid() && date < s.minDate)
        date = s.minDate;
    if (s.maxDate.isValid() && date > s.maxDate)
        date = s.maxDate;
    FieldState& state = m_fields[field];
    // A date still invalid after the limits is dropped, so this setter never clears a date.
    if (state.date == date || !date.isValid())
        return;
    state.date = date;
    Q_EMIT dateChanged(field);
    runEvent(field, QStringLiteral("change"));
}

int FormModel::itemIndex(int field) const
{
    return m_fields.at(field).index;
}

void FormModel::setItemIndex(int field, int index)
{
    // With 3 items, last is 2: an index of 5 becomes 2 and -4 becomes -1; with no items both
    // bounds are -1, so the index stays -1.
    const int last = int(info(field).items.size()) - 1;
    index = std::clamp(index, -1, last);
    FieldState& state = m_fields[field];
    if (state.index == index)
        return;
    state.index = index;
    Q_EMIT itemIndexChanged(field);
    runEvent(field, QStringLiteral("click"));
}

bool FormModel::isChecked(int field) const
{
    return m_fields.at(field).checked;
}

void FormModel::setChecked(int field, bool checked)
{
    FieldState& state = m_fields[field];
    if (state.checked == checked)
        return;
    state.checked = checked;
    Q_EMIT checkedChanged(field);
    // A check box raises "click", as a choice group does.
    runEvent(field, QStringLiteral("click"));
}

QString FormModel::cell(int field, int column, int row) const
{
    const QVector<QStringList>& cells = m_fields.at(field).cells;
    // An out-of-range read gives an empty text rather than failing.
    if (column < 0 || column >= cells.size() || row < 0 || row >= cells.at(column).size())
        return QString();
    return cells.at(column).at(row);
}

void FormModel::setCell(int field, int column, int row, const QString& text)
{
    QVector<QStringList>& cells = m_fields[field].cells;
    if (column < 0 || column >= cells.size() || row < 0 || row >= cells.at(column).size())
        return;
    if (cells.at(column).at(row) == text)
        return;
    cells[column][row] = text;
    // A cell write emits its signal but runs no handler.
    Q_EMIT cellChanged(field, column, row);
}

bool FormModel::isEnabled(int field) const
{
    return m_fields.at(field).enabled;
}

void FormModel::setEnabled(int field, bool enabled)
{
    FieldState& state = m_fields[field];
    if (state.enabled == enabled)
        return;
    state.enabled = enabled;
    Q_EMIT enabledChanged(field);
}

bool FormModel::isEditable(int field) const
{
    const FieldInfo& s = info(field);
    if (!isEnabled(field) || s.hidden)
        return false;
    // The group box is consulted only when the field's container is one; a panel or the window
    // passes this test.
    if (m_catalogue.groupBox(s.container) && !isGroupBoxEnabled(s.container))
        return false;
    // A negative sheet means the container belongs to no sheet, and nothing more restricts the
    // field.
    const int sheet = m_catalogue.sheetOf(s.container);
    return sheet < 0 || isSheetEnabled(sheet);
}

bool FormModel::isSheetEnabled(int sheet) const
{
    // An out-of-range sheet reads as disabled.
    return m_sheetEnabled.value(sheet, false);
}

void FormModel::setSheetEnabled(int sheet, bool enabled)
{
    if (sheet < 0 || sheet >= m_sheetEnabled.size() || m_sheetEnabled.at(sheet) == enabled)
        return;
    m_sheetEnabled[sheet] = enabled;
    Q_EMIT sheetEnabledChanged(sheet);
}

bool FormModel::isGroupBoxEnabled(const QString& groupBox) const
{
    // An unknown group box reads as disabled and cannot be set.
    return m_groupBoxEnabled.value(groupBox, false);
}

void FormModel::setGroupBoxEnabled(const QString& groupBox, bool enabled)
{
    auto it = m_groupBoxEnabled.find(groupBox);
    if (it == m_groupBoxEnabled.end() || it.value() == enabled)
        return;
    it.value() = enabled;
    Q_EMIT groupBoxEnabledChanged(groupBox);
}

bool FormModel::isLabelVisible(const QString& label) const
{
    return m_labelVisible.value(label, false);
}

void FormModel::setLabelVisible(const QString& label, bool visible)
{
    auto it = m_labelVisible.find(label);
    if (it == m_labelVisible.end() || it.value() == visible)
        return;
    it.value() = visible;
    Q_EMIT labelVisibilityChanged(label);
}

// The highlight is not part of a snapshot, so restore() and reset() leave it alone.
void FormModel::setHighlightedSection(const QString& panel)
{
    if (m_highlightedSection == panel)
        return;
    m_highlightedSection = panel;
    Q_EMIT highlightedSectionChanged();
}

void FormModel::leaveField(int field)
{
    // value() throws for text that is no number, so the exit handler does not run then;
    // normalising through setValue may first raise the change handler.
    if (info(field).kind == FieldKind::Amount)
        setValue(field, value(field));
    runEvent(field, QStringLiteral("exit"));
}

void FormModel::enterPanel(const QString& panel)
{
    const PanelInfo* p = m_catalogue.panel(panel);
    // A name that is no panel is ignored.
    if (!p)
        return;
    // Handlers nest: an enter handler that leads into another panel's
    // leaves this one's name as it found it.
    const QString outer = std::exchange(m_enteredPanel, panel);
    // The guard puts back the outer name even when the handler throws.
    const auto restore = qScopeGuard([&] { m_enteredPanel = outer; });
    runHandler(p->enterHandler);
}

void FormModel::bindHandler(const QString& handlerName, Handler handler)
{
    m_handlers.insert(handlerName, std::move(handler));
}

void FormModel::runHandler(const QString& handlerName)
{
    const auto it = m_handlers.constFind(handlerName);
    if (it == m_handlers.constEnd())
        throw Failure(QStringLiteral("No handler %1").arg(handlerName));
    // A copy, so that a handler that rebinds handlers cannot pull the
    // running one from under itself.
    const Handler handler = it.value();
    handler();
}

QStringList FormModel::unboundHandlers() const
{
    QStringList unbound;
    // A name the catalogue uses for several events appears once per time handlerNames() lists it.
    for (const QString& name : m_catalogue.handlerNames()) {
        if (!m_handlers.contains(name))
            unbound.append(name);
    }
    return unbound;
}

void FormModel::runEvent(int field, const QString& event)
{
    const QString handler = info(field).handlerFor(event);
    // An empty name from handlerFor means the event has no handler, and nothing runs.
    if (!handler.isEmpty())
        runHandler(handler);
}
