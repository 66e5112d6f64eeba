#include "core/ProgramData.h"
#include "model/Catalogue.h"
#include "print/ReportTemplate.h"

#include <QDir>
#include <QRegularExpression>
#include <QSet>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

namespace {

QByteArray resource(const QString& name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The words of a text without accents, case or punctuation: the window's
// labels and the printed rows spell the same words with the design's own
// differences of dashes, accents and abbreviations.
QSet<QString> words(const QString& text)
{
    QString folded;
    for (const QChar ch : text.normalized(QString::NormalizationForm_D)) {
        if (!ch.isMark())
            folded.append(ch.toLower());
    }
    static const QRegularExpression separators(QStringLiteral("[^a-z0-9]+"));
    const QStringList list = folded.split(separators, Qt::SkipEmptyParts);
    return QSet<QString>(list.cbegin(), list.cend());
}

qreal likeness(const QSet<QString>& a, const QSet<QString>& b)
{
    const qsizetype both = QSet<QString>(a).intersect(b).size();
    const qsizetype either = QSet<QString>(a).unite(b).size();
    return either == 0 ? 0 : qreal(both) / qreal(either);
}

} // namespace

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

    QTest::newRow("as compiled") << "" << "" << "" << "";
    QTest::newRow("catalogue that does not parse")
        << "catalogue.json" << R"("sheets": [)" << R"("sheets": )" << "catalogue.json: ";
    QTest::newRow("choice item the calculations name, renamed")
        << "catalogue.json" << R"("role": "inYearStarter")" << R"("role": "starter")"
        << "catalogue.json, as the calculations read it: The field catalogue has no item inYearStarter of kindOfReturn";
    QTest::newRow("main line the calculations use, renumbered")
        << "catalogue.json" << R"("line": "21",)" << R"("line": "23",)"
        << "catalogue.json, as the calculations read it: The field catalogue has no field main:21";
    QTest::newRow("role the checks and the report read, renamed")
        << "catalogue.json" << R"("role": "closingReason")" << R"("role": "reasonOfClosing")"
        << "checks.json: ";
    QTest::newRow("check on an item the group lacks")
        << "checks.json" << R"("item": "closingReturn")" << R"("item": "lastReturn")"
        << "checks.json: a mandatory section depends on the item lastReturn, which its group does not have";
    QTest::newRow("report value of a misspelt role")
        << "report/variables.json" << R"("taxpayerName")" << R"("taxpayerNmae")"
        << "report: the field catalogue has no field taxpayerNmae";
    QTest::newRow("page that does not parse") << "report/Page3.json" << "[" << "" << "report/Page3.json";
}

void TestProgramData::faultsAreNamed()
{
    QFETCH(QString, file);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, problem);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("report")));
    QHash<QString, QByteArray> files = {{QStringLiteral("catalogue.json"), resource(QStringLiteral(":/catalogue.json"))},
                                        {QStringLiteral("checks.json"), resource(QStringLiteral(":/checks.json"))}};
    const QDir stored(QStringLiteral(":/report"));
    for (const QString& name : stored.entryList(QDir::Files))
        files.insert(QStringLiteral("report/") + name, resource(stored.filePath(name)));
    if (!file.isEmpty()) {
        QByteArray& damaged = files[file];
        const qsizetype at = damaged.indexOf(from.toUtf8());
        QVERIFY2(at >= 0, qPrintable(from));
        damaged.replace(at, from.toUtf8().size(), to.toUtf8());
    }
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        QFile out(dir.filePath(it.key()));
        QVERIFY(out.open(QIODevice::WriteOnly));
        QCOMPARE(out.write(it.value()), it.value().size());
    }

    const QStringList found = ProgramData::problems(files.value(QStringLiteral("catalogue.json")),
                                                    files.value(QStringLiteral("checks.json")),
                                                    dir.filePath(QStringLiteral("report")));
    if (problem.isEmpty()) {
        QCOMPARE(found, QStringList());
        return;
    }
    const bool named = std::any_of(found.cbegin(), found.cend(), [&problem](const QString& p) { return p.startsWith(problem); });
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
    const QList<std::pair<QString, QString>> pages = {
        {"Page2", "main"}, {"Page3", "A"}, {"Page5", "B"}, {"Page6", "C"}, {"Page7", "D"},
        {"Page8", "E"},    {"Page9", "F"}, {"Page10", "G"}, {"Page11", "H"}};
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
