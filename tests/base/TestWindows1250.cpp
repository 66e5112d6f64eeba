#include "base/Windows1250.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <QTest>

// The code page every saved byte, password and checksum goes through.
class TestWindows1250 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void codes_data();
    void codes();
    void characterOutsideTheCodePage();
    void everyByteReadsBackToItself();
    void agreesWithTheSystemConverter();
};

void TestWindows1250::codes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    // Codes from the Windows-1250 table: the Hungarian double acute letters
    // and the characters where it differs from Latin-1.
    QTest::newRow("ASCII") << "Adó 1" << QByteArray("Ad\xf3 1");
    QTest::newRow("o and u with double acute") << QStringLiteral("őűŐŰ") << QByteArray("\xf5\xfb\xd5\xdb");
    QTest::newRow("the other accented vowels")
        << QStringLiteral("áéíóöúüÁÉ") << QByteArray("\xe1\xe9\xed\xf3\xf6\xfa\xfc\xc1\xc9");
    QTest::newRow("euro sign and en dash") << QStringLiteral("€–") << QByteArray("\x80\x96");
    QTest::newRow("no-break space") << QStringLiteral("1\u00a0000")
                                    << QByteArray("1\xa0"
                                                  "000");
    QTest::newRow("empty") << "" << QByteArray();
}

void TestWindows1250::codes()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(Windows1250::encode(text), bytes);
    QCOMPARE(Windows1250::decode(bytes), text);
    QVERIFY(Windows1250::canEncode(text));
}

void TestWindows1250::characterOutsideTheCodePage()
{
    // õ (Estonian) and a CJK ideograph have no byte: both become 0x1A, the
    // same way every time, so a password still maps to one key.
    const QString text = QStringLiteral("aõ\u4e2db");
    QVERIFY(!Windows1250::canEncode(text));
    QCOMPARE(Windows1250::encode(text), QByteArray("a\x1a\x1a"
                                                   "b"));
    QCOMPARE(Windows1250::encode(text), Windows1250::encode(QStringLiteral("a\u00f5\u00f5b")));
}

void TestWindows1250::everyByteReadsBackToItself()
{
    QByteArray all(256, Qt::Uninitialized);
    for (int b = 0; b < 256; ++b)
        all[b] = char(b);
    const QString text = Windows1250::decode(all);
    QCOMPARE(text.size(), 256);
    QVERIFY(Windows1250::canEncode(text));
    QCOMPARE(Windows1250::encode(text), all);
}

void TestWindows1250::agreesWithTheSystemConverter()
{
    // The table is the program's own; where the system has a converter for
    // the code page (not on Windows without ICU), both must agree on every
    // byte and every character of the basic plane.
    QStringDecoder decoder("windows-1250");
    QStringEncoder encoder("windows-1250");
    if (!decoder.isValid() || !encoder.isValid())
        QSKIP("this system has no converter of its own for the code page");
    for (int b = 0; b < 256; ++b) {
        const QByteArray byte(1, char(b));
        QCOMPARE(Windows1250::decode(byte), decoder.decode(byte));
    }
    for (char32_t c = 0; c < 0x10000; ++c) {
        if (QChar::isSurrogate(c))
            continue;
        const QString one = QString(QChar(char16_t(c)));
        const QByteArray system = encoder.encode(one);
        // The system drops the invisible format characters (joiners and the
        // like); the program substitutes them as any other, so that no two
        // different passwords share a key that way.
        QCOMPARE(Windows1250::encode(one), system.isEmpty() ? QByteArray("\x1a") : system);
    }
    // Beyond the basic plane, one substitute byte per character.
    const QString astral = QString::fromUcs4(U"a\U0001F600b");
    QCOMPARE(Windows1250::encode(astral), encoder.encode(astral));
}

QTEST_GUILESS_MAIN(TestWindows1250)
#include "TestWindows1250.moc"
