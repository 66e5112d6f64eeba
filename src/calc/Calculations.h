#pragma once

#include <QList>
#include <QMetaObject>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

class FormModel;

// The return's own rules, as handlers over the form model: the main sheet
// tax computation, the net revenue sheets "A" to "E", the simplified base
// sheet "H", the enabling rules of the three controlling choices and the
// section highlighting. Each handler keeps the name of the event it serves;
// the constructor binds them to the model under those names, so a field's
// event runs its handler synchronously inside the write that raised it.
//
// The rules name their fields by role and line of the return, resolved once
// from the catalogue when the handlers are bound; a catalogue that lacks one,
// or names a handler this class does not have, fails the constructor with a
// Failure naming it.
//
// Every read is a fresh read of a field's value and every write goes
// through the field's text, in the order the rules give: the enabled states
// and nested handler runs they leave behind depend on that order.
class Calculations
{
public:
    explicit Calculations(FormModel& model);
    ~Calculations();
    Calculations(const Calculations&) = delete;
    Calculations& operator=(const Calculations&) = delete;

    // The start-up state: grid amounts, section I highlighted, sheet "H" and
    // its group boxes disabled, lines 12 to 14 taking input as the kind of
    // return says. It is the state the form's reset returns to.
    void FormCreate();

    // What a change of an amount field would empty because only one sheet
    // (or group of sheet "H") may hold amounts: the captions of those that
    // hold any now, which the change would empty; none for other fields.
    QStringList emptiedByAChangeOf(int field) const;

    // Main sheet recomputation (section IV and the second instalment).
    void PBNumEdit2Exit();

    // Net revenue sheets "A" to "E".
    void PBNumEdit22Change();
    void PBNumEdit36Change();
    void PBNumEdit44Change();
    void PBNumEdit52Change();
    void PBNumEdit58Change();

    // Simplified base sheet "H".
    void PBNumEdit81Change();
    void PBNumEdit84Change();
    void PBNumEdit86Change();
    void EnableNetRevenueSheets();
    void DisableNetRevenueSheets();

    // Enabling rules.
    void LMDRadioGroup4Click();
    void CheckBox1Click();
    void LMDRadioGroup5Click();

    // Section highlighting.
    void Panel2Enter();
    void Panel3Enter();
    void Panel4Enter();
    void Panel51Enter();
    void Panel6Enter();
    void Panel7Enter();

    // The law's figures: the base at or below which a return is exempt by
    // the municipal decree, the tax rate on the rest, and the share of each
    // simplified group's entered amount (sheet "H" I. to III.) that makes
    // its base.
    static constexpr long double exemptionThreshold = 2500000;
    static constexpr long double taxRate = 0.02L;
    static constexpr long double simplifiedShares[] = {0.2L, 0.8L, 0.5L};

private:
    // A sheet or group of the return with its fields by line (index 0 is
    // line 1; -1 where the sheet has no such line).
    struct Lines
    {
        QList<int> byLine;
        QList<int> fields; // every field of the sheet, in creation order
        int line(int n) const { return byLine.value(n - 1, -1); }
    };

    // What this session remembers of the user's input that a rule
    // overwrote, forgotten when the form is reset for another return.
    void forgetSession();
    bool holdsAmounts(const QList<int>& fields) const;
    void netRevenueChanged(int sheet);
    void simplifiedBaseChanged(int group);
    void sheetSwitch();
    void taxDueStep();
    void secondInstalmentStep();
    bool simplifiedBaseInUse() const;
    void highlightEnteredPanel();
    void setNetRevenueSheetsEnabled(bool enabled);
    Lines linesOf(const QString& key) const;
    long double line(int n) const;
    void setLine(int n, long double value);

    FormModel& m_model;

    // Resolved from the catalogue by the constructor.
    Lines m_main;
    std::array<Lines, 5> m_netRevenue; // sheets "A" to "E"
    std::array<Lines, 3> m_simplified; // groups I to III of sheet "H"
    QList<int> m_simplifiedFields;     // the amount fields of sheet "H"
    std::array<QString, 3> m_simplifiedGroupBoxes;
    std::vector<int> m_netRevenueSheets;
    int m_simplifiedSheet = -1;
    int m_debts = -1;
    int m_kindOfReturn = -1;
    int m_closingReason = -1;
    int m_apportionment = -1;
    int m_secondInstalment = -1;
    int m_privatePerson = -1;
    int m_birthPlace = -1;
    int m_mothersName = -1;
    int m_birthDate = -1;
    int m_simplifiedChoice = -1;
    // Choice items by role.
    int m_closingReturn = -1;
    int m_inYearStarter = -1;
    int m_noApportionment = -1;
    int m_generalMethod = -1;
    int m_entrepreneurialTaxMethod = -1;
    QString m_simplifiedWarning;
    QStringList m_netRevenueCaptions;
    QStringList m_simplifiedCaptions;

    // Lines 12 to 14 as the user last had them, kept while the rules fill
    // them (after the kind of return or the apportionment changed), so that
    // choosing back gives them back; and whether the rules fill them now.
    std::array<QString, 3> m_typedLines;
    std::array<bool, 3> m_linesFilled = {true, true, true};
    // The place of birth and mother's name that unticking the private
    // person box replaced with "-", given back when it is ticked again.
    QString m_birthPlaceTyped;
    QString m_mothersNameTyped;
    QMetaObject::Connection m_resetConnection;
};
