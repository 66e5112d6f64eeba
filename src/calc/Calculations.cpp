#include "Calculations.h"

#include "base/Amount.h"
#include "base/Failure.h"
#include "model/FormModel.h"

#include <algorithm>

namespace {

// The main sheet's lines that the rules read or write.
constexpr int mainLinesUsed = 21;

const char16_t* const netRevenueKeys[] = {u"A", u"B", u"C", u"D", u"E"};
const char16_t* const simplifiedKeys[] = {u"H.I", u"H.II", u"H.III"};
const char16_t* const simplifiedGroupNames[] = {u"I.", u"II.", u"III."};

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
    for (int sheet : m_netRevenueSheets)
        m_netRevenueCaptions.append(c.sheetName(sheet));
    for (const char16_t* group : simplifiedGroupNames)
        m_simplifiedCaptions.append(
            QStringLiteral("%1 %2 csoport").arg(c.sheetName(m_simplifiedSheet), QString::fromUtf16(group)));
    for (int field : c.fieldsOf(u"H")) {
        if (c.fields.at(field).kind == FieldKind::Amount)
            m_simplifiedFields.append(field);
    }
    m_debts = c.require(u"debts");
    if (m_model.info(m_debts).amountColumn < 0)
        throw Failure(QStringLiteral("The debts table names no amount column"));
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
    m_resetConnection = QObject::connect(&m_model, &FormModel::wasReset, [this] { forgetSession(); });
}

Calculations::~Calculations()
{
    QObject::disconnect(m_resetConnection);
}

void Calculations::forgetSession()
{
    m_typedLines = {};
    m_linesFilled = {true, true, true};
    m_birthPlaceTyped.clear();
    m_mothersNameTyped.clear();
}

bool Calculations::holdsAmounts(const QList<int>& fields) const
{
    for (int field : fields) {
        if (m_model.info(field).kind != FieldKind::Amount)
            continue;
        // A text that reads as no number is something typed too.
        try {
            if (m_model.value(field) != 0)
                return true;
        } catch (const Failure&) {
            return true;
        }
    }
    return false;
}

QStringList Calculations::emptiedByAChangeOf(int field) const
{
    QStringList emptied;
    auto othersHolding = [&](const auto& groups, const QStringList& captions, int own) {
        for (int other = 0; other < int(groups.size()); ++other) {
            if (other != own && holdsAmounts(groups[other].fields))
                emptied.append(captions.at(other));
        }
    };
    const QString handler = m_model.info(field).handlerFor(QStringLiteral("change"));
    if (handler.isEmpty())
        return emptied;
    for (int sheet = 0; sheet < int(m_netRevenue.size()); ++sheet) {
        if (m_netRevenue[sheet].fields.contains(field))
            othersHolding(m_netRevenue, m_netRevenueCaptions, sheet);
    }
    for (int group = 0; group < int(m_simplified.size()); ++group) {
        if (!m_simplified[group].fields.contains(field))
            continue;
        othersHolding(m_simplified, m_simplifiedCaptions, group);
        // A base on sheet "H" switches the net revenue sheets off, emptied.
        othersHolding(m_netRevenue, m_netRevenueCaptions, -1);
    }
    return emptied;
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
    const FieldInfo& debts = m_model.info(m_debts);
    for (int row = 1; row < debts.gridRows; ++row)
        m_model.setCell(m_debts, debts.amountColumn, row, QStringLiteral("0"));
    // Section I is highlighted, as if the focus had entered it.
    m_model.enterPanel(m_model.catalogue().sheets.value(0).panels.value(0));
    setNetRevenueSheetsEnabled(true);
    m_model.setSheetEnabled(m_simplifiedSheet, false);
    for (const QString& box : m_simplifiedGroupBoxes)
        m_model.setGroupBoxEnabled(box, false);
    // Lines 12 and 13 take input from the start only where the rules
    // would not overwrite what is typed there.
    LMDRadioGroup4Click();
    forgetSession();
    m_model.keepAsStart();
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

    const bool inYearStarter = m.itemIndex(m_kindOfReturn) == m_inYearStarter;
    const bool apportioned = m.itemIndex(m_apportionment) != m_noApportionment;
    // Lines 12 to 14 are the taxpayer's own for an in-year starter, and
    // line 12 whenever the base is apportioned; otherwise the rules fill
    // them, and what was typed there is kept for the next time they are the
    // taxpayer's again.
    for (int n = 12; n <= 14; ++n) {
        const bool typed = inYearStarter || (n == 12 && apportioned);
        const int field = m_main.line(n);
        QString& kept = m_typedLines[n - 12];
        bool& filled = m_linesFilled[n - 12];
        if (typed && filled && !kept.isEmpty())
            m.setText(field, kept);
        else if (!typed && !filled)
            kept = m.text(field);
        filled = !typed;
    }
    if (!inYearStarter)
        m.setEnabled(m_main.line(12), apportioned);

    if (inYearStarter) {
        // Lines 12 to 14 are the taxpayer's own.
        set(15, Amount::roundWhole(v(14) * taxRate));
        taxDueStep();
    } else if (v(7) > exemptionThreshold) {
        if (!apportioned) {
            set(12, v(11));
            set(14, v(11));
        } else {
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

void Calculations::PBNumEdit22Change()
{
    netRevenueChanged(0);
}
void Calculations::PBNumEdit36Change()
{
    netRevenueChanged(1);
}
void Calculations::PBNumEdit44Change()
{
    netRevenueChanged(2);
}
void Calculations::PBNumEdit52Change()
{
    netRevenueChanged(3);
}
void Calculations::PBNumEdit58Change()
{
    netRevenueChanged(4);
}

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

void Calculations::PBNumEdit81Change()
{
    simplifiedBaseChanged(0);
}
void Calculations::PBNumEdit84Change()
{
    simplifiedBaseChanged(1);
}
void Calculations::PBNumEdit86Change()
{
    simplifiedBaseChanged(2);
}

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
    // The kind decides which lines are the taxpayer's and whether an
    // advance is due: what shows must follow it at once.
    PBNumEdit2Exit();
}

void Calculations::CheckBox1Click()
{
    const QString dash = QStringLiteral("-");
    if (m_model.isChecked(m_privatePerson)) {
        m_model.setEnabled(m_birthPlace, true);
        m_model.setEnabled(m_mothersName, true);
        m_model.setEnabled(m_birthDate, true);
        // A box unticked and ticked again by mistake gives back what it
        // overwrote in this session.
        if (m_model.text(m_birthPlace) == dash && !m_birthPlaceTyped.isEmpty())
            m_model.setText(m_birthPlace, m_birthPlaceTyped);
        if (m_model.text(m_mothersName) == dash && !m_mothersNameTyped.isEmpty())
            m_model.setText(m_mothersName, m_mothersNameTyped);
    } else {
        m_model.setEnabled(m_birthPlace, false);
        m_model.setEnabled(m_mothersName, false);
        if (m_model.text(m_birthPlace) != dash)
            m_birthPlaceTyped = m_model.text(m_birthPlace);
        if (m_model.text(m_mothersName) != dash)
            m_mothersNameTyped = m_model.text(m_mothersName);
        m_model.setText(m_birthPlace, dash);
        m_model.setText(m_mothersName, dash);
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
    // Whether line 7 comes from sheet "H" or line 1 may have changed.
    PBNumEdit2Exit();
}

void Calculations::highlightEnteredPanel()
{
    // A panel inside a section shares the section's enter handler: the
    // section highlighted is the main sheet's panel with that handler.
    const Catalogue& catalogue = m_model.catalogue();
    const PanelInfo* entered = catalogue.panel(m_model.enteredPanel());
    if (!entered)
        return;
    for (const QString& section : catalogue.sheets.value(0).panels) {
        if (const PanelInfo* p = catalogue.panel(section); p && p->enterHandler == entered->enterHandler) {
            m_model.setHighlightedSection(section);
            return;
        }
    }
}

void Calculations::Panel2Enter()
{
    highlightEnteredPanel();
}
void Calculations::Panel3Enter()
{
    highlightEnteredPanel();
}
void Calculations::Panel4Enter()
{
    highlightEnteredPanel();
}
void Calculations::Panel51Enter()
{
    highlightEnteredPanel();
}
void Calculations::Panel6Enter()
{
    highlightEnteredPanel();
}
void Calculations::Panel7Enter()
{
    highlightEnteredPanel();
}
