#include "core/ProgramData.h"

#include <QDir>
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

QTEST_GUILESS_MAIN(TestProgramData)
#include "TestProgramData.moc"
