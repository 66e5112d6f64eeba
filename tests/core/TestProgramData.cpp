#include "DataFiles.h"
#include "core/ProgramData.h"
#include "model/Catalogue.h"
#include "print/ReportTemplate.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

using DataFiles::likeness;
using DataFiles::words;

// The check the build and the start-up run over the program's data: every
// fault that would otherwise surface while a return is being filled in is
// found here, named by its file and its culprit.
class TestProgramData : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void compiledDataAgree();
    void faultsAreNamed_data();
    void faultsAreNamed();
    void printedRowsNameTheirLines();
};

void TestProgramData::compiledDataAgree()
{
    QCOMPARE(ProgramData::problems(), QStringList());
}

void TestProgramData::faultsAreNamed_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("problem");

    QTest::newRow("as compiled") << ""
                                 << ""
                                 << ""
                                 << "";
    QTest::newRow("catalogue that does not parse") << "catalogue.json"
                                                   << R"("sheets": [)"
                                                   << R"("sheets": )"
                                                   << "catalogue.json: ";
    QTest::newRow("choice item the calculations name, renamed")
        << "catalogue.json"
        << R"("role": "inYearStarter")"
        << R"("role": "starter")"
        << "catalogue.json, as the calculations read it: The field catalogue has no item inYearStarter of kindOfReturn";
    QTest::newRow("main line the calculations use, renumbered")
        << "catalogue.json"
        << R"("line": "21",)"
        << R"("line": "23",)"
        << "catalogue.json, as the calculations read it: The field catalogue has no field main:21";
    QTest::newRow("role the checks and the report read, renamed") << "catalogue.json"
                                                                  << R"("role": "closingReason")"
                                                                  << R"("role": "reasonOfClosing")"
                                                                  << "checks.json: ";
    QTest::newRow("check on an item the group lacks")
        << "checks.json"
        << R"("item": "closingReturn")"
        << R"("item": "lastReturn")"
        << "checks.json: a mandatory section depends on the item lastReturn, which its group does not have";
    QTest::newRow("report value of a misspelt role") << "report/variables.json"
                                                     << R"("taxpayerName")"
                                                     << R"("taxpayerNmae")"
                                                     << "report: the field catalogue has no field taxpayerNmae";
    QTest::newRow("page that does not parse") << "report/Page3.json"
                                              << "["
                                              << ""
                                              << "report/Page3.json";
    // Choice items are named by role everywhere: a position would name
    // another item once a group is reordered.
    QTest::newRow("cross mark on an item by position")
        << "report/selection.json"
        << R"("is": "staffCosts")"
        << R"("is": 7)"
        << "report/selection.json: \"is\" names an item by its role, not 7";
    QTest::newRow("cross mark on an item its group lacks")
        << "report/selection.json"
        << R"("is": "staffCosts")"
        << R"("is": "staffCost")"
        << "report: selection.json: apportionment has no item staffCost";
    QTest::newRow("value shown for an item its group lacks")
        << "report/variables.json"
        << R"("is": "closingReturn")"
        << R"("is": "closing")"
        << "report: variables.json: kindOfReturn has no item closing";
    // Every data file refuses a key its reader does not know, naming it.
    QTest::newRow("unknown key on a report value") << "report/variables.json"
                                                   << R"("name": "m4", "form": "text",)"
                                                   << R"("name": "m4", "form": "text", "colour": 1,)"
                                                   << "report/variables.json: m4: unknown key \"colour\" (value 1)";
    QTest::newRow("misspelt key on a cross mark") << "report/selection.json"
                                                  << R"("lines": ["Line78")"
                                                  << R"("lnies": ["Line78")"
                                                  << "report/selection.json: unknown key \"lnies\"";
    QTest::newRow("key of another kind of object") << "report/Page1.json"
                                                   << R"("symbology": "Code39",)"
                                                   << R"("symbology": "Code39", "fill": "grey",)"
                                                   << "report/Page1.json: BarCode1: unknown key \"fill\"";
    QTest::newRow("misspelt key in the table of checks") << "checks.json"
                                                         << R"("anyOf")"
                                                         << R"("anyof")"
                                                         << "checks.json: ";
    QTest::newRow("role only the window reads, renamed")
        << "catalogue.json"
        << R"("role": "focusHolder")"
        << R"("role": "holder")"
        << "catalogue.json: the window needs a field with the role focusHolder";
    QTest::newRow("statement of an item renamed in the catalogue")
        << "catalogue.json"
        << R"("role": "refundAll")"
        << R"("role": "refundEverything")"
        << "report: selection.json: overpaymentStatement has no item refundAll";
}

void TestProgramData::faultsAreNamed()
{
    QFETCH(QString, file);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, problem);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(DataFiles::writeDamaged(dir.path(), file, from, to));
    auto read = [&dir](const QString& name) { return DataFiles::resource(dir.filePath(name)); };

    const QStringList found =
        ProgramData::problems(read(QStringLiteral("catalogue.json")), read(QStringLiteral("checks.json")),
                              dir.filePath(QStringLiteral("report")));
    if (problem.isEmpty()) {
        QCOMPARE(found, QStringList());
        return;
    }
    const bool named =
        std::any_of(found.cbegin(), found.cend(), [&problem](const QString& p) { return p.startsWith(problem); });
    QVERIFY2(named, qPrintable(found.join(u'\n')));
}

void TestProgramData::printedRowsNameTheirLines()
{
    // A row of a sheet's page that starts with a line number ("7. ...")
    // prints the label of the field on that line of that sheet: of all the
    // sheet's labels, that line's is the one its words fit best. A line
    // renamed or renumbered in one place only breaks this.
    const Catalogue& catalogue = Catalogue::standard();
    const ReportTemplate& report = ReportTemplate::standard();
    const QList<std::pair<QString, QString>> pages = {{"Page2", "main"}, {"Page3", "A"},  {"Page5", "B"},
                                                      {"Page6", "C"},    {"Page7", "D"},  {"Page8", "E"},
                                                      {"Page9", "F"},    {"Page10", "G"}, {"Page11", "H"}};
    static const QRegularExpression numbered(QStringLiteral("^\\s*(\\d{1,2})\\.\\s"));
    int rows = 0;
    for (const auto& [pageName, sheet] : pages) {
        const QList<int> fields = catalogue.fieldsOf(sheet);
        const ReportPage* page = nullptr;
        for (const ReportPage& p : report.pages) {
            if (p.name == pageName)
                page = &p;
        }
        QVERIFY2(page, qPrintable(pageName));
        for (const ReportObject& object : page->objects) {
            const QRegularExpressionMatch match = numbered.match(object.text);
            if (object.kind != ReportObjectKind::Text || !match.hasMatch())
                continue;
            const QString line = match.captured(1);
            const QSet<QString> printed = words(object.text);
            qreal best = -1;
            QStringList bestLines;
            for (int field : fields) {
                const FieldInfo& info = catalogue.fields.at(field);
                if (info.line.isEmpty() || info.label.isEmpty())
                    continue;
                const qreal l = likeness(words(info.label), printed);
                if (l > best)
                    bestLines.clear();
                if (l >= best) {
                    best = l;
                    bestLines.append(info.line);
                }
            }
            QVERIFY2(bestLines.contains(line),
                     qPrintable(QStringLiteral("%1 %2 (line %3) reads best as line %4: %5")
                                    .arg(pageName, object.name, line, bestLines.join(u'/'), object.text)));
            ++rows;
        }
    }
    QVERIFY(rows > 60); // the rule was applied, not skipped
}

QTEST_GUILESS_MAIN(TestProgramData)
#include "TestProgramData.moc"
