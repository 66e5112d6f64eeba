/*
 * Checks the compiled-in guide text and its anchor table without showing any window. initTestCase
 * loads the guide resource once into m_text and m_lines, and every other slot reads those two:
 * some scan each line against patterns, some walk the headings from blockHeadings in order, and
 * the anchor slots resolve block and line pairs through GuideText::lineOf. anchorFaultsAreNamed
 * edits the anchor JSON one substring at a time and parses it with GuideAnchors::fromJson against
 * the standard catalogue, expecting a named error and an empty result. Failure messages count
 * lines from 1.
 */
#include "DataFiles.h"
#include "base/Windows1250.h"
#include "guide/GuideAnchors.h"
#include "guide/GuideText.h"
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
    // A function-local static, built on the first call and shared by headingsInOrder and
    // contentsListNamesEveryBlock. Its order is the order both slots require, and each string must
    // equal a whole line of the guide.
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
    // Runs once before the other slots, so every slot below sees the guide already read and split.
    void initTestCase();
    void headingsInOrder();
    void contentsListNamesEveryBlock();
    void hungarianTypography_data();
    void hungarianTypography();
    void quotesOpenAndCloseOnTheirLine();
    void quotedWindowTextsAreExact();
    void noBracketedNotes();
    void everyCharacterFitsTheCodePage();
    void anchorsStandInTheirBlock_data();
    void anchorsStandInTheirBlock();
    void everyAnchorTheWindowUsesIsInTheGuide();
    void anchorFaultsAreNamed_data();
    void anchorFaultsAreNamed();

private:
    // The whole guide as one string, for matches that may run across lines.
    QString m_text;
    // The guide split at each '\n'. Indices are the zero-based line numbers the anchor code works
    // with; messages add 1.
    QStringList m_lines;
};

void TestGuide::initTestCase()
{
    QFile guide(QStringLiteral(":/guide.txt"));
    // Without the resource no later slot would have anything to check, so the run stops here with
    // a named cause.
    QVERIFY2(guide.open(QIODevice::ReadOnly), "the guide resource is missing");
    m_text = QString::fromUtf8(guide.readAll());
    // Only '\n' splits lines, so a '\r' left at a line's end would stop the whole-line heading
    // lookups from matching. A final newline adds one empty last line.
    m_lines = m_text.split(u'\n');
}

void TestGuide::headingsInOrder()
{
    // Each search starts just past the previous heading. If block 2 stood above block 1, heading 1
    // would be found first, the search for heading 2 would start below it and fail with "missing
    // or out of order".
    qsizetype from = 0;
    for (const QString& heading : blockHeadings()) {
        // indexOf compares whole lines, so a heading with extra text or in other case is not
        // found.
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
    // The list ends at the first empty line or at the end of the text. Entries are upper-cased, so
    // an entry "1. Teendők röviden" would equal heading "1. TEENDŐK RÖVIDEN". Count and order must
    // match exactly.
    for (qsizetype i = title + 1; i < m_lines.size() && !m_lines.at(i).isEmpty(); ++i)
        entries.append(m_lines.at(i).toUpper());
    QCOMPARE(entries, blockHeadings());
    // A search from the start finds the real heading and not its contents entry, because the entry
    // is not in capitals; the list must stand above it.
    QVERIFY2(title < m_lines.indexOf(blockHeadings().constFirst()), "the contents list stands after the first block");
}

void TestGuide::hungarianTypography_data()
{
    // Each row is a pattern that must match no line, with the advice printed when one does. The
    // digit-group pattern flags "12 500" but passes "1 2011", since the lookahead rejects a fourth
    // digit. The percent pattern also covers U+00A0, so "80 %" fails with either space.
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("instead");

    QTest::newRow("ASCII double quote") << QStringLiteral("\"") << QStringLiteral("„…”");
    // A grouped number or an amount must not break across the window's rows.
    QTest::newRow("digit groups joined by a breaking space")
        << QStringLiteral("\\d \\d{3}(?!\\d)") << QStringLiteral("no-break space between the groups");
    QTest::newRow("amount and Ft joined by a breaking space")
        << QStringLiteral("\\d Ft\\b") << QStringLiteral("no-break space before Ft");
    // The first alternative catches a spaced hyphen after a word, as in "a - b". The second
    // catches a hyphen before a digit that follows neither a word character nor another hyphen, as
    // in " -5", so "2011-12" passes.
    QTest::newRow("hyphen-minus as a dash or a minus sign")
        << QStringLiteral("\\S - |(?<![\\w-])-\\d") << QStringLiteral("en dash");
    QTest::newRow("slash as a division sign") << QStringLiteral("\\d / \\d") << QStringLiteral("colon");
    // The rest of the lists open with an en dash.
    QTest::newRow("hyphen-minus as a list bullet") << QStringLiteral("^\\s*-\\s") << QStringLiteral("\"– \"");
    // The percent sign joins its number, as in "2%-a" and the window's
    // "80%-a".
    QTest::newRow("space before a percent sign")
        << QStringLiteral("\\d[\\s\\x{00A0}]%") << QStringLiteral("the number and % joined");
}

void TestGuide::hungarianTypography()
{
    QFETCH(QString, pattern);
    QFETCH(QString, instead);
    // A fresh expression per row; isValid catches a mistyped row that would otherwise match
    // nothing and pass.
    const QRegularExpression wrong(pattern);
    QVERIFY(wrong.isValid());
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        // One match in a line fails the row. The message quotes up to 50 characters, starting 20
        // before the match and clamped at the line's start.
        const QRegularExpressionMatch match = wrong.match(m_lines.at(i));
        QVERIFY2(!match.hasMatch(),
                 qPrintable(QStringLiteral("line %1: \"%2\", use %3")
                                .arg(i + 1)
                                .arg(m_lines.at(i).mid(qMax(0, match.capturedStart() - 20), 50), instead)));
    }
}

void TestGuide::quotesOpenAndCloseOnTheirLine()
{
    // „ opens, ” closes; a quote within a quote would take »…«, which the
    // guide does not need.
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        // The state resets on each line, so every quote must open and close on the line where it
        // starts.
        bool open = false;
        for (QChar c : m_lines.at(i)) {
            if (c == u'\u201E' || c == u'\u201D') {
                // A closer is accepted only while a quote is open and an opener only while none
                // is, so "„a „b” c”" fails at the second „.
                QVERIFY2(open == (c == u'\u201D'),
                         qPrintable(QStringLiteral("line %1: %2").arg(i + 1).arg(m_lines.at(i))));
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
    // Only the first note is reported. [^\]] keeps each match inside one bracket pair, and \p{L}
    // takes accented letters too, so "[12]" passes while any bracket holding a letter fails.
    const QRegularExpressionMatch match = note.match(m_text);
    QVERIFY2(!match.hasMatch(), qPrintable(match.captured()));
    // Case-sensitive: only the capitalised marker fails.
    QVERIFY(!m_text.contains(QStringLiteral("TODO")));
}

void TestGuide::everyCharacterFitsTheCodePage()
{
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        // Each line is checked on its own, so the message can name it.
        QVERIFY2(Windows1250::canEncode(m_lines.at(i)),
                 qPrintable(QStringLiteral("line %1: %2").arg(i + 1).arg(m_lines.at(i))));
    }
}

namespace {

// Takes its argument by value, so the caller's string is left as it was; the static expression is
// compiled once for all calls.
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
    // Every text the window shows: field labels, captions and items, and the captions and cell
    // texts of panels and group boxes.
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
    // Fields and cells without a text leave empty strings; they are dropped so they take no part
    // in the comparisons below.
    shown.removeAll(QString());
    // [^”]* stops at the first closing quote, so each capture is one quotation.
    static const QRegularExpression quoted(QStringLiteral("„([^”]*)”"));
    int exact = 0;
    for (auto it = quoted.globalMatch(m_text); it.hasNext();) {
        const QString quote = it.next().captured(1);
        const QString bare = withoutSpaces(quote);
        // Containment, not equality: a quote may cite part of a longer text. Spacing is ignored on
        // both sides, so a label broken over two rows still counts.
        if (std::any_of(shown.cbegin(), shown.cend(),
                        [&bare](const QString& t) { return withoutSpaces(t).contains(bare); })) {
            ++exact;
            continue;
        }
        // A quote that no text contains must not be close to any either: a likeness of 0.5 or more
        // with some window text marks a misquoted label, and the message names both.
        const QSet<QString> quoteWords = DataFiles::words(quote);
        for (const QString& text : std::as_const(shown)) {
            const qreal likeness = DataFiles::likeness(quoteWords, DataFiles::words(text));
            QVERIFY2(likeness < 0.5, qPrintable(QStringLiteral("„%1” is not the window's „%2”").arg(quote, text)));
        }
    }
    // Without this floor an empty or shrunken collection above would let every quote through the
    // likeness loop, proving nothing.
    QVERIFY(exact > 30);
}

void TestGuide::anchorsStandInTheirBlock_data()
{
    // Each row gives a block name and a line prefix for lineOf, and how the line it must land on
    // opens.
    QTest::addColumn<QString>("block");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("found"); // the line's text as it opens; empty for none

    QTest::newRow("top") << ""
                         << ""
                         << "KITÖLTÉSI ÚTMUTATÓ";
    // Block names leave out the heading's number; an empty line selects the heading itself.
    QTest::newRow("a block is its heading") << "I. ROVAT: ADÓALANY"
                                            << ""
                                            << "4. I. ROVAT: ADÓALANY";
    QTest::newRow("a line in its block") << "I. ROVAT: ADÓALANY"
                                         << "Adószáma:"
                                         << "Adószáma: az adóalany";
    // Line 1's note, not line 12's nor line 1 of an example.
    QTest::newRow("line 1 is not line 12") << "IV. ROVAT: AZ ADÓ KISZÁMÍTÁSA"
                                           << "1. sor"
                                           << "1. sor: a Htv.";
    // The line found is the first one in the block that opens with the prefix.
    QTest::newRow("the first of its kind in the block") << "AZ „F” LAP: AZ ADÓALAP MEGOSZTÁSA"
                                                        << "– 7. sor:"
                                                        << "– 7. sor: elosztói";
    // Sheet "B" has a line 8, sheet "A" none: a block ends at the next one.
    QTest::newRow("a line of the next block") << "AZ „A” LAP: VÁLLALKOZÓK"
                                              << "8. sor"
                                              << "";
    // The search does not reach back before the named block: "Adószáma:" lies in block I, so from
    // block V nothing is found.
    QTest::newRow("a line of an earlier block") << "V. ROVAT: ADÓELŐLEG"
                                                << "Adószáma:"
                                                << "";
    QTest::newRow("the last block runs to the end") << "FIGYELEM! HATÁRIDŐK, BEFIZETÉS, BENYÚJTÁS"
                                                    << "A kitöltéssel kapcsolatban"
                                                    << "A kitöltéssel kapcsolatban";
    // A block name must match a whole heading: the prefix "IV. ROVAT" finds nothing, and the next
    // row shows the heading's number is not part of the name.
    QTest::newRow("no such block") << "IV. ROVAT"
                                   << ""
                                   << "";
    QTest::newRow("a heading with its number") << "4. I. ROVAT: ADÓALANY"
                                               << ""
                                               << "";
}

void TestGuide::anchorsStandInTheirBlock()
{
    QFETCH(QString, block);
    QFETCH(QString, line);
    QFETCH(QString, found);
    // The braced pair builds the anchor from block and line.
    const int at = GuideText::lineOf(m_lines, {block, line});
    // An empty expectation means lineOf must report -1, not just some other line.
    if (found.isEmpty()) {
        QCOMPARE(at, -1);
        return;
    }
    QVERIFY(at >= 0);
    QVERIFY2(m_lines.at(at).startsWith(found), qPrintable(m_lines.at(at)));
}

void TestGuide::everyAnchorTheWindowUsesIsInTheGuide()
{
    // F1 asks for the anchor of the field in use, else of its section, else
    // of the sheet in view: each must be a line of the guide.
    const Catalogue& catalogue = Catalogue::standard();
    const GuideAnchors& anchors = GuideAnchors::standard();
    // The message names the sheet, section or field. lineOf must give more than 0, so an anchor
    // landing on the guide's first line counts as not found.
    auto check = [this](const GuideAnchor& anchor, const QString& of) {
        QVERIFY2(!anchor.isNull(), qPrintable(of + QStringLiteral(" has no anchor")));
        QVERIFY2(GuideText::lineOf(m_lines, anchor) > 0,
                 qPrintable(QStringLiteral("%1: %2 / %3").arg(of, anchor.block, anchor.line)));
    };
    // Sheets, sections and fields in turn, the three levels F1 falls through.
    for (int sheet = 0; sheet < catalogue.sheets.size(); ++sheet)
        check(anchors.forSheet(sheet), catalogue.sheets.at(sheet).key);
    for (const PanelInfo& panel : catalogue.panels)
        check(anchors.forSection(panel.name), panel.name);
    for (int f = 0; f < catalogue.fields.size(); ++f) {
        const FieldInfo& info = catalogue.fields.at(f);
        // A field outside every container must have a null anchor, not one pointing somewhere.
        if (info.container.isEmpty()) {
            QVERIFY(anchors.forField(f).isNull());
            continue;
        }
        check(anchors.forField(f), info.name);
        // A line with a note of its own in its section's block opens there.
        const GuideAnchor section = anchors.forSection(catalogue.panelOf(info.container));
        // Only fields with a line number whose section is anchored to block IV are checked
        // further: a field with line "19" must land on a line opening "19. sor:".
        if (info.line.isEmpty() || section.block != QStringLiteral("IV. ROVAT: AZ ADÓ KISZÁMÍTÁSA"))
            continue;
        QVERIFY2(m_lines.at(GuideText::lineOf(m_lines, anchors.forField(f)))
                     .startsWith(info.line + QStringLiteral(". sor:")),
                 qPrintable(info.name));
    }
}

void TestGuide::anchorFaultsAreNamed_data()
{
    // Each row replaces the first occurrence of from with to in the compiled JSON and gives the
    // start of the error the parser must report.
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("problem");

    // An empty from leaves the JSON as compiled, which must parse without error.
    QTest::newRow("as compiled") << ""
                                 << ""
                                 << "";
    // Dropping the opening brace breaks the syntax; only the file-name prefix is fixed, the rest
    // comes from the JSON parser.
    QTest::newRow("does not parse") << R"("sheets": {)"
                                    << R"("sheets": )"
                                    << "guide-anchors.json: ";
    QTest::newRow("unknown key at the top") << R"("fields": {)"
                                            << R"("field": {}, "fields": {)"
                                            << R"(guide-anchors.json: unknown key "field" (value {}))";
    QTest::newRow("unknown key of an anchor")
        << R"({"line": "Adószáma:"})"
        << R"({"lines": "Adószáma:"})"
        << R"(guide-anchors.json: fields: "taxNumber": unknown key "lines" (value "Adószáma:"))";
    QTest::newRow("lineNote on a field")
        << R"({"line": "Adószáma:"})"
        << R"({"lineNote": "%1. sor"})"
        << R"(guide-anchors.json: fields: "taxNumber": unknown key "lineNote" (value "%1. sor"))";
    QTest::newRow("unknown sheet")
        << R"("main": )"
        << R"("I": )"
        << R"(guide-anchors.json: sheets: "I" is not a sheet of the catalogue (value {"block":"TEENDŐK RÖVIDEN"}))";
    // Here to is empty, so the "H" entry with its leading comma is cut out, and the error must
    // name the missing sheet.
    QTest::newRow("sheet left out") << R"(,
    "H": {"block": "A „H” LAP: EGYSZERŰSÍTETT ADÓALAP"})"
                                    << ""
                                    << R"(guide-anchors.json: sheets: no anchor for sheet "H")";
    QTest::newRow("unknown section") << R"("Panel8": )"
                                     << R"("Panel88": )"
                                     << R"(guide-anchors.json: sections: "Panel88" is not a section of the catalogue)";
    QTest::newRow("unknown field")
        << R"("H.III:2": )"
        << R"("H.III:3": )"
        << R"(guide-anchors.json: fields: "H.III:3" is not a field of the catalogue (value {"line":"III. rész"}))";
    QTest::newRow("anchor not an object") << R"("taxNumber": {"line": "Adószáma:"})"
                                          << R"("taxNumber": "Adószáma:")"
                                          << R"(guide-anchors.json: fields: "taxNumber": not an anchor)";
    QTest::newRow("block the guide lacks")
        << R"("Panel6": {"block": "V. ROVAT: ADÓELŐLEG"})"
        << R"("Panel6": {"block": "V. ROVAT: ELŐLEG"})"
        << R"(guide-anchors.json: sections: "Panel6": guide.txt has no block "V. ROVAT: ELŐLEG")";
    QTest::newRow("line the block lacks")
        << R"({"line": "Adószáma:"})"
        << R"({"line": "Adószám!"})"
        << R"(guide-anchors.json: fields: "taxNumber": guide.txt has no line opening with "Adószám!" in block "I. ROVAT: ADÓALANY")";
    QTest::newRow("line note without the number")
        << R"("lineNote": "%1. sor:")"
        << R"("lineNote": "sor:")"
        << R"(guide-anchors.json: sections: "Panel51": "lineNote" has no %1 for the line's number (value "sor:"))";
    QTest::newRow("line note one line lacks")
        << R"("lineNote": "– %1. sor:")"
        << R"("lineNote": "%1. sor:")"
        << R"(guide-anchors.json: sections: "Panel13": "lineNote" for line 1 (PBNumEdit63): guide.txt has no line opening with "1. sor:")";
}

void TestGuide::anchorFaultsAreNamed()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, problem);

    // Read afresh for each row, so one row's edit never reaches the next.
    QString json = QString::fromUtf8(DataFiles::resource(QStringLiteral(":/guide-anchors.json")));
    if (!from.isEmpty()) {
        // A from that no longer occurs would leave the row testing the unedited file, so its
        // presence is required first.
        QVERIFY2(json.contains(from), qPrintable(from));
        // Replaced by position, so only the first occurrence changes.
        json.replace(json.indexOf(from), from.size(), to);
    }
    QString error;
    // The error comes back through the pointer; the guide's lines let fromJson check that each
    // block and line exists.
    const GuideAnchors anchors = GuideAnchors::fromJson(json.toUtf8(), Catalogue::standard(), m_lines, &error);
    if (problem.isEmpty()) {
        QCOMPARE(error, QString());
        // An anchor for sheet 0 shows the table was really loaded.
        QVERIFY(!anchors.forSheet(0).isNull());
        return;
    }
    // startsWith, because a message may go on past the part the row names.
    QVERIFY2(error.startsWith(problem), qPrintable(error));
    // Nothing half read.
    QVERIFY(anchors.forSheet(0).isNull());
    // The taxNumber anchor, present in the valid table, must be absent too.
    QVERIFY(anchors.forField(Catalogue::standard().require(u"taxNumber")).isNull());
}

// QTEST_GUILESS_MAIN runs the slots under a QCoreApplication; none of them shows a widget.
QTEST_GUILESS_MAIN(TestGuide)
#include "TestGuide.moc"
