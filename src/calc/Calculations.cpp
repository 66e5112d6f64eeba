#include "Calculations.h"

#include "base/Amount.h"
#include "base/Failure.h"
#include "model/FormModel.h"

#include <algorithm>

namespace {

constexpr long double taxRate = 0.02L;
// The main sheet's lines that the rules read or write.
constexpr int mainLinesUsed = 21;

const char16_t* const netRevenueKeys[] = {u"A", u"B", u"C", u"D", u"E"};
const char16_t* const simplifiedKeys[] = {u"H.I", u"H.II", u"H.III"};
// The share of each group's entered amount that makes its base.
constexpr long double simplifiedShares[] = {0.2L, 0.8L, 0.5L};

} // namespace

Calculations::Lines Calculations::linesOf(const QString& key) const
{
    const Catalogue& catalogue = m_model.catalogue();
    Lines lines;
    for (int n = 1;; ++n) {
        const int field = catalogue.find(key + u':' + QString::number(n));
        if (field < 0)
            break;
        lines.byLine.append(field);
    }
    if (lines.byLine.isEmpty())
        throw Failure(QStringLiteral("The field catalogue has no lines of %1").arg(key));
    lines.fields = catalogue.fieldsOf(key);
    return lines;
}

Calculations::Calculations(FormModel& model)
    : m_model(model)
{
    const Catalogue& c = model.catalogue();
    m_main = linesOf(QStringLiteral("main"));
    for (int n = 1; n <= mainLinesUsed; ++n)
        c.require(QStringLiteral("main:%1").arg(n));
    for (size_t i = 0; i < m_netRevenue.size(); ++i) {
        m_netRevenue[i] = linesOf(QString::fromUtf16(netRevenueKeys[i]));
        m_netRevenueSheets.push_back(c.requireSheet(QString::fromUtf16(netRevenueKeys[i])));
    }
    for (size_t i = 0; i < m_simplified.size(); ++i) {
        m_simplified[i] = linesOf(QString::fromUtf16(simplifiedKeys[i]));
        m_simplifiedGroupBoxes[i] = c.groupBoxByKey(QString::fromUtf16(simplifiedKeys[i]))->name;
    }
    m_simplifiedSheet = c.requireSheet(u"H");
    for (int field : c.fieldsOf(u"H")) {
        if (c.fields.at(field).kind == FieldKind::Amount)
            m_simplifiedFields.append(field);
    }
    m_debts = c.require(u"debts");
    m_kindOfReturn = c.require(u"kindOfReturn");
    m_closingReason = c.require(u"closingReason");
    m_apportionment = c.require(u"apportionment");
    m_secondInstalment = c.require(u"secondInstalment");
    m_privatePerson = c.require(u"privatePerson");
    m_birthPlace = c.require(u"birthPlace");
    m_mothersName = c.require(u"mothersName");
    m_birthDate = c.require(u"birthDate");
    m_simplifiedChoice = c.require(u"simplifiedBaseChoice");
    m_closingReturn = c.requireItem(u"kindOfReturn", u"closingReturn");
    m_inYearStarter = c.requireItem(u"kindOfReturn", u"inYearStarter");
    m_noApportionment = c.requireItem(u"apportionment", u"noApportionment");
    m_generalMethod = c.requireItem(u"simplifiedBaseChoice", u"generalMethod");
    m_entrepreneurialTaxMethod = c.requireItem(u"simplifiedBaseChoice", u"entrepreneurialTaxMethod");
    const LabelInfo* warning = c.labelByRole(u"simplifiedBaseWarning");
    if (!warning)
        throw Failure(QStringLiteral("The field catalogue has no label simplifiedBaseWarning"));
    m_simplifiedWarning = warning->name;

    const std::pair<const char*, void (Calculations::*)()> handlers[] = {
        {"PBNumEdit2Exit", &Calculations::PBNumEdit2Exit},
        {"PBNumEdit22Change", &Calculations::PBNumEdit22Change},
        {"PBNumEdit36Change", &Calculations::PBNumEdit36Change},
        {"PBNumEdit44Change", &Calculations::PBNumEdit44Change},
        {"PBNumEdit52Change", &Calculations::PBNumEdit52Change},
        {"PBNumEdit58Change", &Calculations::PBNumEdit58Change},
        {"PBNumEdit81Change", &Calculations::PBNumEdit81Change},
        {"PBNumEdit84Change", &Calculations::PBNumEdit84Change},
        {"PBNumEdit86Change", &Calculations::PBNumEdit86Change},
        {"LMDRadioGroup4Click", &Calculations::LMDRadioGroup4Click},
        {"CheckBox1Click", &Calculations::CheckBox1Click},
        {"LMDRadioGroup5Click", &Calculations::LMDRadioGroup5Click},
        {"Panel2Enter", &Calculations::Panel2Enter},
        {"Panel3Enter", &Calculations::Panel3Enter},
        {"Panel4Enter", &Calculations::Panel4Enter},
        {"Panel51Enter", &Calculations::Panel51Enter},
        {"Panel6Enter", &Calculations::Panel6Enter},
        {"Panel7Enter", &Calculations::Panel7Enter},
    };
    for (const auto& [name, method] : handlers)
        m_model.bindHandler(QLatin1String(name), [this, method = method] { (this->*method)(); });
    if (const QStringList unbound = m_model.unboundHandlers(); !unbound.isEmpty())
        throw Failure(QStringLiteral("No handler %1").arg(unbound.join(QStringLiteral(", "))));
}

long double Calculations::line(int n) const
{
    return m_model.value(m_main.line(n));
}

void Calculations::setLine(int n, long double value)
{
    m_model.setValue(m_main.line(n), value);
}

void Calculations::setNetRevenueSheetsEnabled(bool enabled)
{
    for (int sheet : m_netRevenueSheets)
        m_model.setSheetEnabled(sheet, enabled);
}

void Calculations::FormCreate()
{
    for (int row = 1; row <= 5; ++row)
        m_model.setCell(m_debts, 3, row, QStringLiteral("0"));
    Panel2Enter();
    setNetRevenueSheetsEnabled(true);
    m_model.setSheetEnabled(m_simplifiedSheet, false);
    for (const QString& box : m_simplifiedGroupBoxes)
        m_model.setGroupBoxEnabled(box, false);
}

bool Calculations::simplifiedBaseInUse() const
{
    // Each group's base is its last line.
    for (const Lines& g : m_simplified) {
        if (m_model.value(g.byLine.constLast()) != 0)
            return true;
    }
    return false;
}

void Calculations::PBNumEdit2Exit()
{
    FormModel& m = m_model;
    auto v = [this](int n) { return line(n); };
    auto set = [this](int n, long double value) { setLine(n, value); };

    // Line 7 follows line 1 unless sheet "H" supplies the base: a net revenue
    // corrected back to 0 takes its base with it.
    if (!simplifiedBaseInUse())
        set(7, v(1) - (((v(2) + v(3)) + v(5)) + v(6)));
    if (v(7) < 0)
        set(7, 0);
    // An exemption takes the base to 0, never below.
    set(11, std::max<long double>(0, v(10) + (v(7) - v(8))));

    if (m.itemIndex(m_kindOfReturn) == m_inYearStarter) {
        // Lines 12 to 14 are the taxpayer's own.
        set(15, Amount::roundWhole(v(14) * taxRate));
        taxDueStep();
    } else {
        const bool apportioned = m.itemIndex(m_apportionment) != m_noApportionment;
        if (v(7) > exemptionThreshold) {
            if (!apportioned) {
                m.setEnabled(m_main.line(12), false);
                set(12, v(11));
                set(14, v(11));
            } else {
                m.setEnabled(m_main.line(12), true);
                set(14, v(12));
            }
            set(13, 0);
            set(15, Amount::roundWhole(v(14) * taxRate));
            taxDueStep();
        } else {
            // Exempt: a base that does not exceed the threshold owes nothing;
            // the exempted lines carry the corrected base of line 11.
            if (!apportioned) {
                set(12, v(11));
                set(13, v(11));
            } else {
                set(13, v(12));
            }
            set(14, 0);
            set(15, 0);
            set(18, 0);
        }
    }

    set(21, v(18) - (v(19) + v(20)));
    secondInstalmentStep();
}

void Calculations::secondInstalmentStep()
{
    // No advance is due once the activity has ended.
    const bool closing = m_model.itemIndex(m_kindOfReturn) == m_closingReturn;
    m_model.setValue(m_secondInstalment, closing ? 0 : line(18) / 2);
}

void Calculations::taxDueStep()
{
    const double due = double(line(15) - (line(16) + line(17)));
    // Nothing is owed when the deductions cover the tax.
    setLine(18, due > 0 ? Amount::roundHundred(due) : 0);
}

void Calculations::netRevenueChanged(int sheet)
{
    // The other sheets are emptied without their own handlers: those would
    // empty this sheet in turn and lose what was just typed.
    for (int other = 0; other < int(m_netRevenue.size()); ++other) {
        if (other == sheet)
            continue;
        for (int field : m_netRevenue[other].fields)
            m_model.setValueQuietly(field, 0);
    }
    const Lines& s = m_netRevenue[sheet];
    // Read in line order first, so the first unreadable line is the one
    // reported.
    QList<long double> values(s.byLine.size() + 1);
    for (int n = 2; n <= s.byLine.size(); ++n)
        values[n] = m_model.value(s.line(n));
    auto l = [&values](int n) { return values.at(n); };
    long double total = 0;
    switch (sheet) {
    case 0: // A: 2-3-4-5-6
        total = (((l(2) - l(3)) - l(4)) - l(5)) - l(6);
        break;
    case 1: // B and C: (2+3+4+5+6+7)-8
    case 2:
        total = (((((l(2) + l(3)) + l(4)) + l(5)) + l(6)) + l(7)) - l(8);
        break;
    case 3: // D: 2+3+4+5+6
        total = (((l(2) + l(3)) + l(4)) + l(5)) + l(6);
        break;
    default: // E: 2+3-(4+5+6)
        total = (l(2) + l(3)) - ((l(4) + l(5)) + l(6));
        break;
    }
    m_model.setValue(s.line(1), total);
    setLine(1, m_model.value(s.line(1)));
    PBNumEdit2Exit();
}

void Calculations::PBNumEdit22Change() { netRevenueChanged(0); }
void Calculations::PBNumEdit36Change() { netRevenueChanged(1); }
void Calculations::PBNumEdit44Change() { netRevenueChanged(2); }
void Calculations::PBNumEdit52Change() { netRevenueChanged(3); }
void Calculations::PBNumEdit58Change() { netRevenueChanged(4); }

void Calculations::simplifiedBaseChanged(int group)
{
    FormModel& m = m_model;
    const Lines& g = m_simplified[group];
    const long double share = simplifiedShares[group];
    m.setValue(g.line(2), m.value(g.line(1)) * share);
    if (group == 0) // group I adds the share to the base it came from
        m.setValue(g.line(3), m.value(g.line(1)) + m.value(g.line(2)));
    setLine(7, m.value(g.byLine.constLast()));
    // Emptied without their handlers, which would empty this group in turn.
    for (int other = 0; other < int(m_simplified.size()); ++other) {
        if (other == group)
            continue;
        for (int field : m_simplified[other].fields)
            m.setValueQuietly(field, 0);
    }
    sheetSwitch();
    PBNumEdit2Exit();
}

void Calculations::PBNumEdit81Change() { simplifiedBaseChanged(0); }
void Calculations::PBNumEdit84Change() { simplifiedBaseChanged(1); }
void Calculations::PBNumEdit86Change() { simplifiedBaseChanged(2); }

void Calculations::sheetSwitch()
{
    if (simplifiedBaseInUse())
        DisableNetRevenueSheets();
    else
        EnableNetRevenueSheets();
}

void Calculations::EnableNetRevenueSheets()
{
    setNetRevenueSheetsEnabled(true);
}

void Calculations::DisableNetRevenueSheets()
{
    setNetRevenueSheetsEnabled(false);
    for (const Lines& sheet : m_netRevenue) {
        for (int field : sheet.byLine)
            m_model.setValueQuietly(field, 0);
    }
    // The sheets' own handlers are not run, so main line 1 follows here.
    setLine(1, 0);
}

void Calculations::LMDRadioGroup4Click()
{
    const int kind = m_model.itemIndex(m_kindOfReturn);
    m_model.setEnabled(m_closingReason, kind == m_closingReturn);
    for (int n : {12, 13, 14})
        m_model.setEnabled(m_main.line(n), kind == m_inYearStarter);
    // The second instalment follows a change to or from a closing return at
    // once; any other change of kind leaves it as typed or loaded.
    const bool closing = kind == m_closingReturn;
    if (closing || m_closingKind)
        secondInstalmentStep();
    m_closingKind = closing;
}

void Calculations::CheckBox1Click()
{
    if (m_model.isChecked(m_privatePerson)) {
        m_model.setEnabled(m_birthPlace, true);
        m_model.setEnabled(m_mothersName, true);
        m_model.setEnabled(m_birthDate, true);
    } else {
        m_model.setEnabled(m_birthPlace, false);
        m_model.setEnabled(m_mothersName, false);
        m_model.setText(m_birthPlace, QStringLiteral("-"));
        m_model.setText(m_mothersName, QStringLiteral("-"));
        m_model.setEnabled(m_birthDate, false);
    }
}

void Calculations::LMDRadioGroup5Click()
{
    const int choice = m_model.itemIndex(m_simplifiedChoice);
    const bool general = choice == m_generalMethod;
    const bool entrepreneurial = choice == m_entrepreneurialTaxMethod;
    if (general || entrepreneurial) {
        m_model.setLabelVisible(m_simplifiedWarning, true);
        setNetRevenueSheetsEnabled(false);
        m_model.setSheetEnabled(m_simplifiedSheet, true);
    } else {
        m_model.setLabelVisible(m_simplifiedWarning, false);
        setNetRevenueSheetsEnabled(true);
        m_model.setSheetEnabled(m_simplifiedSheet, false);
        // These writes run the sheet "H" handlers for the fields that held
        // an amount, and their sheet switch decides the sheets' final state.
        for (int field : m_simplifiedFields)
            m_model.setValue(field, 0);
    }
    // The general method fills groups I and II, that of the simplified
    // entrepreneurial tax group III.
    if (general || entrepreneurial) {
        m_model.setGroupBoxEnabled(m_simplifiedGroupBoxes[0], general);
        m_model.setGroupBoxEnabled(m_simplifiedGroupBoxes[1], general);
        m_model.setGroupBoxEnabled(m_simplifiedGroupBoxes[2], entrepreneurial);
    }
}

void Calculations::highlightSection(int section)
{
    m_model.setHighlightedSection(m_model.catalogue().sheets.value(0).panels.value(section));
}

void Calculations::Panel2Enter() { highlightSection(0); }
void Calculations::Panel3Enter() { highlightSection(1); }
void Calculations::Panel4Enter() { highlightSection(2); }
void Calculations::Panel51Enter() { highlightSection(3); }
void Calculations::Panel6Enter() { highlightSection(4); }
void Calculations::Panel7Enter() { highlightSection(5); }
