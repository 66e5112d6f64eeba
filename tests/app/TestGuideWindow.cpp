/*
 * Drives the real form and guide windows with simulated keys and clicks, then checks where the
 * guide ends up. Each slot gets a fresh pair through StartedWindow, started in init and ended in
 * cleanup, and reaches both windows through the two reference members. The guide's text view is
 * read back one entry per text block, so indices agree with topLine and block numbers, and helpers
 * such as blockOf find a line's block from the text alone. F1 on a focused field, the menu, the
 * contents list and the search each move the view's top line and cursor, which are compared with
 * lines worked out independently.
 */
#include "StartedWindow.h"
#include "TestLocales.h"
#include "app/AppDialogs.h"
#include "app/ChoiceField.h"
#include "app/GuideWindow.h"
#include "app/Program.h"
#include "guide/GuideText.h"
#include "model/Catalogue.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>

#include <memory>

namespace {

// One entry per QTextBlock, so an index here is the number that topLine and findBlockByNumber use.
QStringList linesOf(const QPlainTextEdit* view)
{
    QStringList lines;
    for (QTextBlock b = view->document()->begin(); b.isValid(); b = b.next())
        lines.append(b.text());
    return lines;
}

// The heading of the block a line stands in, found the way a reader finds
// it: the nearest line above that is a numbered heading in capitals.
QString blockOf(const QStringList& lines, int line)
{
    // A heading is a number, a dot, a space, then no Hungarian lower-case letter to the line's
    // end; "19. sor: ..." fails on its lower-case letters.
    static const QRegularExpression heading(QStringLiteral("^\\d+\\. [^a-záéíóöőúüű]+$"));
    // Starts at the line itself, so a heading line belongs to its own block.
    for (int l = line; l >= 0; --l) {
        // section from field 1 to the end drops the number: "4. I. ROVAT: ADÓALANY" gives "I.
        // ROVAT: ADÓALANY", the form the test data use.
        if (heading.match(lines.at(l)).hasMatch())
            return lines.at(l).section(u' ', 1);
    }
    // Empty for a line above every heading.
    return QString();
}

// Whether a line can come no higher in the view: the text ends below it.
bool atTheEnd(const QPlainTextEdit* view)
{
    // At the maximum the view cannot scroll further, so a line in the text's last screen cannot
    // reach the top.
    return view->verticalScrollBar()->value() == view->verticalScrollBar()->maximum();
}

bool lineIsInView(const QPlainTextEdit* view, int line)
{
    // The cursor at the block's start; the centre of its rectangle must fall inside the viewport.
    const QTextCursor c(view->document()->findBlockByNumber(line));
    return view->viewport()->rect().contains(view->cursorRect(c).center());
}

// What takes the keyboard for a field: a choice group's first button.
QWidget* focusTargetOf(QWidget* field)
{
    // qobject_cast gives null for any other widget, which then takes focus itself.
    if (auto* choice = qobject_cast<ChoiceField*>(field))
        return choice->buttons().constFirst();
    return field;
}

// Types a text as keys, letters outside ASCII included.
void type(QWidget* widget, const QString& text)
{
    // Each QChar goes as the event's text with Key_unknown, so letters such as ő reach the widget
    // through the text, not a key code.
    for (QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Every case-insensitive occurrence of a term, by position in the text.
QList<int> occurrences(const QStringList& lines, const QString& term)
{
    // Joined with '\n' so an offset here equals a position in the view's document, where each
    // block boundary takes one position: with lines "ab" and "c", "c" stands at 3.
    const QString text = lines.join(u'\n');
    QList<int> at;
    // The search resumes after the end of each match, so overlapping occurrences count once.
    for (qsizetype i = text.indexOf(term, 0, Qt::CaseInsensitive); i >= 0;
         i = text.indexOf(term, i + term.size(), Qt::CaseInsensitive))
        at.append(int(i));
    return at;
}

} // namespace

// The filling guide as the user reaches it from the form: F1 where the
// focus is, the menu, its contents list and its search.
class TestGuideWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void f1OpensTheGuideWhereItExplainsTheFocus_data();
    void f1OpensTheGuideWhereItExplainsTheFocus();
    void menuOpensTheTopAndTheGuideKeepsItsPlace();
    void contentsEntriesLeadToTheirBlocks_data();
    void contentsEntriesLeadToTheirBlocks();
    void searchGoesToTheNextAndThePreviousMatch_data();
    void searchGoesToTheNextAndThePreviousMatch();
    void escapeEndsTheSearchThenClosesTheGuide();

private:
    void openFromMenu();

    // Started by init and ended by cleanup around every slot.
    StartedWindow m_started;
    // References to StartedWindow's own pointers, so they see each new window after start()
    // without being reseated.
    std::unique_ptr<FormWindow>& m_form = m_started.form;
    std::unique_ptr<GuideWindow>& m_guide = m_started.guide;
};

void TestGuideWindow::initTestCase()
{
    Program::setUpApplication();
}

void TestGuideWindow::init()
{
    m_started.start();
}

void TestGuideWindow::cleanup()
{
    m_started.end();
}

void TestGuideWindow::openFromMenu()
{
    // The action is found by its object name; the wait allows for the guide appearing only after
    // events are processed.
    m_form->window.menuAction(QStringLiteral("Kitltsitmutat1"))->trigger();
    QTRY_VERIFY(m_guide->isVisible());
}

void TestGuideWindow::f1OpensTheGuideWhereItExplainsTheFocus_data()
{
    QTest::addColumn<QString>("field"); // a role or line; empty for the sheet tabs
    QTest::addColumn<int>("sheet");     // the sheet in view with the tabs
    QTest::addColumn<bool>("simplified");
    QTest::addColumn<QString>("block");
    QTest::addColumn<QString>("line"); // how the line opens; empty for the heading

    const QString one = QStringLiteral("I. ROVAT: ADÓALANY");
    const QString two = QStringLiteral("II. ROVAT: A BEVALLÁS JELLEGE ÉS IDŐSZAKA");
    const QString four = QStringLiteral("IV. ROVAT: AZ ADÓ KISZÁMÍTÁSA");
    const QString five = QStringLiteral("V. ROVAT: ADÓELŐLEG");
    const QString g = QStringLiteral("A „G” LAP: TÚLFIZETÉS ÉS ÁTVEZETÉS");
    const QString h = QStringLiteral("A „H” LAP: EGYSZERŰSÍTETT ADÓALAP");
    // The corner field's anchor is the first block's heading.
    QTest::newRow("corner field") << "focusHolder" << 0 << false << "TEENDŐK RÖVIDEN"
                                  << "";
    QTest::newRow("I check box") << "privatePerson" << 0 << false << one << "„Az adóalany magánszemély?”";
    QTest::newRow("I tax number") << "taxNumber" << 0 << false << one << "Adószáma:";
    QTest::newRow("I e-mail") << "email" << 0 << false << one << "„A bevallás kitöltőjének neve”";
    QTest::newRow("II kind") << "kindOfReturn" << 0 << false << two << "A bevallás jellege";
    QTest::newRow("II period, a date") << "periodTo" << 0 << false << two << "A bevallási időszak";
    QTest::newRow("III") << "simplifiedBaseChoice" << 0 << false << "III. ROVAT: AZ EGYSZERŰSÍTETT ADÓALAP VÁLASZTÁSA"
                         << "A 2011. adóévre:";
    // Keys such as "main:19" and "A:2" name catalogue fields whose guide line carries the same
    // number.
    QTest::newRow("IV line 2") << "main:2" << 0 << false << four << "2. sor:";
    QTest::newRow("IV line 19") << "main:19" << 0 << false << four << "19. sor:";
    QTest::newRow("IV line 22") << "main:22" << 0 << false << four << "22. sor:";
    QTest::newRow("V date, the section") << "firstInstalmentDue" << 0 << false << five << "";
    QTest::newRow("V second instalment") << "secondInstalment" << 0 << false << five << "Második előlegrészlet:";
    QTest::newRow("VI") << "apportionment" << 0 << false << "VI. ROVAT: ADÓALAP-MEGOSZTÁS"
                        << "Az alkalmazott adóalap-megosztási módszer";
    QTest::newRow("A line 2") << "A:2" << 1 << false << "AZ „A” LAP: VÁLLALKOZÓK"
                              << "2. sor:";
    QTest::newRow("B line 8") << "B:8" << 2 << false << "A „B” LAP: HITELINTÉZETEK ÉS PÉNZÜGYI VÁLLALKOZÁSOK"
                              << "8. sor:";
    QTest::newRow("C line 3") << "C:3" << 3 << false << "A „C” LAP: BIZTOSÍTÓK"
                              << "3. sor:";
    QTest::newRow("D line 4") << "D:4" << 4 << false << "A „D” LAP: BEFEKTETÉSI VÁLLALKOZÁSOK"
                              << "4. sor:";
    QTest::newRow("E line 6") << "E:6" << 5 << false << "AZ „E” LAP: KOCKÁZATI TŐKETÁRSASÁGOK ÉS TŐKEALAPOK"
                              << "6. sor:";
    QTest::newRow("F line 5") << "F:5" << 6 << false << "AZ „F” LAP: AZ ADÓALAP MEGOSZTÁSA"
                              << "– 5. sor:";
    QTest::newRow("G statement") << "overpaymentStatement" << 7 << false << g << "";
    QTest::newRow("G debts") << "debts" << 7 << false << g << "Átvezetés kérésekor";
    // Rows on sheet "H" set simplified, since that sheet takes its tab, index 8, only after the
    // choice made in the test.
    QTest::newRow("H tax number") << "sheetHTaxNumber" << 8 << true << h << "A lap tetején";
    QTest::newRow("H part II") << "H.II:1" << 8 << true << h << "II. rész";
    // An empty field gives focus to the tab bar, and the guide must open at the sheet's block
    // heading.
    QTest::newRow("sheet tabs on D") << "" << 4 << false << "A „D” LAP: BEFEKTETÉSI VÁLLALKOZÁSOK"
                                     << "";
    QTest::newRow("sheet tabs on H") << "" << 8 << true << h << "";
}

void TestGuideWindow::f1OpensTheGuideWhereItExplainsTheFocus()
{
    QFETCH(QString, field);
    QFETCH(int, sheet);
    QFETCH(bool, simplified);
    QFETCH(QString, block);
    QFETCH(QString, line);

    FormWindow& r = *m_form;
    MainWindow& w = r.window;
    if (simplified)
        r.model.setItemIndex(u"LMDRadioGroup5", 1); // switches sheet "H" on
    w.sheets()->setCurrentIndex(sheet);
    // Lets the tab switch take effect before a widget on the sheet is focused.
    QCoreApplication::processEvents();
    QWidget* target = w.sheets()->tabBar();
    if (!field.isEmpty())
        target = focusTargetOf(w.widgetOf(r.model.catalogue().require(field)));
    // A disabled widget cannot take focus, and the wait below would time out without saying why.
    QVERIFY(target->isEnabled());
    target->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(target->hasFocus());

    // F1 goes to whichever widget really holds focus, for a choice group its button.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
    QTRY_VERIFY(m_guide->isVisible());
    const QPlainTextEdit* view = m_guide->textView();
    const QStringList lines = linesOf(view);
    const int top = m_guide->topLine();
    QCOMPARE(blockOf(lines, top), block);
    // An empty expected line means the top must be the block's heading itself.
    if (line.isEmpty())
        QVERIFY2(GuideText::blockName(lines.at(top)) == block, qPrintable(lines.at(top)));
    else
        QVERIFY2(lines.at(top).startsWith(line), qPrintable(lines.at(top)));
    // Reading on with the keyboard starts there too.
    QCOMPARE(view->textCursor().blockNumber(), top);
}

void TestGuideWindow::menuOpensTheTopAndTheGuideKeepsItsPlace()
{
    FormWindow& r = *m_form;
    MainWindow& w = r.window;
    QWidget* line19 = w.widgetOf(r.model.catalogue().require(u"main:19"));
    line19->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(line19->hasFocus());
    QTest::keyClick(line19, Qt::Key_F1);
    QTRY_VERIFY(m_guide->isVisible());
    QVERIFY(m_guide->topLine() > 0);
    // Placed by the user, closed, opened again.
    const QRect placed(m_guide->geometry().topLeft() + QPoint(37, 23), QSize(620, 430));
    m_guide->setGeometry(placed);
    // Waits, since the window system may apply the geometry later.
    QTRY_COMPARE(m_guide->geometry(), placed);
    // The guide must be active for Escape sent to its text view to close it.
    QTRY_VERIFY(m_guide->isActiveWindow());
    QTest::keyClick(m_guide->textView(), Qt::Key_Escape);
    QTRY_VERIFY(!m_guide->isVisible());
    openFromMenu();
    // The menu opens at the top wherever F1 left the guide, while the placed geometry survives
    // closing.
    QCOMPARE(m_guide->topLine(), 0);
    QCOMPARE(m_guide->geometry(), placed);
    // F1 on a guide already open takes it to the field's block, where it is.
    w.activateWindow();
    QTRY_VERIFY(w.isActiveWindow());
    line19->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(line19->hasFocus());
    QTest::keyClick(line19, Qt::Key_F1);
    // F1 with the guide already open scrolls it to the field's line without moving or resizing it.
    QTRY_VERIFY(m_guide->topLine() > 0);
    QVERIFY(linesOf(m_guide->textView()).at(m_guide->topLine()).startsWith(QStringLiteral("19. sor:")));
    QCOMPARE(m_guide->geometry(), placed);
}

void TestGuideWindow::contentsEntriesLeadToTheirBlocks_data()
{
    QTest::addColumn<int>("entry");   // the line clicked or entered
    QTest::addColumn<int>("heading"); // where it leads; -1 for nowhere
    QTest::addColumn<bool>("click");  // else Enter

    // Built from GuideText's own parse of the standard lines, with a click row and an Enter row
    // per entry.
    const QStringList& lines = GuideText::standardLines();
    const QList<GuideText::Entry> entries = GuideText::contents(lines);
    // One entry for each of the 20 block headings.
    QVERIFY(entries.size() == 20);
    for (const GuideText::Entry& e : entries) {
        // Every entry stands above the heading it leads to, as the contents precede the blocks.
        QVERIFY(e.heading > e.line);
        QTest::addRow("click %s", qPrintable(lines.at(e.line))) << e.line << e.heading << true;
        QTest::addRow("Enter %s", qPrintable(lines.at(e.line))) << e.line << e.heading << false;
    }
    const int title = int(lines.indexOf(QStringLiteral("TARTALOM")));
    // The contents' title is no entry: clicking it must move nothing.
    QTest::newRow("click on the contents' title") << title << -1 << true;
    // Two lines below the first heading lies ordinary text, where Enter must act as an edit.
    QTest::newRow("Enter in a line of text")
        << int(lines.indexOf(QStringLiteral("1. TEENDŐK RÖVIDEN"))) + 2 << -1 << false;
}

void TestGuideWindow::contentsEntriesLeadToTheirBlocks()
{
    QFETCH(int, entry);
    QFETCH(int, heading);
    QFETCH(bool, click);

    openFromMenu();
    QPlainTextEdit* view = m_guide->textView();
    const QString before = view->toPlainText();
    QTextCursor at(view->document()->findBlockByNumber(entry));
    // Three characters in, so the cursor and the click point lie within the entry's text rather
    // than at its first position.
    at.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, 3);
    view->setTextCursor(at);
    // In the middle of the view: a line that Enter adds at its foot would
    // scroll it, by as many lines as the faces of the system make it hold.
    view->centerCursor();
    // The baseline for the rows that lead nowhere.
    const int topBefore = m_guide->topLine();
    if (click) {
        // Clicked at the cursor's own rectangle, so the click lands on the entry line.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, view->cursorRect(at).center());
    } else {
        view->setFocus();
        QTest::keyClick(view, Qt::Key_Return);
    }
    if (heading < 0) {
        QCOMPARE(m_guide->topLine(), topBefore);
        // Enter in the text is an edit, as in any text the user may mark up.
        QCOMPARE(view->toPlainText() != before, !click);
        return;
    }
    // A followed entry leaves the text as it was: Enter on an entry navigates instead of breaking
    // the line.
    QCOMPARE(view->toPlainText(), before);
    QVERIFY(lineIsInView(view, heading));
    // A heading in the text's last screen cannot reach the top, so being in view suffices there.
    if (!atTheEnd(view))
        QCOMPARE(m_guide->topLine(), heading);
    QCOMPARE(view->textCursor().blockNumber(), heading);
}

void TestGuideWindow::searchGoesToTheNextAndThePreviousMatch_data()
{
    QTest::addColumn<int>("key");         // to the next match; with Shift to the previous
    QTest::addColumn<bool>("fromTheBar"); // else from the text
    QTest::addColumn<QString>("term");

    // The search ignores case: "előleg" finds "ELŐLEG" too.
    QTest::newRow("Enter in the bar") << int(Qt::Key_Return) << true << "előleg";
    QTest::newRow("F3 in the bar") << int(Qt::Key_F3) << true << "Előleg";
    QTest::newRow("F3 in the text") << int(Qt::Key_F3) << false << "ELŐLEG";
    // Keypad Enter is a key code of its own beside Return; the term with a space checks a match
    // across words.
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << true << "Nincs mentés!";
}

void TestGuideWindow::searchGoesToTheNextAndThePreviousMatch()
{
    QFETCH(int, key);
    QFETCH(bool, fromTheBar);
    QFETCH(QString, term);

    openFromMenu();
    QPlainTextEdit* view = m_guide->textView();
    const QString text = view->toPlainText();
    const QList<int> expected = occurrences(linesOf(view), term);
    // At least two occurrences, so Next and Previous land on different ones and going round the
    // ends shows.
    QVERIFY(expected.size() >= 2);
    view->setFocus();
    QTRY_VERIFY(view->hasFocus());
    // Ctrl+F in the text must move focus to the find field; typing there starts the search.
    QTest::keyClick(view, Qt::Key_F, Qt::ControlModifier);
    QTRY_VERIFY(m_guide->findField()->hasFocus());
    type(m_guide->findField(), term);

    enum Step { Type, Next, Previous };
    auto press = [&](Step step) {
        // static_cast gives both branches of the conditional the type QWidget*.
        QWidget* target = fromTheBar ? static_cast<QWidget*>(m_guide->findField()) : view;
        // For keys from the text, the view is focused before each press so the key reaches it
        // rather than the find field.
        if (!fromTheBar) {
            view->setFocus();
            QTRY_VERIFY(view->hasFocus());
        }
        QTest::keyClick(target, Qt::Key(key), step == Previous ? Qt::ShiftModifier : Qt::NoModifier);
    };
    // Where each step must stand, by occurrence; the search began at the top
    // and goes round the ends.
    const int last = int(expected.size()) - 1;
    // With five occurrences the statuses run "1/5", "2/5", "1/5", "5/5", "1/5": the second
    // Previous goes round from the first match to the last, and Next from the last back to the
    // first.
    const QList<std::pair<Step, int>> steps = {{Type, 0}, {Next, 1}, {Previous, 0}, {Previous, last}, {Next, 0}};
    for (const auto& [step, index] : steps) {
        // The Type step presses nothing: typing alone must already have selected the first match.
        if (step != Type)
            press(step);
        const QTextCursor match = view->textCursor();
        // Compared with offsets from occurrences, which share the document's positions.
        QCOMPARE(match.selectionStart(), expected.at(index));
        // Lower-cased on both sides, since the selection keeps the text's own case.
        QCOMPARE(match.selectedText().toLower(), term.toLower());
        QVERIFY(view->viewport()->rect().intersects(view->cursorRect(match)));
        // Every match highlighted, the current one first.
        const QList<QTextCursor> highlighted = m_guide->highlightedMatches();
        QCOMPARE(highlighted.size(), expected.size());
        QCOMPARE(highlighted.first().selectionStart(), expected.at(index));
        // The status gives the current match's place, counted from 1, over the count.
        QCOMPARE(m_guide->findStatus(), QStringLiteral("%1/%2").arg(index + 1).arg(expected.size()));
    }
    QCOMPARE(view->toPlainText(), text); // nothing typed into the text
}

void TestGuideWindow::escapeEndsTheSearchThenClosesTheGuide()
{
    openFromMenu();
    QPlainTextEdit* view = m_guide->textView();
    const QString text = view->toPlainText();
    view->setFocus();
    QTRY_VERIFY(view->hasFocus());
    QTest::keyClick(view, Qt::Key_F, Qt::ControlModifier);
    QTRY_VERIFY(m_guide->findField()->isVisible());
    // A term the guide lacks moves nothing.
    type(m_guide->findField(), QStringLiteral("zqxw"));
    QCOMPARE(m_guide->findStatus(), QStringLiteral("Nincs találat"));
    QCOMPARE(m_guide->topLine(), 0);
    QVERIFY(m_guide->highlightedMatches().isEmpty());
    // Cleared first, so "Htv." is typed alone rather than after the failed term.
    m_guide->findField()->clear();
    type(m_guide->findField(), QStringLiteral("Htv."));
    const int match = view->textCursor().selectionStart();
    // A match past position 0 shows the search really moved the cursor.
    QVERIFY(match > 0);
    QVERIFY(!m_guide->highlightedMatches().isEmpty());

    // The first Escape, in the bar, ends only the search.
    QTest::keyClick(m_guide->findField(), Qt::Key_Escape);
    QTRY_VERIFY(!m_guide->findField()->isVisible());
    QVERIFY(m_guide->isVisible());
    QVERIFY(m_guide->highlightedMatches().isEmpty());
    QTRY_VERIFY(view->hasFocus());
    // The match's selection stays where the search left it.
    QCOMPARE(view->textCursor().selectionStart(), match);

    // The second Escape, in the text, closes the guide and leaves the form open and the text
    // unedited.
    QTest::keyClick(view, Qt::Key_Escape);
    QTRY_VERIFY(!m_guide->isVisible());
    QVERIFY(m_form->window.isVisible());
    QCOMPARE(view->toPlainText(), text);
    // Opened again, without the search.
    openFromMenu();
    QVERIFY(!m_guide->findField()->isVisible());
    QVERIFY(m_guide->highlightedMatches().isEmpty());
}

// QTEST_MAIN provides the QApplication the windows need.
QTEST_MAIN(TestGuideWindow)
#include "TestGuideWindow.moc"
