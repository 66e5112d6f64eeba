#include "DataFiles.h"
#include "base/Windows1250.h"
#include "model/Catalogue.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <algorithm>

namespace {

// The blocks of the guide, each a line of its own, in reading order. The
// article before a sheet's letter follows how the letter is read aloud.
const QStringList& blockHeadings()
{
    static const QStringList headings = {
        QStringLiteral("1. TEENDŐK RÖVIDEN"),
        QStringLiteral("2. KI KÖTELES BEVALLÁST BENYÚJTANI?"),
        QStringLiteral("3. A KITÖLTŐ PROGRAM HASZNÁLATA"),
        QStringLiteral("4. I. ROVAT: ADÓALANY"),
        QStringLiteral("5. II. ROVAT: A BEVALLÁS JELLEGE ÉS IDŐSZAKA"),
        QStringLiteral("6. III. ROVAT: AZ EGYSZERŰSÍTETT ADÓALAP VÁLASZTÁSA"),
        QStringLiteral("7. IV. ROVAT: AZ ADÓ KISZÁMÍTÁSA"),
        QStringLiteral("8. V. ROVAT: ADÓELŐLEG"),
        QStringLiteral("9. VI. ROVAT: ADÓALAP-MEGOSZTÁS"),
        QStringLiteral("10. AZ „A”–„E” LAPOK KÖZÖS SZABÁLYAI"),
        QStringLiteral("11. AZ „A” LAP: VÁLLALKOZÓK"),
        QStringLiteral("12. A „B” LAP: HITELINTÉZETEK ÉS PÉNZÜGYI VÁLLALKOZÁSOK"),
        QStringLiteral("13. A „C” LAP: BIZTOSÍTÓK"),
        QStringLiteral("14. A „D” LAP: BEFEKTETÉSI VÁLLALKOZÁSOK"),
        QStringLiteral("15. AZ „E” LAP: KOCKÁZATI TŐKETÁRSASÁGOK ÉS TŐKEALAPOK"),
        QStringLiteral("16. AZ „F” LAP: AZ ADÓALAP MEGOSZTÁSA"),
        QStringLiteral("17. A „G” LAP: TÚLFIZETÉS ÉS ÁTVEZETÉS"),
        QStringLiteral("18. A „H” LAP: EGYSZERŰSÍTETT ADÓALAP"),
        QStringLiteral("19. HA VALAMI NEM SIKERÜL"),
        QStringLiteral("20. FIGYELEM! HATÁRIDŐK, BEFIZETÉS, BENYÚJTÁS"),
    };
    return headings;
}

} // namespace

// The filling guide as compiled in: the window shows every line of it, so
// its structure and its characters are checked here, not its sentences.
class TestGuide : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void headingsInOrder();
    void contentsListNamesEveryBlock();
    void hungarianTypography_data();
    void hungarianTypography();
    void quotesOpenAndCloseOnTheirLine();
    void quotedWindowTextsAreExact();
    void noBracketedNotes();
    void everyCharacterFitsTheCodePage();

private:
    QString m_text;
    QStringList m_lines;
};

void TestGuide::initTestCase()
{
    QFile guide(QStringLiteral(":/guide.txt"));
    QVERIFY2(guide.open(QIODevice::ReadOnly), "the guide resource is missing");
    m_text = QString::fromUtf8(guide.readAll());
    m_lines = m_text.split(u'\n');
}

void TestGuide::headingsInOrder()
{
    qsizetype from = 0;
    for (const QString& heading : blockHeadings()) {
        const qsizetype at = m_lines.indexOf(heading, from);
        QVERIFY2(at >= 0, qPrintable(QStringLiteral("missing or out of order: ") + heading));
        // Each block once: a second copy would mean a pasted-over section.
        QVERIFY2(m_lines.indexOf(heading, at + 1) < 0, qPrintable(QStringLiteral("repeated: ") + heading));
        from = at + 1;
    }
}

void TestGuide::contentsListNamesEveryBlock()
{
    // The list under "TARTALOM" runs to the first empty line; each entry is
    // its block's heading in ordinary case, so a renamed or added block
    // shows here when the list was not kept up.
    const qsizetype title = m_lines.indexOf(QStringLiteral("TARTALOM"));
    QVERIFY2(title >= 0, "no contents list");
    QStringList entries;
    for (qsizetype i = title + 1; i < m_lines.size() && !m_lines.at(i).isEmpty(); ++i)
        entries.append(m_lines.at(i).toUpper());
    QCOMPARE(entries, blockHeadings());
    QVERIFY2(title < m_lines.indexOf(blockHeadings().constFirst()), "the contents list stands after the first block");
}

void TestGuide::hungarianTypography_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("instead");

    QTest::newRow("ASCII double quote") << QStringLiteral("\"") << QStringLiteral("„…”");
    // A grouped number or an amount must not break across the window's rows.
    QTest::newRow("digit groups joined by a breaking space")
        << QStringLiteral("\\d \\d{3}(?!\\d)") << QStringLiteral("no-break space between the groups");
    QTest::newRow("amount and Ft joined by a breaking space")
        << QStringLiteral("\\d Ft\\b") << QStringLiteral("no-break space before Ft");
    QTest::newRow("hyphen-minus as a dash or a minus sign")
        << QStringLiteral("\\S - |(?<![\\w-])-\\d") << QStringLiteral("en dash");
    QTest::newRow("slash as a division sign") << QStringLiteral("\\d / \\d") << QStringLiteral("colon");
}

void TestGuide::hungarianTypography()
{
    QFETCH(QString, pattern);
    QFETCH(QString, instead);
    const QRegularExpression wrong(pattern);
    QVERIFY(wrong.isValid());
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        const QRegularExpressionMatch match = wrong.match(m_lines.at(i));
        QVERIFY2(!match.hasMatch(), qPrintable(QStringLiteral("line %1: \"%2\", use %3")
                                                   .arg(i + 1)
                                                   .arg(m_lines.at(i).mid(qMax(0, match.capturedStart() - 20), 50),
                                                        instead)));
    }
}

void TestGuide::quotesOpenAndCloseOnTheirLine()
{
    // „ opens, ” closes; a quote within a quote would take »…«, which the
    // guide does not need.
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        bool open = false;
        for (QChar c : m_lines.at(i)) {
            if (c == u'\u201E' || c == u'\u201D') {
                QVERIFY2(open == (c == u'\u201D'), qPrintable(QStringLiteral("line %1: %2").arg(i + 1).arg(m_lines.at(i))));
                open = !open;
            }
        }
        QVERIFY2(!open, qPrintable(QStringLiteral("line %1 leaves a quote open").arg(i + 1)));
    }
}

void TestGuide::noBracketedNotes()
{
    // A note to whoever edits the guide ("[Az önkormányzat adatai: ...]") has
    // words in brackets; a formula in brackets would have only numbers.
    static const QRegularExpression note(QStringLiteral("\\[[^\\]]*\\p{L}[^\\]]*\\]"));
    const QRegularExpressionMatch match = note.match(m_text);
    QVERIFY2(!match.hasMatch(), qPrintable(match.captured()));
    QVERIFY(!m_text.contains(QStringLiteral("TODO")));
}

void TestGuide::everyCharacterFitsTheCodePage()
{
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        QVERIFY2(Windows1250::canEncode(m_lines.at(i)),
                 qPrintable(QStringLiteral("line %1: %2").arg(i + 1).arg(m_lines.at(i))));
    }
}

namespace {

QString withoutSpaces(QString text)
{
    static const QRegularExpression spaces(QStringLiteral("\\s+"));
    return text.remove(spaces);
}

} // namespace

void TestGuide::quotedWindowTextsAreExact()
{
    // A quoted text that reads like a label, caption or choice of the window
    // is one: the user looks for it there, so it must be the window's text
    // to the letter (spacing aside). A label renamed in the catalogue alone
    // shows up here.
    const Catalogue& catalogue = Catalogue::standard();
    QStringList shown;
    for (const FieldInfo& f : catalogue.fields)
        shown << f.label << f.caption << f.items;
    for (const PanelInfo& p : catalogue.panels) {
        shown << p.caption;
        for (const LayoutRow& row : p.rows) {
            for (const LayoutCell& cell : row)
                shown << cell.text;
        }
    }
    for (const GroupBoxInfo& g : catalogue.groupBoxes) {
        shown << g.caption;
        for (const LayoutRow& row : g.rows) {
            for (const LayoutCell& cell : row)
                shown << cell.text;
        }
    }
    shown.removeAll(QString());
    static const QRegularExpression quoted(QStringLiteral("„([^”]*)”"));
    int exact = 0;
    for (auto it = quoted.globalMatch(m_text); it.hasNext();) {
        const QString quote = it.next().captured(1);
        const QString bare = withoutSpaces(quote);
        if (std::any_of(shown.cbegin(), shown.cend(), [&bare](const QString& t) { return withoutSpaces(t).contains(bare); })) {
            ++exact;
            continue;
        }
        const QSet<QString> quoteWords = DataFiles::words(quote);
        for (const QString& text : std::as_const(shown)) {
            const qreal likeness = DataFiles::likeness(quoteWords, DataFiles::words(text));
            QVERIFY2(likeness < 0.5, qPrintable(QStringLiteral("„%1” is not the window's „%2”").arg(quote, text)));
        }
    }
    QVERIFY(exact > 30);
}

QTEST_GUILESS_MAIN(TestGuide)
#include "TestGuide.moc"
