// The wrapping label answers its size questions from one unwrapped measure
// where it can; its answers must be what a plain label works out.
#include "app/WrappingLabel.h"

#include <QFont>
#include <QtTest>

class TestWrappingLabel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void heightsAreAPlainLabels_data();
    void heightsAreAPlainLabels();
    void textAndFontChangesAreMeasuredAgain();
};

void TestWrappingLabel::heightsAreAPlainLabels_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("topMargin");
    QTest::addColumn<bool>("bold");

    QTest::newRow("short") << QStringLiteral("Ft.") << 0 << false;
    QTest::newRow("one long line") << QStringLiteral(
        "Az adóévben a vállalkozási szintű adóalap megosztása szerinti, az önkormányzat "
        "illetékességi területére jutó adóalap összege a kedvezmények nélkül")
                                   << 0 << false;
    QTest::newRow("lines of their own") << QStringLiteral("Első sor\nmásodik, hosszabb sor\nharmadik") << 0 << true;
    QTest::newRow("margin above") << QStringLiteral("Bevallott adóalap (Ft)") << 5 << false;
    QTest::newRow("empty") << QString() << 0 << false;
}

void TestWrappingLabel::heightsAreAPlainLabels()
{
    QFETCH(QString, text);
    QFETCH(int, topMargin);
    QFETCH(bool, bold);

    WrappingLabel label(text);
    QLabel plain(text);
    plain.setWordWrap(true);
    for (QLabel* l : {static_cast<QLabel*>(&label), &plain}) {
        QFont font = l->font();
        font.setBold(bold);
        l->setFont(font);
        l->setContentsMargins(0, topMargin, 0, 0);
    }
    const int natural = label.sizeHint().width();
    QVERIFY(natural > 0 || text.isEmpty());
    // Widths that wrap, that just hold the text, and wider; each asked twice,
    // the second answer from what the first one kept.
    for (int width : {40, 120, natural - 1, natural, natural + 1, natural + 300, 40}) {
        if (width <= 0)
            continue;
        QCOMPARE(label.heightForWidth(width), plain.heightForWidth(width));
    }
    if (text.isEmpty()) {
        // No text to measure: the label answers as a plain one.
        QCOMPARE(label.sizeHint(), plain.sizeHint());
        return;
    }
    // At its hint's width the text keeps its own lines.
    QCOMPARE(label.sizeHint().height(), plain.heightForWidth(label.sizeHint().width()));
}

void TestWrappingLabel::textAndFontChangesAreMeasuredAgain()
{
    WrappingLabel label(QStringLiteral("rövid"));
    QLabel plain(QStringLiteral("rövid"));
    plain.setWordWrap(true);
    const int oneLine = label.heightForWidth(500);
    const QString longer = QStringLiteral("egy sokkal hosszabb felirat, amely keskeny helyen több sorba törik");
    label.setText(longer);
    plain.setText(longer);
    QCOMPARE(label.heightForWidth(80), plain.heightForWidth(80));
    QVERIFY(label.heightForWidth(80) > oneLine);

    QFont big = label.font();
    big.setPixelSize(30);
    label.setFont(big);
    plain.setFont(big);
    QCOMPARE(label.heightForWidth(500), plain.heightForWidth(500));
    QCOMPARE(label.sizeHint().height(), plain.heightForWidth(label.sizeHint().width()));
}

QTEST_MAIN(TestWrappingLabel)
#include "TestWrappingLabel.moc"
