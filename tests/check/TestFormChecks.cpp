#include "StartedForm.h"
#include "check/FormChecks.h"

#include <QTest>

namespace {

// Fills fields by role: "role=value", the value a text, an item index, an
// ISO date or true/false as the field's kind needs.
void fill(FormModel& model, const QStringList& settings)
{
    for (const QString& setting : settings) {
        const qsizetype eq = setting.indexOf(u'=');
        const int field = model.catalogue().require(setting.left(eq));
        const QString value = setting.mid(eq + 1);
        switch (model.info(field).kind) {
        case FieldKind::Choice:
            model.setItemIndex(field, value.toInt());
            break;
        case FieldKind::Check:
            model.setChecked(field, value == u"true");
            break;
        case FieldKind::Date:
            model.setDate(field, QDate::fromString(value, Qt::ISODate));
            break;
        default:
            model.setText(field, value);
            break;
        }
    }
}

// The failures as "role|message", to compare with a table row.
QStringList described(const FormModel& model, const QList<CheckFailure>& failures)
{
    QStringList list;
    for (const CheckFailure& failure : failures)
        list.append(model.info(failure.field).role + u'|' + failure.message);
    return list;
}

const QStringList filled = {"taxpayerName=Minta Kft.", "seat=9999 Ezüstpatak, Fő tér 2.", "taxNumber=12345676-2-08",
                            "email=iroda@minta.hu", "bankAccount=12345676-87654323"};

const QString nameMissing = QStringLiteral("taxpayerName|Adóalany neve (cégneve): kitöltése kötelező!");
const QString seatMissing = QStringLiteral("seat|Székhelye, lakóhelye: kitöltése kötelező!");
const QString taxNumbersMissing =
    QStringLiteral("taxNumber|Adószáma / Adóazonosító jele: legalább az egyik kitöltése kötelező!");

const char* const smallTable = R"({
  "identifiers": [{"role": "email", "kind": "email", "messages": {"form": "%1: hibás!"}}],
  "mandatory": [{"anyOf": ["closingReason"], "when": {"role": "kindOfReturn", "item": "closingReturn"}, "message": "%1!"}]
})";

} // namespace

// The checks of a whole return: identifiers, mandatory sections, messages
// named after the labels, the order of the form.
class TestFormChecks : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void failures_data();
    void failures();
    void fieldsInTheOrderOfTheForm();
    void damagedTableIsRefused_data();
    void damagedTableIsRefused();
};

void TestFormChecks::failures_data()
{
    QTest::addColumn<QStringList>("settings");
    QTest::addColumn<bool>("printed");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("fresh form before printing") << QStringList() << false << QStringList();
    QTest::newRow("fresh form printed") << QStringList() << true
                                        << QStringList({nameMissing, taxNumbersMissing, seatMissing});
    QTest::newRow("filled form") << filled << true << QStringList();
    QTest::newRow("tax identification mark instead of the tax number")
        << QStringList({"taxpayerName=Kis János", "seat=9999 Ezüstpatak, Fő tér 3.", "privatePerson=true",
                        "birthDate=1980-05-15", "taxIdentificationMark=8414071236"})
        << true << QStringList();
    QTest::newRow("blanks only are empty")
        << QStringList({"taxpayerName=   ", "seat=Ezüstpatak", "taxIdentificationMark=8414071236"}) << true
        << QStringList({nameMissing});
    QTest::newRow("closing return without its reason")
        << (filled + QStringList({"kindOfReturn=1"})) << true
        << QStringList({"closingReason|Záró bevallás oka: záró bevallásnál megadása kötelező!"});
    QTest::newRow("closing return with its reason")
        << (filled + QStringList({"kindOfReturn=1", "closingReason=0"})) << true << QStringList();
    QTest::newRow("closing return before printing")
        << (filled + QStringList({"kindOfReturn=1"})) << false << QStringList();

    QTest::newRow("every identifier mistyped, in the order of the form")
        << QStringList({"bankAccount=12345676-87654324", "email=iroda.minta.hu", "taxIdentificationMark=8414071237",
                        "taxNumber=12345677-2-08"})
        << false
        << QStringList({"taxNumber|Adószáma: hibás, az ellenőrző számjegy nem egyezik!",
                        "taxIdentificationMark|Adóazonosító jele: hibás, az ellenőrző számjegy nem egyezik!",
                        "email|E-mail címe: nem valaki@pelda.hu alakú!",
                        "bankAccount|Bankszámlaszám: hibás, az ellenőrző számjegy nem egyezik!"});
    QTest::newRow("mistyped and missing together")
        << QStringList({"taxNumber=1234567-2-08"}) << true
        << QStringList({nameMissing, "taxNumber|Adószáma: nem xxxxxxxx-y-zz alakú (11 számjegy)!", seatMissing});
    QTest::newRow("never issued and VAT code")
        << QStringList({"taxNumber=12345676-7-08", "taxIdentificationMark=8414070060"}) << false
        << QStringList({"taxNumber|Adószáma: a 9. számjegy csak 1 és 5 között lehet!",
                        "taxIdentificationMark|Adóazonosító jele: hibás, ilyen adóazonosító jelet nem adnak ki!"});
    QTest::newRow("private person born another day")
        << QStringList({"privatePerson=true", "birthDate=1980-05-16", "taxIdentificationMark=8414071236"}) << false
        << QStringList({"taxIdentificationMark|Adóazonosító jele: nem egyezik a születés időpontjával!"});
    QTest::newRow("no private person: the date does not count")
        << QStringList({"privatePerson=false", "birthDate=1980-05-16", "taxIdentificationMark=8414071236"}) << false
        << QStringList();
    QTest::newRow("bank account grouped otherwise")
        << QStringList({"bankAccount=1177 3016 1111 1018"}) << false
        << QStringList({"bankAccount|Bankszámlaszám: a számjegyeket nyolcasával kell csoportosítani "
                        "(xxxxxxxx-xxxxxxxx vagy xxxxxxxx-xxxxxxxx-xxxxxxxx)!"});
    // Sheet "H" repeats the tax number and the mark, checked alike.
    QTest::newRow("sheet H identifiers mistyped")
        << QStringList({"sheetHTaxNumber=12345676-7-08", "sheetHTaxIdentificationMark=8414071237"}) << false
        << QStringList({"sheetHTaxNumber|\"H\" lap, Adószáma: a 9. számjegy csak 1 és 5 között lehet!",
                        "sheetHTaxIdentificationMark|\"H\" lap, Adóazonosító jele (vagy technikai száma): hibás, "
                        "az ellenőrző számjegy nem egyezik!"});
    QTest::newRow("sheet H identifiers valid")
        << QStringList({"sheetHTaxNumber=12345676-2-08", "sheetHTaxIdentificationMark=8414071236"}) << false
        << QStringList();
    QTest::newRow("date of birth as designed counts as none")
        << QStringList({"privatePerson=true", "taxIdentificationMark=8414071236"}) << false << QStringList();
}

void TestFormChecks::failures()
{
    QFETCH(QStringList, settings);
    QFETCH(bool, printed);
    QFETCH(QStringList, expected);

    StartedForm form(TestLocales::hungarian());
    fill(form.model, settings);
    const auto scope = printed ? FormChecks::Scope::WithMandatorySections : FormChecks::Scope::Identifiers;
    QCOMPARE(described(form.model, FormChecks::standard().evaluate(form.model, scope)), expected);
}

void TestFormChecks::fieldsInTheOrderOfTheForm()
{
    // Section I by its tab order, then section II.
    const Catalogue& catalogue = Catalogue::standard();
    QStringList roles;
    for (int field : FormChecks::standard().fields())
        roles.append(catalogue.fields.at(field).role);
    QCOMPARE(roles, QStringList({"taxpayerName", "taxNumber", "taxIdentificationMark", "seat", "email", "bankAccount",
                                 "closingReason", "sheetHTaxNumber", "sheetHTaxIdentificationMark"}));
}

void TestFormChecks::damagedTableIsRefused_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("valid");

    const QByteArray table(smallTable);
    auto damaged = [&table](const char* from, const char* to) { return QByteArray(table).replace(from, to); };
    QTest::newRow("the small table itself") << table << true;
    QTest::newRow("not JSON") << QByteArray("{\"identifiers\": [") << false;
    QTest::newRow("unknown role") << damaged("\"role\": \"email\"", "\"role\": \"fax\"") << false;
    QTest::newRow("identifier in a choice group")
        << damaged("\"role\": \"email\"", "\"role\": \"kindOfReturn\"") << false;
    QTest::newRow("unknown kind") << damaged("\"kind\": \"email\"", "\"kind\": \"phone\"") << false;
    QTest::newRow("message missing") << damaged("\"kind\": \"email\"", "\"kind\": \"bankAccount\"") << false;
    QTest::newRow("fault the kind never gives") << damaged("\"form\"", "\"checkDigit\"") << false;
    QTest::newRow("message naming no field") << damaged("%1: hibás!", "Hibás!") << false;
    QTest::newRow("message naming one of two fields")
        << damaged("[\"closingReason\"]", "[\"closingReason\", \"seat\"]") << false;
    QTest::newRow("condition on an item the group does not have")
        << damaged("\"item\": \"closingReturn\"", "\"item\": \"lastReturn\"") << false;
    QTest::newRow("condition on an item by index") << damaged("\"item\": \"closingReturn\"", "\"item\": 1") << false;
    QTest::newRow("condition on a text field") << damaged("\"role\": \"kindOfReturn\"", "\"role\": \"seat\"") << false;
    QTest::newRow("mandatory section without fields") << damaged("[\"closingReason\"]", "[]") << false;
}

void TestFormChecks::damagedTableIsRefused()
{
    QFETCH(QByteArray, json);
    QFETCH(bool, valid);

    QString error;
    const FormChecks checks = FormChecks::fromJson(json, Catalogue::standard(), &error);
    QCOMPARE(error.isEmpty(), valid);
    QCOMPARE(checks.fields().isEmpty(), !valid);
}

QTEST_GUILESS_MAIN(TestFormChecks)
#include "TestFormChecks.moc"
