#include "check/IdentifierChecks.h"

#include <QTest>

using IdentifierChecks::Fault;

Q_DECLARE_METATYPE(IdentifierChecks::Fault)

// Valid numbers below are made with the rules themselves; the sums beside
// them show how.
class TestIdentifierChecks : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void taxNumber_data();
    void taxNumber();
    void taxIdentificationMark_data();
    void taxIdentificationMark();
    void bankAccount_data();
    void bankAccount();
    void email_data();
    void email();
};

void TestIdentifierChecks::taxNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Fault>("fault");

    // 1·9 + 2·7 + 3·3 + 4·1 + 5·9 + 6·7 + 7·3 = 144, (10 - 4) mod 10 = 6.
    QTest::newRow("hyphens") << "12345676-1-42" << Fault::None;
    QTest::newRow("spaces") << "12345676 1 42" << Fault::None;
    QTest::newRow("no separators") << "12345676142" << Fault::None;
    QTest::newRow("blanks around") << " 12345676-2-42 " << Fault::None;
    // 7·9 + 6·7 + 5·3 + 4·1 + 3·9 + 2·7 + 1·3 = 168, check digit 2.
    QTest::newRow("VAT code 5") << "76543212-5-20" << Fault::None;
    // 1·9 + 1·7 + 1·3 + 1·1 + 1·9 + 1·7 + 1·3 = 39, check digit 1.
    QTest::newRow("all ones") << "11111111-3-13" << Fault::None;

    QTest::newRow("wrong check digit") << "12345677-1-42" << Fault::CheckDigit;
    QTest::newRow("one digit mistyped") << "12345576-1-42" << Fault::CheckDigit;
    QTest::newRow("two digits swapped") << "21345676-1-42" << Fault::CheckDigit;
    QTest::newRow("VAT code 0") << "12345676-0-42" << Fault::VatCode;
    QTest::newRow("VAT code 6") << "12345676-6-42" << Fault::VatCode;
    QTest::newRow("ten digits") << "1234567614" << Fault::Form;
    QTest::newRow("twelve digits") << "123456761420" << Fault::Form;
    QTest::newRow("first group short") << "1234567-1-42" << Fault::Form;
    QTest::newRow("last group short") << "12345676-1-4" << Fault::Form;
    QTest::newRow("letter") << "1234567A-1-42" << Fault::Form;
    QTest::newRow("two hyphens") << "12345676--1-42" << Fault::Form;
    QTest::newRow("slashes") << "12345676/1/42" << Fault::Form;
    QTest::newRow("hyphen inside a group") << "1234-5676-1-42" << Fault::Form;
    QTest::newRow("empty") << "" << Fault::Form;
}

void TestIdentifierChecks::taxNumber()
{
    QFETCH(QString, text);
    QFETCH(Fault, fault);
    QCOMPARE(IdentifierChecks::taxNumber(text), fault);
}

void TestIdentifierChecks::taxIdentificationMark_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("born");
    QTest::addColumn<Fault>("fault");

    // Born 1980-05-15: 41407 days after 1867-01-01; with the serial 123 the
    // sum 8·1 + 4·2 + 1·3 + 4·4 + 0·5 + 7·6 + 1·7 + 2·8 + 3·9 = 127 leaves 6
    // divided by 11.
    const QDate born(1980, 5, 15);
    QTest::newRow("valid, no date of birth") << "8414071236" << QDate() << Fault::None;
    QTest::newRow("valid, date of birth agrees") << "8414071236" << born << Fault::None;
    QTest::newRow("blanks around") << " 8414071236 " << born << Fault::None;
    // Born 1867-01-02, day 1; serial 007: 8 + 1·6 + 7·9 = 77, remainder 0.
    QTest::newRow("leading zeros in the day count") << "8000010070" << QDate(1867, 1, 2) << Fault::None;
    // Born 1955-12-31, day 32505; serial 002: 8 + 6 + 6 + 20 + 30 + 18 = 88, remainder 0.
    QTest::newRow("check digit 0") << "8325050020" << QDate(1955, 12, 31) << Fault::None;

    QTest::newRow("wrong check digit") << "8414071237" << QDate() << Fault::CheckDigit;
    QTest::newRow("one digit mistyped") << "8414071336" << QDate() << Fault::CheckDigit;
    // Serial 006: 8 + 8 + 3 + 16 + 0 + 42 + 0 + 0 + 6·9 = 131, remainder 10.
    QTest::newRow("remainder 10, never issued") << "8414070060" << QDate() << Fault::NeverIssued;
    QTest::newRow("remainder 10 whatever the last digit") << "8414070069" << QDate() << Fault::NeverIssued;
    QTest::newRow("date of birth a day later") << "8414071236" << QDate(1980, 5, 16) << Fault::BirthDate;
    QTest::newRow("date of birth before the count") << "8414071236" << QDate(1866, 12, 31) << Fault::BirthDate;
    QTest::newRow("first digit not 8") << "7414071236" << QDate() << Fault::Form;
    QTest::newRow("nine digits") << "841407123" << QDate() << Fault::Form;
    QTest::newRow("eleven digits") << "84140712360" << QDate() << Fault::Form;
    QTest::newRow("space inside") << "84140 71236" << QDate() << Fault::Form;
    QTest::newRow("letter") << "841407123X" << QDate() << Fault::Form;
}

void TestIdentifierChecks::taxIdentificationMark()
{
    QFETCH(QString, text);
    QFETCH(QDate, born);
    QFETCH(Fault, fault);
    QCOMPARE(IdentifierChecks::taxIdentificationMark(text, born), fault);
}

void TestIdentifierChecks::bankAccount_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Fault>("fault");

    // Weights 9, 7, 3, 1 repeated. First group: 1·9 + 2·7 + 3·3 + 4·1 + 5·9
    // + 6·7 + 7·3 + 6·1 = 150. Second: 8·9 + 7·7 + 6·3 + 5·1 + 4·9 + 3·7 + 2·3
    // + 3·1 = 210.
    QTest::newRow("16, hyphen") << "12345676-87654323" << Fault::None;
    QTest::newRow("16, space") << "12345676 87654323" << Fault::None;
    QTest::newRow("16, no separator") << "1234567687654323" << Fault::None;
    // The last 16 digits together: 208 for 87654321, then 1·9 and 3·1: 220.
    QTest::newRow("24, hyphens") << "12345676-87654321-10000003" << Fault::None;
    QTest::newRow("24, spaces") << "12345676 87654321 10000003" << Fault::None;
    // A second group that fails alone passes within the last 16 digits.
    QTest::newRow("24, middle group alone fails") << "123456768765432110000003" << Fault::None;

    QTest::newRow("first group mistyped") << "12345675-87654323" << Fault::CheckDigit;
    QTest::newRow("second group mistyped") << "12345676-87654324" << Fault::CheckDigit;
    QTest::newRow("two digits swapped") << "12345676-78654323" << Fault::CheckDigit;
    QTest::newRow("third group mistyped") << "12345676-87654321-10000004" << Fault::CheckDigit;
    QTest::newRow("15 digits") << "12345676-8765432" << Fault::Form;
    QTest::newRow("20 digits") << "12345676-87654323-1234" << Fault::Form;
    QTest::newRow("32 digits") << "12345676-87654323-00000000-00000000" << Fault::Form;
    // All the digits, but not grouped by eight: the message says how to group them.
    QTest::newRow("16 in groups of 4") << "1234-5676-8765-4323" << Fault::Grouping;
    QTest::newRow("16 in groups of 4, spaces") << "1177 3016 1111 1018" << Fault::Grouping;
    QTest::newRow("16 split 4 and 12") << "1234-567687654323" << Fault::Grouping;
    QTest::newRow("24 in groups of 6") << "123456-768765-432110-000003" << Fault::Grouping;
    QTest::newRow("15 in groups of 4") << "1234-5676-8765-432" << Fault::Form;
    QTest::newRow("16 with two hyphens together") << "12345676--87654323" << Fault::Grouping;
    QTest::newRow("letter") << "12345676-8765432A" << Fault::Form;
    QTest::newRow("underscore") << "12345676_87654323" << Fault::Form;
}

void TestIdentifierChecks::bankAccount()
{
    QFETCH(QString, text);
    QFETCH(Fault, fault);
    QCOMPARE(IdentifierChecks::bankAccount(text), fault);
}

void TestIdentifierChecks::email_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Fault>("fault");

    QTest::newRow("plain") << "valaki@pelda.hu" << Fault::None;
    QTest::newRow("dots on both sides") << "kis.janos@posta.pelda.hu" << Fault::None;
    QTest::newRow("blanks around") << " valaki@pelda.hu " << Fault::None;

    QTest::newRow("no @") << "valaki.pelda.hu" << Fault::Form;
    QTest::newRow("two @") << "valaki@@pelda.hu" << Fault::Form;
    QTest::newRow("two addresses") << "a@pelda.hu,b@pelda.hu" << Fault::Form;
    QTest::newRow("nothing before @") << "@pelda.hu" << Fault::Form;
    QTest::newRow("nothing after @") << "valaki@" << Fault::Form;
    QTest::newRow("no dot in the domain") << "valaki@pelda" << Fault::Form;
    QTest::newRow("dot only before the @") << "kis.janos@pelda" << Fault::Form;
    QTest::newRow("domain starts with a dot") << "valaki@.hu" << Fault::Form;
    QTest::newRow("domain ends with a dot") << "valaki@pelda." << Fault::Form;
    QTest::newRow("space inside") << "kis janos@pelda.hu" << Fault::Form;
}

void TestIdentifierChecks::email()
{
    QFETCH(QString, text);
    QFETCH(Fault, fault);
    QCOMPARE(IdentifierChecks::email(text), fault);
}

QTEST_GUILESS_MAIN(TestIdentifierChecks)
#include "TestIdentifierChecks.moc"
