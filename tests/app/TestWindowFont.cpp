// The window's faces draw every Hungarian letter. A design family that is
// installed as a face of bitmaps (Windows' MS Sans Serif is one) has a few
// sizes and, in a Western code page, no ő or ű: the system draws them as the
// nearest letter it has, Ö for Ő. Wine's MS Sans Serif, bitmaps at three
// sizes, is registered here under the design's name to stand for it.
#include "app/WindowFont.h"
#include "print/ReportFonts.h"

#include <QDir>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QtTest>

class TestWindowFont : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void aBitmapFaceGivesWayToAScalableOne();
    void everyFaceDrawsHungarian_data();
    void everyFaceDrawsHungarian();
};

void TestWindowFont::initTestCase()
{
    // Before the window reads the installed families, which it does once.
    const QString bitmapFace = QDir(ReportFonts::wineFontDirectory()).filePath(QStringLiteral("ms_sans_serif.ttf"));
    QVERIFY2(QFile::exists(bitmapFace), "fonts-wine is needed");
    QVERIFY(QFontDatabase::addApplicationFont(bitmapFace) >= 0);
    const QString family = QStringLiteral("MS Sans Serif");
    QVERIFY(QFontDatabase::families().contains(family));
    QVERIFY2(!QFontDatabase::isSmoothlyScalable(family), "the stand-in for a bitmap face must be one");
}

void TestWindowFont::aBitmapFaceGivesWayToAScalableOne()
{
    const QString chosen = WindowFont::family(QStringLiteral("MS Sans Serif"));
    QCOMPARE_NE(chosen, QStringLiteral("MS Sans Serif"));
    QVERIFY(QFontDatabase::isSmoothlyScalable(chosen));
    QCOMPARE(WindowFont::font().family(), chosen);
}

void TestWindowFont::everyFaceDrawsHungarian_data()
{
    QTest::addColumn<QString>("design");
    for (const char* family : {"MS Sans Serif", "Tahoma", "Arial", "Courier New", "Verdana"})
        QTest::newRow(family) << QString::fromLatin1(family);
}

void TestWindowFont::everyFaceDrawsHungarian()
{
    QFETCH(QString, design);
    // The sizes of the window's labels and of its red warnings.
    for (int pixels : {11, 16}) {
        for (bool bold : {false, true}) {
            const QFont font = WindowFont::face(design, pixels, bold);
            QVERIFY2(QFontDatabase::isSmoothlyScalable(font.family()), qPrintable(font.family()));
            const QFontMetrics metrics(font);
            for (char32_t letter : {U'ő', U'ű', U'Ő', U'Ű'})
                QVERIFY2(metrics.inFontUcs4(letter),
                         qPrintable(QStringLiteral("%1 has no %2").arg(font.family(), QString::fromUcs4(&letter, 1))));
        }
    }
}

QTEST_MAIN(TestWindowFont)
#include "TestWindowFont.moc"
