/*
 * Produces the printed text of each slot variable by looking up its entry in the value table and
 * reading the current field values from the form model each time it is asked. The constructor
 * indexes the table by name once; value() checks the entry's optional condition and then picks a
 * reader by the entry's form. target() and label() map a variable back to the field and grid cell
 * it reads, which lets missing() and cutTexts() attach their notices to a field the taxpayer can
 * find.
 */
#include "ReportValues.h"

#include "FieldFailure.h"
#include "ReportTemplate.h"
#include "base/Amount.h"
#include "model/Catalogue.h"
#include "model/FormModel.h"

namespace {

// The Hungarian definite article before a number as it is read: "az" where
// the number's name starts with a vowel (egy, öt, ötven, ezer), else "a".
QString article(int number)
{
    // Examples: 5 and 50 give "az", 1 gives "az", 1000 has four digits (4 % 3 == 1) and gives
    // "az", while 10 and 12 give "a".
    const QString digits = QString::number(number);
    const bool vowel = digits.startsWith(u'5') || digits == u"1"
                       || (digits.startsWith(u'1') && digits.size() % 3 == 1 && digits.size() > 1);
    return vowel ? QStringLiteral("az") : QStringLiteral("a");
}

} // namespace

// When no table is passed, m_table binds to the standard template's table, which stays alive for
// the whole program. Any table that is passed must outlive this object, because m_variables points
// into it.
ReportValues::ReportValues(const FormModel& model, Clock today, QString barcodeText, const ReportVariables* table)
    : m_model(model)
    , m_today(std::move(today))
    , m_barcodeText(std::move(barcodeText))
    , m_table(table ? *table : ReportTemplate::standard().variables)
{
    // If two entries share a name, the later one replaces the earlier in the index, so value()
    // uses the last entry with that name.
    for (const ReportVariable& v : m_table.variables)
        m_variables.insert(v.name, &v);
}

int ReportValues::field(const QString& reference) const
{
    return m_model.catalogue().require(reference);
}

QString ReportValues::amount(const QString& reference, const QString& suffix) const
{
    return Amount::printedText(m_model.value(field(reference)), m_model.locale()) + suffix;
}

QString ReportValues::date(QDate date) const
{
    // The regional short date; the program sets no format of its own.
    return m_model.locale().toString(date, QLocale::ShortFormat);
}

QString ReportValues::dateOf(const QString& reference) const
{
    return date(m_model.date(field(reference)));
}

QString ReportValues::text(const QString& reference) const
{
    return m_model.text(field(reference));
}

QString ReportValues::selectedItem(const ReportVariable& variable) const
{
    // The saved choice is an index into the group's item texts. A negative or too large index
    // means nothing was chosen.
    const int f = field(variable.field);
    const int index = m_model.itemIndex(f);
    const QStringList& items = m_model.info(f).items;
    if (index < 0 || index >= items.size()) {
        // The return needs the choice: the user makes it in the window.
        const QString message = !variable.missing.isEmpty()
                                    ? variable.missing
                                    : QStringLiteral("Meg kell jelölni: %1").arg(label({f, -1, -1}));
        throw FieldFailure(message, {f, -1, -1});
    }
    return items.at(index);
}

QString ReportValues::cellAmount(const ReportVariable& variable) const
{
    const int grid = field(variable.field);
    const QString cell = m_model.cell(grid, variable.column, variable.row);
    long double value = 0;
    if (!Amount::tryRead(cell, m_model.locale(), &value)) {
        // The cellNotNumber template gets its placeholders filled in. For row 5, {article} becomes
        // "az" and {row} becomes "5", and {text} becomes the cell's trimmed text.
        QString message = m_table.cellNotNumber;
        message.replace(QStringLiteral("{article}"), article(variable.row));
        message.replace(QStringLiteral("{row}"), QString::number(variable.row));
        message.replace(QStringLiteral("{text}"), cell.trimmed());
        throw FieldFailure(message, {grid, variable.column, variable.row});
    }
    return Amount::printedText(value, m_model.locale()) + variable.suffix;
}

std::optional<QString> ReportValues::statement(const ReportVariable& variable) const
{
    // The statement is the chosen item's own text, as the window shows it,
    // with the amounts in its slots.
    const int group = field(variable.field);
    const int index = m_model.itemIndex(group);
    const Catalogue& catalogue = m_model.catalogue();
    const FieldInfo& info = m_model.info(group);
    // Returns no value when nothing is chosen, and also when the chosen index is the item whose
    // role is named by noneFor.
    if (index < 0 || index >= info.items.size() || index == catalogue.item(group, variable.noneFor))
        return std::nullopt;
    QString text = info.items.at(index);
    // Each {name} slot in the item text is replaced by that field's amount with no suffix, so
    // "{x}" becomes the printed value of field x.
    for (const QString& slot : Catalogue::slotsOf(text))
        text.replace(u'{' + slot + u'}', amount(slot, QString()));
    return text;
}

std::optional<QString> ReportValues::overpaymentStatement() const
{
    // Only the first Statement entry in table order is used; any later ones are ignored here.
    for (const ReportVariable& v : m_table.variables) {
        if (v.form == ReportVariable::Form::Statement)
            return statement(v);
    }
    return std::nullopt;
}

std::optional<QString> ReportValues::value(const QString& name) const
{
    const ReportVariable* found = m_variables.value(name);
    if (!found)
        return std::nullopt;
    const ReportVariable& v = *found;
    // For a check box, the condition compares "true" or "false" with whenIs. For a choice group,
    // it compares the chosen index with the index of the item whose role is whenIs. If the
    // condition fails, the dash is printed instead of the value.
    if (!v.whenField.isEmpty()) {
        const int condition = field(v.whenField);
        const bool holds = m_model.info(condition).kind == FieldKind::Check
                               ? (m_model.isChecked(condition) ? u"true" : u"false") == v.whenIs
                               : m_model.itemIndex(condition) == m_model.catalogue().item(condition, v.whenIs);
        if (!holds)
            return m_table.dash;
    }

    using Form = ReportVariable::Form;
    switch (v.form) {
    case Form::Today:
        return date(m_today());
    case Form::Barcode:
        return m_barcodeText;
    case Form::FormCode:
        return m_model.catalogue().formCode;
    case Form::Text:
        return text(v.field);
    case Form::Date:
        return dateOf(v.field);
    case Form::Period:
        return dateOf(v.field) + QStringLiteral(" naptól ") + dateOf(v.to) + QStringLiteral(" napig");
    case Form::Item:
        return selectedItem(v);
    case Form::Amount:
        return amount(v.field, v.suffix);
    // Fields are tried in the listed order and the first non-empty text wins. If every field is
    // empty, or the list is empty, the dash is printed.
    case Form::FirstNonEmpty:
        for (const QString& reference : v.fields) {
            if (const QString t = text(reference); !t.isEmpty())
                return t;
        }
        return m_table.dash;
    case Form::Cell:
        // The cell's text is printed as typed, without reading it as a number. Use CellAmount to
        // format it as an amount.
        return m_model.cell(field(v.field), v.column, v.row);
    case Form::CellAmount:
        return cellAmount(v);
    case Form::Statement:
        return statement(v);
    }
    // Reached only for a form value that no case above handles.
    return std::nullopt;
}

FieldTarget ReportValues::target(const QString& name) const
{
    const ReportVariable* v = m_variables.value(name);
    if (!v)
        return {};
    QString reference = v->field;
    if (v->form == ReportVariable::Form::FirstNonEmpty) {
        // The field whose text it prints, else the first it tries.
        reference = v->fields.value(0);
        for (const QString& r : v->fields) {
            if (!text(r).isEmpty()) {
                reference = r;
                break;
            }
        }
    }
    // This uses find rather than require, so a reference the catalogue lacks gives an invalid
    // target instead of going through field(). Today, Barcode and FormCode entries have an empty
    // field and also come out invalid.
    const int f = reference.isEmpty() ? -1 : m_model.catalogue().find(reference);
    if (f < 0)
        return {};
    const bool cell = v->form == ReportVariable::Form::Cell || v->form == ReportVariable::Form::CellAmount;
    return {f, cell ? v->column : -1, cell ? v->row : -1};
}

QString ReportValues::label(const FieldTarget& target) const
{
    if (!target.isValid())
        return {};
    const Catalogue& catalogue = m_model.catalogue();
    const FieldInfo& info = m_model.info(target.field);
    QString label;
    if (target.row >= 0) {
        const int sheet = catalogue.sheetOf(info.container);
        // The row is padded to two digits, so row 1 prints as "01". When the container belongs to
        // no sheet, the sheet key is left empty.
        label = QStringLiteral("%1 lap, %2. sor")
                    .arg(sheet >= 0 ? catalogue.sheets.at(sheet).key : QString())
                    .arg(target.row, 2, 10, QLatin1Char('0'));
        if (const QString column = info.columnHeaders.value(target.column); !column.isEmpty())
            label += QStringLiteral(", ") + column;
    } else {
        // For a plain field, the window label is used first, then the caption, then the accessible
        // name.
        label = !info.label.isEmpty() ? info.label : !info.caption.isEmpty() ? info.caption : info.accessibleName;
    }
    label = label.trimmed();
    // The colon is added only when the text does not already end with one, so "E-mail címe" and
    // "E-mail címe:" both give "E-mail címe:".
    return label.endsWith(u':') ? label : label + u':';
}

std::optional<ReportNotice> ReportValues::missing(const QString& name) const
{
    const ReportVariable* v = m_variables.value(name);
    if (!v || v->missing.isEmpty())
        return std::nullopt;
    return ReportNotice{target(name), v->missing};
}

QList<ReportNotice> ReportValues::cutTexts(const PreparedReport& report) const
{
    QList<ReportNotice> notices;
    QList<FieldTarget> named;
    for (const PreparedPage& page : report.pages) {
        for (const PreparedText& text : page.texts) {
            if (!text.cut)
                continue;
            FieldTarget at;
            // The notice is attached to the first slot of the text that resolves to a field.
            for (const QString& slot : text.slotNames) {
                at = target(slot);
                if (at.isValid())
                    break;
            }
            if (!at.isValid()) {
                // When no slot resolves, the text's own cut warning is added with an invalid
                // target. These notices are not deduplicated.
                notices.append({at, text.cutWarning()});
                continue;
            }
            // A field whose text is cut in several places, such as on several pages, is warned
            // about only once, at its first occurrence.
            if (named.contains(at))
                continue;
            named.append(at);
            notices.append(
                {at, QStringLiteral("%1 a beírt szöveg nem fér el a nyomtatványon, a vége lemarad.").arg(label(at))});
        }
    }
    return notices;
}
