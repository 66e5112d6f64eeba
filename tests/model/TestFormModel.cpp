/*
 * Checks the field catalogue and the form model built on it. On the catalogue side it covers kind
 * totals, creation order, line and role look-ups, and the refusal of damaged JSON. On the model
 * side it covers the start state after FormCreate, change notifications, nested handler runs,
 * choice clamping, container enabling, and the normalising done when an amount field is left. Each
 * test builds its own FormModel or reads Catalogue::standard(). Tests that need start values bind
 * a Calculations object to the model before calling FormCreate, because until Calculations is
 * built the model still lists unbound handlers.
 */
#include "FailureText.h"
#include "StartedForm.h"
#include "TestLocales.h"
#include "base/Failure.h"
#include "calc/Calculations.h"
#include "model/FormModel.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>

// The catalogue and the state of a freshly started window.
class TestFormModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void catalogueCountsAndNames();
    void linesAndRolesResolve_data();
    void linesAndRolesResolve();
    void choiceItemsByRole();
    void damagedCatalogueIsRefused_data();
    void damagedCatalogueIsRefused();
    void creationOrder();
    void lookUpIgnoresLetterCaseOfAsciiOnly();
    void startState_data();
    void startState();
    void writesNotifyOnlyOnChange();
    void handlersRunInsideTheWrite();
    void choiceIndexIsClamped_data();
    void choiceIndexIsClamped();
    void disabledContainersBlockInputButKeepFieldFlags();
    void leavingAnAmountNormalisesThenRunsExit();
    void leavingAnUnreadableAmountFails();
};

void TestFormModel::catalogueCountsAndNames()
{
    // The form's own totals: 14 text fields, 78 amounts, 7 dates, 6 choice
    // groups, a check box and a grid on 9 sheets.
    const Catalogue& c = Catalogue::standard();
    // Tallies fields per kind so that each kind's total is checked on its own; a kind the
    // catalogue lacks reads as 0 through value() rather than adding an entry.
    QHash<FieldKind, int> counts;
    for (const FieldInfo& f : c.fields)
        ++counts[f.kind];
    // 107 is exactly the sum of the six kind totals below, 14 + 78 + 7 + 6 + 1 + 1, so every field
    // is one of these six kinds.
    QCOMPARE(c.fields.size(), 107);
    QCOMPARE(counts.value(FieldKind::Text), 14);
    QCOMPARE(counts.value(FieldKind::Amount), 78);
    QCOMPARE(counts.value(FieldKind::Date), 7);
    QCOMPARE(counts.value(FieldKind::Choice), 6);
    QCOMPARE(counts.value(FieldKind::Check), 1);
    QCOMPARE(counts.value(FieldKind::Grid), 1);
    QCOMPARE(c.sheets.size(), 9);
    // Sheets are indexed from 0, so index 1 is the second sheet.
    QCOMPARE(c.sheets.at(1).caption, QStringLiteral("\"A\" lap"));

    // Every event and panel names a handler that the calculations bind.
    FormModel model;
    // A bare model still lists handlers that nothing has bound. Constructing Calculations on the
    // same model binds them all, so the list must then be empty.
    QVERIFY(!model.unboundHandlers().isEmpty());
    Calculations calc(model);
    QCOMPARE(model.unboundHandlers(), QStringList());
}

// Each row pairs a reference with the component it must resolve to. An empty field means the
// reference resolves to nothing, and the test then compares find against indexOf of the empty
// name, which gives -1.
void TestFormModel::linesAndRolesResolve_data()
{
    QTest::addColumn<QString>("reference");
    QTest::addColumn<QString>("field");
    // The component of each line as the paper form's tables give it.
    QTest::newRow("main line 6 is out of number order") << "main:6"
                                                        << "PBNumEdit30";
    QTest::newRow("main line 10") << "main:10"
                                  << "PBNumEdit12";
    QTest::newRow("main line 22") << "main:22"
                                  << "PBNumEdit28";
    QTest::newRow("B line 6") << "B:6"
                              << "PBNumEdit41";
    QTest::newRow("C line 7") << "C:7"
                              << "PBNumEdit46";
    QTest::newRow("E line 3") << "E:3"
                              << "PBNumEdit62";
    QTest::newRow("F line 2") << "F:2"
                              << "PBNumEdit67";
    // The dotted form carries a group of sheet H before the colon; it resolves like any other line
    // reference.
    QTest::newRow("H group I line 2") << "H.I:2"
                                      << "PBNumEdit80";
    QTest::newRow("H group III line 1") << "H.III:1"
                                        << "PBNumEdit86";
    QTest::newRow("taxpayer name") << "taxpayerName"
                                   << "Edit1";
    QTest::newRow("debts") << "debts"
                           << "AdvStringGrid1";
    QTest::newRow("no line 23") << "main:23"
                                << "";
    // A component name is not accepted as a reference: find does not fall back to indexOf.
    QTest::newRow("a component name is no reference") << "Edit1"
                                                      << "";
    // Roles are matched with their letter case, unlike component names, which indexOf matches
    // ignoring ASCII case.
    QTest::newRow("roles compare exactly") << "TaxpayerName"
                                           << "";
}

void TestFormModel::linesAndRolesResolve()
{
    QFETCH(QString, reference);
    QFETCH(QString, field);
    const Catalogue& c = Catalogue::standard();
    // find and indexOf must agree, giving either the same field index or both -1 for the rows
    // whose field is empty.
    QCOMPARE(c.find(reference), c.indexOf(field));
    // A reference that resolves to nothing makes require throw, and the failure text names the
    // reference exactly as given.
    if (field.isEmpty())
        QCOMPARE(failureText([&] { c.require(reference); }),
                 QStringLiteral("The field catalogue has no field ") + reference);
    else
        QCOMPARE(c.lineAddress(c.find(reference)).isEmpty(), !reference.contains(u':'));
}

void TestFormModel::choiceItemsByRole()
{
    // Code names the items it acts on by role, never by position.
    const Catalogue& c = Catalogue::standard();
    // kind is a field index; requireItem then gives an index into that field's items, found by the
    // item's role rather than its position.
    const int kind = c.require(u"kindOfReturn");
    QCOMPARE(c.fields.at(kind).items.at(c.requireItem(u"kindOfReturn", u"closingReturn")),
             QStringLiteral("Záró bevallás"));
    QCOMPARE(c.fields.at(kind).items.at(c.requireItem(u"kindOfReturn", u"inYearStarter")),
             QStringLiteral("Évközben kezdő adózó bevallása"));
    // item answers -1 for a role that belongs to another group, while requireItem throws a Failure
    // for the same kind of miss.
    QCOMPARE(c.item(kind, u"generalMethod"), -1); // another group's item
    QCOMPARE(failureText([&] { c.requireItem(u"apportionment", u"closingReturn"); }),
             QStringLiteral("The field catalogue has no item closingReturn of apportionment"));
}

// Each row edits the bundled catalogue JSON by replacing the first occurrence of from with to, and
// gives the exact problem text that fromJson must report for the result.
void TestFormModel::damagedCatalogueIsRefused_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("error");

    QTest::newRow("misspelt layout cell") << R"(["PBNumEdit24"])"
                                          << R"(["PBNumEdit42x"])"
                                          << "Panel5 lays out the unknown component PBNumEdit42x";
    // PBNumEdit23 then stands in two layout cells, so the count reported for it is 2.
    QTest::newRow("field laid out twice") << R"(["PBNumEdit24"])"
                                          << R"(["PBNumEdit23"])"
                                          << "field PBNumEdit23 is laid out 2 times";
    // PBNumEdit63 is moved to another container while Panel13 still lays it out, and the reader
    // reports the mismatch by name.
    QTest::newRow("unknown container") << R"("container": "Panel13")"
                                       << R"("container": "Panel31")"
                                       << "Panel13 lays out PBNumEdit63, which belongs to Panel31";
    // The first line "3" becomes "2", so two fields claim the same line of the return.
    QTest::newRow("two fields on one line") << R"("line": "3",)"
                                            << R"("line": "2",)"
                                            << "two fields share a line of the return";
    // The role taxpayerName then appears on a second field, and the error names Edit2 as the field
    // holding a role that is not its own.
    QTest::newRow("role used twice") << R"("role": "seat")"
                                     << R"("role": "taxpayerName")"
                                     << "field Edit2 has the role taxpayerName, which is not its own";
    QTest::newRow("unknown after-load handler") << R"("CheckBox1Click", "LMD)"
                                                << R"("CheckBoxClick", "LMD)"
                                                << "afterLoad names the unknown handler CheckBoxClick";
    QTest::newRow("item role used twice in a group")
        << R"("role": "inYearStarter")"
        << R"("role": "closingReturn")"
        << "field LMDRadioGroup4 has two items with the role closingReturn";
    // An item slot must name an existing field; the edited one names none.
    QTest::newRow("item slot naming no field") << "{transferOfItem4}"
                                               << "{transferOfItem9}"
                                               << "field LMDRadioGroup1 has an item with the slot {transferOfItem9}, "
                                                  "which names no field";
    // A key the reader does not know is refused with its value: a misspelt
    // key would otherwise silently fall back to its default.
    QTest::newRow("unknown key on a field") << R"("meaning": "the taxpayer is a private individual",)"
                                            << R"("meaning": "the taxpayer is a private individual", "colour": "red",)"
                                            << "field CheckBox1: unknown key \"colour\" (value \"red\")";
    // A misspelt key is caught the same way as an unknown one, and the value is quoted as the JSON
    // gives it, here a number without quotes.
    QTest::newRow("misspelt key on a panel") << R"("barHeight": 27,)"
                                             << R"("barHieght": 27,)"
                                             << "panel Panel2: unknown key \"barHieght\" (value 27)";
    QTest::newRow("unknown key on an item") << R"("role": "closingReturn")"
                                            << R"("role": "closingReturn", "default": true)"
                                            << "field LMDRadioGroup4, an item: unknown key \"default\" (value true)";
    QTest::newRow("unknown key at the top") << R"("formCode": "EZP11009",)"
                                            << R"("formCode": "EZP11009", "year": 2011,)"
                                            << "unknown key \"year\" (value 2011)";
    // Replacing the slot text leaves PBNumEdit77 placed nowhere, so an amount that appears in an
    // item's slot counts as laid out there.
    QTest::newRow("amount in no item's slot") << "{transferOfItem4}"
                                              << "…"
                                              << "field PBNumEdit77 is laid out 0 times";
    // The check box stands first in section I; typing meant for the bank
    // account would toggle it.
    QTest::newRow("Tab order against the screen")
        << R"(private individual",
      "tab": 0,)"
        << R"(private individual",
      "tab": 10,)"
        << "Panel2: Tab reaches Edit1 (tab 1) after a field that stands after it";
}

void TestFormModel::damagedCatalogueIsRefused()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, error);
    // Reads the catalogue JSON from the Qt resource system, which is the same text the standard
    // catalogue is read from.
    QFile file(QStringLiteral(":/catalogue.json"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QString json = QString::fromUtf8(file.readAll());
    // Fails loudly if a row's from text no longer appears; otherwise replace would leave the JSON
    // intact and the row would test nothing.
    QVERIFY2(json.contains(from), qPrintable(from));
    json.replace(json.indexOf(from), from.size(), to); // the first place only

    QString problem;
    const Catalogue damaged = Catalogue::fromJson(json.toUtf8(), &problem);
    QCOMPARE(problem, error);
    // A refused catalogue comes back with no fields, so a caller can test for emptiness as well as
    // for the problem text.
    QVERIFY(damaged.fields.isEmpty());
}

void TestFormModel::creationOrder()
{
    // The order the saved form walks; the check box stands between Edit8 and Edit14.
    QStringList expected = {"Edit11",          "Edit1",           "Edit2",          "Edit5",          "Edit7",
                            "Edit9",           "DateTimePicker1", "Edit3",          "Edit4",          "Edit6",
                            "Edit8",           "CheckBox1",       "Edit14",         "LMDRadioGroup2", "DateTimePicker2",
                            "DateTimePicker3", "LMDRadioGroup4",  "LMDRadioGroup5", "LMDRadioGroup6"};
    // Appends PBNumEdit<from> through PBNumEdit<to> inclusive, so amounts(1, 11) adds eleven
    // names.
    auto amounts = [&expected](int from, int to) {
        for (int i = from; i <= to; ++i)
            expected.append(QStringLiteral("PBNumEdit%1").arg(i));
    };
    amounts(1, 11);
    amounts(14, 21);
    // Amount numbers do not follow creation order. For example, 28 comes before 12, and 13 stands
    // after the advance dates.
    expected << "PBNumEdit28"
             << "PBNumEdit12"
             << "PBNumEdit29"
             << "PBNumEdit30"
             << "DateTimePicker4"
             << "DateTimePicker5"
             << "DateTimePicker6"
             << "PBNumEdit72"
             << "DateTimePicker7"
             << "PBNumEdit73"
             << "LMDRadioGroup3"
             << "PBNumEdit13";
    amounts(22, 26);
    amounts(35, 39);
    expected << "PBNumEdit41"
             << "PBNumEdit40";
    amounts(42, 45);
    amounts(47, 50);
    expected << "PBNumEdit46"
             << "PBNumEdit51"
             << "PBNumEdit52"
             << "PBNumEdit54"
             << "PBNumEdit55"
             << "PBNumEdit56"
             << "PBNumEdit53"
             << "PBNumEdit57"
             << "PBNumEdit58"
             << "PBNumEdit59"
             << "PBNumEdit61"
             << "PBNumEdit62"
             << "PBNumEdit60"
             << "PBNumEdit63"
             << "PBNumEdit65"
             << "PBNumEdit66"
             << "PBNumEdit67"
             << "PBNumEdit68"
             << "PBNumEdit64"
             << "PBNumEdit70"
             << "PBNumEdit71"
             << "LMDRadioGroup1";
    amounts(74, 77);
    expected << "AdvStringGrid1"
             << "Edit12"
             << "Edit10"
             << "Edit13";
    amounts(80, 86);

    QStringList actual;
    for (const FieldInfo& f : Catalogue::standard().fields)
        actual.append(f.name);
    // The expected list holds 19 + 11 + 8 + 12 + 5 + 5 + 2 + 4 + 4 + 22 + 4 + 4 + 7 = 107 names,
    // the catalogue's field count, so the comparison also fixes the total.
    QCOMPARE(actual, expected);
}

void TestFormModel::lookUpIgnoresLetterCaseOfAsciiOnly()
{
    const Catalogue& c = Catalogue::standard();
    // Letter case is ignored for ASCII letters, so both spellings find the same field.
    QCOMPARE(c.indexOf(u"edit1"), c.indexOf(u"EDIT1"));
    QVERIFY(c.indexOf(u"pbnumedit22") >= 0);
    // A name that merely starts with a field's name is not a match.
    QCOMPARE(c.indexOf(u"Edit1x"), -1);
    // The empty name finds nothing; linesAndRolesResolve relies on this for its rows with no
    // field.
    QCOMPARE(c.indexOf(u""), -1);
    // Labels are not fields, so a label's name is not found.
    QCOMPARE(c.indexOf(u"Label10"), -1);
}

// Each row gives the expected value only for its field's kind: text for Text and Amount, the item
// index for Choice, the date for Date. startState ignores the other columns.
void TestFormModel::startState_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("index");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<bool>("enabled");

    // A null QDate, used in every row whose field is not a date.
    const QDate none;
    // A Text field does not always start empty: Edit11 starts with the text it was designed with.
    QTest::newRow("Edit11 keeps its design text") << "Edit11"
                                                  << "Edit11" << -1 << none << true;
    QTest::newRow("taxpayer name empty") << "Edit1"
                                         << "" << -1 << none << true;
    QTest::newRow("amount starts at 0") << "PBNumEdit22"
                                        << "0" << -1 << none << true;
    QTest::newRow("computed line disabled") << "PBNumEdit6"
                                            << "0" << -1 << none << false;
    // An annual return without apportionment: the rules fill both.
    QTest::newRow("line 12 is the rules' at start") << "PBNumEdit10"
                                                    << "0" << -1 << none << false;
    QTest::newRow("line 13 is the rules' at start") << "PBNumEdit11"
                                                    << "0" << -1 << none << false;
    QTest::newRow("line 14 disabled at start") << "PBNumEdit14"
                                               << "0" << -1 << none << false;
    // -1 means that no item is selected.
    QTest::newRow("closing reason: none, disabled") << "LMDRadioGroup2"
                                                    << "" << -1 << none << false;
    QTest::newRow("kind of return: item 0") << "LMDRadioGroup4"
                                            << "" << 0 << none << true;
    QTest::newRow("simplified base 2011: item 0") << "LMDRadioGroup5"
                                                  << "" << 0 << none << true;
    QTest::newRow("overpayment statement: item 0") << "LMDRadioGroup1"
                                                   << "" << 0 << none << true;
    QTest::newRow("birth date") << "DateTimePicker1"
                                << "" << -1 << QDate(2011, 1, 1) << true;
    QTest::newRow("period start") << "DateTimePicker2"
                                  << "" << -1 << QDate(2011, 1, 1) << true;
    QTest::newRow("period end") << "DateTimePicker3"
                                << "" << -1 << QDate(2011, 12, 31) << true;
    QTest::newRow("advance period start") << "DateTimePicker4"
                                          << "" << -1 << QDate(2012, 7, 1) << true;
    QTest::newRow("advance period end") << "DateTimePicker5"
                                        << "" << -1 << QDate(2013, 6, 30) << true;
    QTest::newRow("first instalment due") << "DateTimePicker6"
                                          << "" << -1 << QDate(2012, 9, 15) << true;
    QTest::newRow("second instalment due") << "DateTimePicker7"
                                           << "" << -1 << QDate(2013, 3, 15) << true;
}

void TestFormModel::startState()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(int, index);
    QFETCH(QDate, date);
    QFETCH(bool, enabled);

    FormModel model;
    Calculations calc(model);
    calc.FormCreate();
    // model.field turns a component name into the field index that the other queries take.
    const int f = model.field(name);
    switch (model.info(f).kind) {
    case FieldKind::Text:
    case FieldKind::Amount:
        QCOMPARE(model.text(f), text);
        break;
    case FieldKind::Choice:
        QCOMPARE(model.itemIndex(f), index);
        break;
    case FieldKind::Date:
        QCOMPARE(model.date(f), date);
        break;
    // Check and Grid fields have no start value to compare, so a row naming one fails the test
    // instead of passing unchecked.
    default:
        QFAIL("no start value to compare");
    }
    // This is the field's own enabled flag. isEditable also depends on the enclosing sheet and
    // group boxes (see disabledContainersBlockInputButKeepFieldFlags).
    QCOMPARE(model.isEnabled(f), enabled);
}

void TestFormModel::writesNotifyOnlyOnChange()
{
    FormModel model;
    const int f = model.field(u"PBNumEdit2");
    QSignalSpy spy(&model, &FormModel::textChanged);
    // The text must already equal what setValue(0) writes, because writing it emits no
    // textChanged; the final check shows that this text is "0".
    model.setValue(f, 0);
    QCOMPARE(spy.count(), 0);
    model.setText(f, QStringLiteral("5"));
    model.setValue(f, 0);
    // Two emissions: "0" to "5", then back to "0".
    QCOMPARE(spy.count(), 2);
    QCOMPARE(model.text(f), QStringLiteral("0"));

    QSignalSpy clicks(&model, &FormModel::itemIndexChanged);
    // Item 0 of this group must already be selected, since selecting it again emits no
    // itemIndexChanged.
    model.setItemIndex(u"LMDRadioGroup3", 0);
    QCOMPARE(clicks.count(), 0);
}

void TestFormModel::handlersRunInsideTheWrite()
{
    FormModel model;
    const int a = model.field(u"PBNumEdit22");
    QStringList seen;
    // A handler that writes another field runs that field's handler before
    // its own next step.
    model.bindHandler(QStringLiteral("PBNumEdit22Change"), [&] {
        seen << QStringLiteral("A in");
        model.setText(u"PBNumEdit36", QStringLiteral("7"));
        seen << QStringLiteral("A out");
    });
    model.bindHandler(QStringLiteral("PBNumEdit36Change"), [&] { seen << QStringLiteral("B"); });
    model.setText(a, QStringLiteral("1"));
    QCOMPARE(seen, (QStringList{"A in", "B", "A out"}));
    seen.clear();
    // Writing the same text again is no change, so no Change handler runs.
    model.setText(a, QStringLiteral("1"));
    QVERIFY(seen.isEmpty());
    // setTextQuietly changes the text without running the Change handler, as the empty list and
    // the new text show.
    model.setTextQuietly(a, QStringLiteral("2"));
    QVERIFY(seen.isEmpty());
    QCOMPARE(model.text(a), QStringLiteral("2"));
}

// The clamping shows that LMDRadioGroup4 has eight items, so 9 becomes 7, the last index. Anything
// below -1 becomes -1, meaning no selection, and in-range values pass unchanged.
void TestFormModel::choiceIndexIsClamped_data()
{
    QTest::addColumn<int>("requested");
    QTest::addColumn<int>("expected");
    QTest::newRow("beyond the last selects the last") << 9 << 7;
    QTest::newRow("below -1 is none") << -5 << -1;
    QTest::newRow("-1 is none") << -1 << -1;
    QTest::newRow("in range") << 4 << 4;
}

void TestFormModel::choiceIndexIsClamped()
{
    QFETCH(int, requested);
    QFETCH(int, expected);
    StartedForm form(TestLocales::hungarian());
    form.model.setItemIndex(u"LMDRadioGroup4", requested);
    QCOMPARE(form.model.itemIndex(u"LMDRadioGroup4"), expected);
}

void TestFormModel::disabledContainersBlockInputButKeepFieldFlags()
{
    FormModel model;
    Calculations calc(model);
    calc.FormCreate();
    // PBNumEdit81 sits on sheet 8 inside GroupBox1, and both are disabled after FormCreate.
    const int h = model.field(u"PBNumEdit81");
    // The field's own flag stays on; being editable also needs its sheet and its group box
    // enabled.
    QVERIFY(model.isEnabled(h));
    QVERIFY(!model.isEditable(h)); // sheet "H" and its group boxes are off
    // Enabling the sheet alone is not enough while GroupBox1 is still off.
    model.setSheetEnabled(8, true);
    QVERIFY(!model.isEditable(h));
    model.setGroupBoxEnabled(QStringLiteral("GroupBox1"), true);
    QVERIFY(model.isEditable(h));
    // Its neighbour PBNumEdit80 stays read-only with every container on, because the rules compute
    // it.
    QVERIFY(!model.isEditable(model.field(u"PBNumEdit80"))); // computed
    QVERIFY(!model.isEditable(model.field(u"PBNumEdit29"))); // hidden
}

void TestFormModel::leavingAnAmountNormalisesThenRunsExit()
{
    FormModel model(Catalogue::standard(), TestLocales::hungarian());
    const int f = model.field(u"PBNumEdit2");
    QStringList seen;
    model.bindHandler(QStringLiteral("PBNumEdit2Exit"), [&] { seen << model.text(f); });
    // An empty amount is normalised to "0" before the Exit handler reads it.
    model.setText(f, QString());
    model.leaveField(f);
    QCOMPARE(seen, QStringList{QStringLiteral("0")});
    // Under Hungarian settings, 1234567,50 is regrouped with no-break spaces and loses its
    // trailing zero, becoming 1 234 567,5 (with no-break spaces), and only then does Exit see it.
    model.setText(f, QStringLiteral("1234567,50"));
    model.leaveField(f);
    QCOMPARE(seen.last(), QStringLiteral("1\u00a0234\u00a0567,5"));
}

void TestFormModel::leavingAnUnreadableAmountFails()
{
    FormModel model(Catalogue::standard(), TestLocales::hungarian());
    const int f = model.field(u"PBNumEdit2");
    bool exitRan = false;
    model.bindHandler(QStringLiteral("PBNumEdit2Exit"), [&] { exitRan = true; });
    // The locale cannot read "12E" as an amount, so leaving throws a Failure before the Exit
    // handler runs.
    model.setText(f, QStringLiteral("12E"));
    QVERIFY_THROWS_EXCEPTION(Failure, model.leaveField(f));
    QVERIFY(!exitRan);
    // The failed normalisation leaves the typed text as it was.
    QCOMPARE(model.text(f), QStringLiteral("12E"));
}

// Runs the tests without a GUI application object; the .moc include supplies meta-object code for
// the Q_OBJECT class declared in this .cpp file.
QTEST_GUILESS_MAIN(TestFormModel)
#include "TestFormModel.moc"
