/*
 * Drives the form window the way a user would, through mouse clicks, key presses and menu-bar
 * commands, then reads back the encrypted saved file and the last print preview to check them.
 * Session wraps the started FormWindow and its MainWindow, and it queues dialog answers before
 * each command that asks a question. The data-driven test pairs a Steps lambda with "kind name
 * value" expectations. The random test builds Inputs alongside its keystrokes and compares the
 * saved record with expectedLines, which works out the same lines from the inputs alone. Each row
 * starts with init's fresh window and temporary folder, and cleanup clears leftover answers and
 * ends the window.
 */
#include "ModalWindows.h"
#include "StartedForm.h"
#include "StartedWindow.h"
#include "TestLocales.h"
#include "app/AppDialogs.h"
#include "app/ChoiceField.h"
#include "app/Program.h"
#include "app/preview/ReportPreview.h"
#include "base/Windows1250.h"
#include "crypto/Cipher.h"
#include "persist/SaveLoadUi.h"
#include "persist/SavedFormCommands.h"
#include "persist/SavedFormRecord.h"
#include "print/ReportTemplate.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMenuBar>
#include <QRandomGenerator>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <functional>
#include <memory>

namespace {

// Every password prompt, on save and on load, is answered with this value, and saved() derives its
// decryption key from it, so the two must stay the same.
const QString password = QStringLiteral("titok");

// Digits, sign and decimal comma only: amounts compare whatever blank
// groups them.
QString bare(QString text)
{
    // Strips ordinary whitespace, no-break spaces (U+00A0) and narrow no-break spaces (U+202F), so
    // "56 700 Ft." becomes "56700Ft." on both sides of a comparison.
    text.remove(QRegularExpression(QStringLiteral("[\\s\\x{00A0}\\x{202F}]")));
    return text;
}

// A saved return written by the program's own commands from a bare model,
// as another session of the program would have saved it.
void writeReturn(const QString& path, const std::function<void(FormModel&)>& fill)
{
    // A separate Hungarian-locale form, not the Session's window, so the file is written without
    // touching the window under test.
    StartedForm form(TestLocales::hungarian());
    fill(form.model);
    // A prompt object that answers every text question with the password and drops information
    // messages, so the save runs with no dialogs.
    struct : SaveLoadUi
    {
        QString askText(const QString&, const QString&) override { return password; }
        void showInformation(const QString&) override {}
    } ui;
    // On failure QVERIFY returns from this helper only and marks the test failed; the calling
    // Steps lambda keeps running until the test body checks for failure.
    QVERIFY(SavedFormCommands::save(form.model, ui, path));
}

// The window as a person uses it: clicks, keys and the menu bar, through the
// window system's event path; what it saved and printed, read back.
class Session
{
public:
    Session(FormWindow& form, QString path)
        : r(form)
        , w(form.window)
        , m_path(std::move(path))
    {
        // Points the window at the same file that saved() reads and writeReturn() writes, so save
        // and load commands in a row all use one path.
        w.setSavedFormPath(m_path);
    }

    FormWindow& r;
    MainWindow& w;

    // Scrolls the field into view, clicks into it and types over its text;
    // the caret stays in the field.
    void type(const QString& name, const QString& text)
    {
        QWidget* field = show(name);
        // The click lands at the field's centre so that it reaches the field itself, and the focus
        // check makes sure later keys cannot go to some other widget.
        QTest::mouseClick(field, Qt::LeftButton, Qt::NoModifier, QPoint(field->width() / 2, field->height() / 2));
        QVERIFY2(field->hasFocus(), qPrintable(name));
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field, text);
    }
    // Tab goes to whichever widget has focus, so the window's own focus order decides where the
    // caret lands next.
    void tab() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); }
    // Sends keys without clicking first, which lets a row type into whatever holds the focus,
    // including the widget focused at start.
    void keys(const QString& text) { QTest::keyClicks(QApplication::focusWidget(), text); }
    void choose(const QString& group, int item)
    {
        // The group name must name a ChoiceField; item is an index into its buttons, which for
        // LMDRadioGroup4 matches the Inputs kind codes 0, 1 and 4.
        auto* choice = qobject_cast<ChoiceField*>(show(group));
        QVERIFY(choice);
        QWidget* button = choice->buttons().at(item);
        r.scrollArea()->ensureWidgetVisible(button);
        // The click goes 6 pixels from the left edge at mid-height, not to the button's centre.
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(6, button->height() / 2));
    }
    void click(const QString& name)
    {
        QWidget* box = show(name);
        QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(6, box->height() / 2));
    }
    // Answers the next questions and prompts, in order, by button text or
    // typed text.
    void answer(const QStringList& answers) { AppDialogs::setNextAnswers(answers); }
    // Clicks a command on the menu bar.
    void menu(const QString& caption)
    {
        QMenuBar* bar = w.menuBar();
        // Takes the first top-level menu-bar action whose text matches exactly; if none matches,
        // QFAIL ends the calling step.
        for (QAction* action : bar->actions()) {
            if (action->text() != caption)
                continue;
            if (caption == u"Nyomtatás") {
                // Registered before the click that opens the preview, the handler keeps the report
                // and document name only when the modal widget is a ReportPreview.
                whenModal(&w, [this](QWidget* modal) {
                    if (auto* preview = qobject_cast<ReportPreview*>(modal)) {
                        m_printed = preview->report();
                        m_documentName = preview->documentName();
                    }
                });
            }
            // Clicks the centre of the action's rectangle on the bar itself, so the command runs
            // through the normal event path.
            QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(action).center());
            return;
        }
        QFAIL(qPrintable(QStringLiteral("no menu entry ") + caption));
    }
    void save()
    {
        // The answers are queued before the menu click, because the save's prompts read from that
        // queue once the command runs.
        answer({password, password});
        menu(QStringLiteral("Űrlap mentése"));
    }
    void writeReturn(const std::function<void(FormModel&)>& fill) const { ::writeReturn(m_path, fill); }

    // The record in the saved file: field name to its stored value.
    QHash<QString, QString> saved() const
    {
        // A missing or unreadable file gives an empty hash, which the tests report as "nothing was
        // saved".
        QFile file(m_path);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        Cipher cipher;
        // The key comes from the password encoded as Windows-1250, matching how the program stores
        // it.
        cipher.keyFromPassword(Windows1250::encode(password));
        // The file's bytes are taken as Latin-1 text, decrypted, and then split into record lines
        // by SavedFormRecord.
        const QStringList record = SavedFormRecord::fromBytes(cipher.textDecrypt(QString::fromLatin1(file.readAll())));
        QHash<QString, QString> values;
        // The first record line is skipped, and each other line splits at its first underscore:
        // "PBNumEdit19_380000" gives PBNumEdit19 → 380000. Lines with no underscore, or with one
        // at the start, are skipped, and a repeated name keeps its last value.
        for (const QString& line : record.mid(1)) {
            const qsizetype separator = line.indexOf(u'_');
            if (separator > 0)
                values.insert(line.left(separator), line.mid(separator + 1));
        }
        return values;
    }
    // The printed text of a template slot ("[m33]") in the last preview;
    // null when it was not printed.
    QString printed(const QString& slot) const
    {
        // Finds template objects whose text is exactly the slot, then looks up the prepared page
        // by page name and the text by object name. The first match wins, and pages that were not
        // prepared are passed over.
        for (const ReportPage& page : ReportTemplate::standard().pages) {
            for (const ReportObject& object : page.objects) {
                if (object.text != slot)
                    continue;
                if (const PreparedPage* prepared = m_printed.page(page.name)) {
                    if (const PreparedText* text = prepared->text(object.name))
                        return text->text();
                }
            }
        }
        return QString();
    }
    // m_printed only gets pages when a ReportPreview was caught, so this stays false until a print
    // has been seen.
    bool printedAnything() const { return !m_printed.pages.isEmpty(); }
    QString documentName() const { return m_documentName; }

private:
    // Brings the field's sheet to the front with a click on its tab and
    // scrolls it into view.
    QWidget* show(const QString& name)
    {
        const Catalogue& catalogue = Catalogue::standard();
        // The field's container decides its sheet, and sheetOf gives the tab index; a negative
        // index means the field is on no tab and no tab is clicked.
        const FieldInfo& info = catalogue.fields.at(catalogue.indexOf(name));
        QWidget* field = r.fieldWidget(name);
        const int sheet = catalogue.sheetOf(info.container);
        QTabBar* tabs = w.sheets()->tabBar();
        if (sheet >= 0 && w.sheets()->currentIndex() != sheet) {
            // The tab bar is scrolled into view first, so the click at the tab's centre hits a
            // visible tab.
            r.scrollArea()->ensureWidgetVisible(tabs);
            QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(sheet).center());
        }
        r.scrollArea()->ensureWidgetVisible(field);
        // Lets the tab switch and the scrolling take effect before the caller clicks at
        // coordinates inside the field.
        QCoreApplication::processEvents();
        return field;
    }

    QString m_path;
    // The last caught preview report, kept across prints until the next print overwrites it.
    PreparedReport m_printed;
    QString m_documentName;
};

using Steps = std::function<void(Session&)>;

// Sheet "A" 48 762 350 and lines 2 to 5 left with Tab: line 7 is
// 21 837 460, the tax 436 700.
void taxedReturn(Session& s)
{
    s.type(QStringLiteral("PBNumEdit22"), QStringLiteral("48762350"));
    s.tab();
    // Each amount is followed by Tab, so every field is left before the next one is typed.
    const std::pair<const char*, const char*> lines[] = {
        {"PBNumEdit2", "6214890"}, {"PBNumEdit3", "3410000"}, {"PBNumEdit4", "3410000"}, {"PBNumEdit5", "17300000"}};
    for (const auto& [field, amount] : lines) {
        s.type(QLatin1String(field), QLatin1String(amount));
        s.tab();
    }
}

// Sheet "A" 5 840 000, line 5 3 700 000 (line 7 2 140 000, exempt), 20 000
// paid; then an in-year starter's line 14 typed.
void inYearStarterTurnedExempt(Session& s)
{
    // 5 840 000 less 3 700 000 is 2 140 000, below the 2 500 000 threshold, so the return is
    // exempt and the 20 000 paid leaves −20 000.
    s.type(QStringLiteral("PBNumEdit22"), QStringLiteral("5840000"));
    s.tab();
    s.type(QStringLiteral("PBNumEdit5"), QStringLiteral("3700000"));
    s.tab();
    s.type(QStringLiteral("PBNumEdit19"), QStringLiteral("20000"));
    s.tab();
    s.choose(QStringLiteral("LMDRadioGroup4"), 4);
    s.type(QStringLiteral("PBNumEdit14"), QStringLiteral("2140000"));
    s.tab();
}

// A return with no CheckBox1 value set; the load rows check that Edit4 and Edit3 come back in
// print slots m5 and m7.
void soleTrader(FormModel& m)
{
    m.setText(u"Edit1", QStringLiteral("Kiss Péter egyéni vállalkozó"));
    m.setText(u"Edit7", QStringLiteral("8370021239"));
    m.setText(u"Edit2", QStringLiteral("9999 Ezüstpatak, Fő utca 1."));
    m.setText(u"Edit4", QStringLiteral("Szeged"));
    m.setText(u"Edit3", QStringLiteral("Nagy Anna"));
}

void company(FormModel& m)
{
    m.setText(u"Edit1", QStringLiteral("Patakmenti Kft."));
    m.setText(u"Edit5", QStringLiteral("12345676-2-08"));
    // Saved with CheckBox1 unticked, so loading this return after soleTrader also changes the box.
    m.setChecked(u"CheckBox1", false);
}

} // namespace

// Lets a Steps lambda be stored in a QTest data column and fetched with QFETCH.
Q_DECLARE_METATYPE(Steps)

// The return as a person fills it in, in the orders people do things: what
// is saved and printed is what was entered, and nothing typed is lost
// without a question.
class TestUserSessions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void whatIsSavedAndPrintedIsWhatWasEntered_data();
    void whatIsSavedAndPrintedIsWhatWasEntered();
    void randomSessionsSaveWhatTheirInputsGive();

private:
    // Replaced in init, which deletes the previous temporary folder, so each row saves into an
    // empty folder.
    std::unique_ptr<QTemporaryDir> m_folder;
    StartedWindow m_started;
};

void TestUserSessions::initTestCase()
{
    // Runs once, before the first window is started.
    Program::setUpApplication();
}

void TestUserSessions::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
    // A fixed size, so the scrolling and click positions are the same on every run.
    m_started.start(QSize(1000, 760));
}

void TestUserSessions::cleanup()
{
    // Drops answers a row queued but never used, so they cannot answer a question in the next row.
    AppDialogs::setNextAnswers({});
    m_started.end();
}

void TestUserSessions::whatIsSavedAndPrintedIsWhatWasEntered_data()
{
    QTest::addColumn<Steps>("steps");
    // "saved NAME VALUE": the saved record holds the value (amounts compare
    // without their blanks; "-" as the value for no line at all);
    // "printed SLOT TEXT": the preview showed the text in that slot ("-"
    // for an empty one; blanks do not count);
    // "asked TEXT": a question containing the text was asked;
    // "document NAME": the print job's name.
    QTest::addColumn<QStringList>("expected");

    // The hidden field that holds the focus at start keeps its own value;
    // the first keystrokes go to the taxpayer's name (run on Windows too).
    QTest::newRow("typing before the first click") << Steps([](Session& s) {
        // No click comes first, so these keys go to the start-up focus widget's successor as the
        // program arranges it, and the hidden Edit11 must keep its own name as its value.
        s.keys(QStringLiteral("Kiss Pal"));
        s.save();
    }) << QStringList{"saved Edit11 Edit11", "saved Edit1 Kiss Pal"};

    QTest::newRow("print with the caret still in line 19") << Steps([](Session& s) {
        taxedReturn(s);
        s.type(QStringLiteral("PBNumEdit19"), QStringLiteral("380000"));
        s.menu(QStringLiteral("Nyomtatás"));
    }) << QStringList{"printed [m31] 380 000 Ft.", "printed [m33] 56 700 Ft."};

    QTest::newRow("save with the caret still in line 19") << Steps([](Session& s) {
        taxedReturn(s);
        s.type(QStringLiteral("PBNumEdit19"), QStringLiteral("380000"));
        s.save();
    }) << QStringList{"saved PBNumEdit19 380000", "saved PBNumEdit21 56700", "saved PBNumEdit73 218350"};

    QTest::newRow("saved at the exit question with the caret in line 19") << Steps([](Session& s) {
        taxedReturn(s);
        s.type(QStringLiteral("PBNumEdit19"), QStringLiteral("380000"));
        // "Mentés" answers the exit question; the two passwords then answer the save that follows.
        s.answer({QStringLiteral("Mentés"), password, password});
        s.menu(QStringLiteral("Kilépés"));
    }) << QStringList{"saved PBNumEdit19 380000", "saved PBNumEdit21 56700"};

    QTest::newRow("in-year starter back to annual: exempt at once")
        << Steps([](Session& s) {
               inYearStarterTurnedExempt(s);
               s.choose(QStringLiteral("LMDRadioGroup4"), 0);
               s.menu(QStringLiteral("Nyomtatás"));
           })
        << QStringList{"printed [m25] 2 140 000 Ft.", "printed [m26] 0 Ft.", "printed [m27] 0 Ft.",
                       "printed [m30] 0 Ft.", "printed [m33] -20 000 Ft."};

    // Moving to a closing return is exempt in the same way, and PBNumEdit73 must be 0, as
    // expectedLines gives for kind 1.
    QTest::newRow("in-year starter to closing: exempt at once") << Steps([](Session& s) {
        inYearStarterTurnedExempt(s);
        s.choose(QStringLiteral("LMDRadioGroup4"), 1);
        s.save();
    }) << QStringList{"saved PBNumEdit11 2140000", "saved PBNumEdit14 0",      "saved PBNumEdit15 0",
                      "saved PBNumEdit18 0",       "saved PBNumEdit21 -20000", "saved PBNumEdit73 0"};

    QTest::newRow("a second load keeps nothing of the first return")
        << Steps([](Session& s) {
               // Each writeReturn overwrites the session's file just before its load command reads
               // it, so the second load reads company's return.
               s.writeReturn(soleTrader);
               s.answer({password});
               s.menu(QStringLiteral("Kitöltött űrlap betöltése"));
               s.writeReturn(company);
               s.answer({password});
               s.menu(QStringLiteral("Kitöltött űrlap betöltése"));
               s.menu(QStringLiteral("Nyomtatás"));
           })
        << QStringList{"printed [m4] Patakmenti Kft.", "printed [m9] ", "printed [m10] ", "printed [m5] -",
                       "document Patakmenti Kft. – EZP11009"};

    QTest::newRow("an unticked private person box is kept") << Steps([](Session& s) {
        s.click(QStringLiteral("CheckBox1"));
        s.save();
        // The box is ticked again before loading, so the check shows that the load restores the
        // saved unticked state.
        s.click(QStringLiteral("CheckBox1"));
        s.answer({password});
        s.menu(QStringLiteral("Kitöltött űrlap betöltése"));
        s.menu(QStringLiteral("Nyomtatás"));
    }) << QStringList{"printed [m6] -", "printed [m5] -"};

    QTest::newRow("a private person's return loads into an unticked box") << Steps([](Session& s) {
        s.writeReturn(soleTrader);
        s.click(QStringLiteral("CheckBox1"));
        // Ticking the box counts as an unsaved change, so the load first asks about saving; the
        // answer loads without saving, then the password opens the file.
        s.answer({QStringLiteral("Betöltés mentés nélkül"), password});
        s.menu(QStringLiteral("Kitöltött űrlap betöltése"));
        s.menu(QStringLiteral("Nyomtatás"));
    }) << QStringList{"asked Menti őket betöltés előtt?", "printed [m5] Szeged", "printed [m7] Nagy Anna"};

    // After Tab from Edit8 the keys go wherever the focus moved, and the check expects them in
    // Edit14 with the blank dropped.
    QTest::newRow("Tab from the e-mail address reaches the bank account") << Steps([](Session& s) {
        s.type(QStringLiteral("Edit4"), QStringLiteral("Szeged"));
        s.type(QStringLiteral("Edit8"), QStringLiteral("iroda@patakmenti.hu"));
        s.tab();
        s.keys(QStringLiteral("11773016 12345676"));
        s.save();
    }) << QStringList{"saved Edit14 1177301612345676", "saved Edit4 Szeged"};

    QTest::newRow("the box unticked and ticked again gives the texts back") << Steps([](Session& s) {
        s.type(QStringLiteral("Edit4"), QStringLiteral("Szeged"));
        s.type(QStringLiteral("Edit3"), QStringLiteral("Nagy Anna"));
        s.click(QStringLiteral("CheckBox1"));
        s.click(QStringLiteral("CheckBox1"));
        s.save();
    }) << QStringList{"saved Edit4 Szeged", "saved Edit3 Nagy Anna"};

    // With sheet A filled in, a keystroke on sheet B asks whether to empty sheet A. "Mégse" keeps
    // A and drops the keystroke, so PBNumEdit36 stays 0.
    QTest::newRow("a keystroke on sheet B, cancelled")
        << Steps([](Session& s) {
               s.type(QStringLiteral("PBNumEdit22"), QStringLiteral("1000000"));
               s.tab();
               s.answer({QStringLiteral("Mégse")});
               s.type(QStringLiteral("PBNumEdit36"), QStringLiteral("5"));
               s.save();
           })
        << QStringList{"asked ezek összegei törlődnek: „A” lap.", "saved PBNumEdit22 1000000", "saved PBNumEdit36 0",
                       "saved PBNumEdit1 1000000"};

    // "Igen, törlöm" empties sheet A and keeps the 5, and PBNumEdit1, which follows the sheets,
    // becomes 5.
    QTest::newRow("a keystroke on sheet B, confirmed") << Steps([](Session& s) {
        s.type(QStringLiteral("PBNumEdit22"), QStringLiteral("1000000"));
        s.tab();
        s.answer({QStringLiteral("Igen, törlöm")});
        s.type(QStringLiteral("PBNumEdit36"), QStringLiteral("5"));
        s.save();
    }) << QStringList{"asked „A” lap", "saved PBNumEdit22 0", "saved PBNumEdit36 5", "saved PBNumEdit1 5"};

    QTest::newRow("an exempt taxpayer who apportions types line 12, and keeps it") << Steps([](Session& s) {
        s.type(QStringLiteral("PBNumEdit22"), QStringLiteral("2000000"));
        s.tab();
        s.choose(QStringLiteral("LMDRadioGroup3"), 1);
        s.type(QStringLiteral("PBNumEdit10"), QStringLiteral("600000"));
        s.tab();
        s.choose(QStringLiteral("LMDRadioGroup3"), 0);
        s.choose(QStringLiteral("LMDRadioGroup3"), 2);
        s.save();
    }) << QStringList{"saved PBNumEdit10 600000", "saved PBNumEdit11 600000", "saved LMDRadioGroup3 2"};
}

void TestUserSessions::whatIsSavedAndPrintedIsWhatWasEntered()
{
    QFETCH(Steps, steps);
    QFETCH(QStringList, expected);

    Session session(*m_started.form, m_folder->filePath(QStringLiteral("EZP11009.txt")));
    // Throws away dialogs recorded before the steps, so only questions asked during this row are
    // checked.
    AppDialogs::takeShown();
    steps(session);
    // Returns early if a step already failed; the failure is recorded, and checking the file would
    // only add noise.
    if (QTest::currentTestFailed())
        return;
    const QStringList shown = AppDialogs::takeShown();
    const QHash<QString, QString> saved = session.saved();
    for (const QString& expectation : expected) {
        // The first word is the kind and the second the name; the value is everything after the
        // second word, blanks included. For "document" and "asked", everything after the first
        // word is used, because those texts contain spaces.
        const QString kind = expectation.section(u' ', 0, 0);
        const QString what = expectation.section(u' ', 1, 1);
        const QString value = expectation.section(u' ', 2);
        if (kind == u"saved") {
            QVERIFY2(!saved.isEmpty(), "nothing was saved");
            // A field missing from the record reads as "-", so a "-" expectation asserts that the
            // line is absent.
            const QString actual = saved.value(what, QStringLiteral("-"));
            QVERIFY2(bare(actual) == bare(value), qPrintable(what + u'=' + actual));
        } else if (kind == u"document") {
            QCOMPARE(session.documentName(), expectation.section(u' ', 1));
        } else if (kind == u"printed") {
            QVERIFY2(session.printedAnything(), "nothing was printed");
            const QString printed = session.printed(what);
            QVERIFY2(bare(printed) == bare(value), qPrintable(what + u'=' + printed));
        } else {
            // Every kind other than saved, document and printed is treated as "asked": some
            // recorded entry must start with "question: " and contain the text.
            const QString text = expectation.section(u' ', 1);
            QVERIFY2(std::any_of(shown.begin(), shown.end(),
                                 [&](const QString& s) { return s.startsWith(u"question: ") && s.contains(text); }),
                     qPrintable(shown.join(u'\n')));
        }
    }
    // Asked at most once about emptying a sheet.
    QVERIFY(shown.filter(QStringLiteral("törlődnek")).size() <= 1);
}

namespace {

// The return's rules as the paper form states them, computed from the
// inputs alone: the oracle for whatever order the inputs came in.
struct Inputs
{
    QHash<int, double> sheetA; // lines 2 to 6
    QHash<int, double> main;   // entered lines, and 12 to 14 where typed
    int kind = 0;              // 0 annual, 1 closing, 4 in-year starter
    int apportionment = 0;
};

double roundWhole(double x)
{
    // For example, roundWhole(436749.2) gives 436749, and 2.5 gives 2.
    return std::nearbyint(x); // the default rounding takes halves to even
}

double roundHundred(double d)
{
    // Amounts up to 100 snap to 100 from 50 upward and to 0 below it. Above 100 the amount goes to
    // the nearest hundred with halves to even: 436 749 gives 436 700, and 250 gives 200.
    if (d <= 100)
        return d >= 50 ? 100 : 0;
    return std::nearbyint(d / 100) * 100;
}

QHash<QString, double> expectedLines(const Inputs& in)
{
    auto a = [&](int n) { return in.sheetA.value(n); };
    auto m = [&](int n) { return in.main.value(n); };
    QHash<int, double> l;
    l[1] = a(2) - a(3) - a(4) - a(5) - a(6);
    l[7] = std::max(0.0, l[1] - (m(2) + m(3) + m(5) + m(6)));
    l[11] = std::max(0.0, m(10) + l[7] - m(8));
    const bool apportioned = in.apportionment != 0;
    auto due = [&] {
        const double d = l[15] - (m(16) + m(17));
        return d > 0 ? roundHundred(d) : 0.0;
    };
    if (in.kind == 4) {
        l[12] = m(12);
        l[13] = m(13);
        l[14] = m(14);
        l[15] = roundWhole(l[14] * 0.02);
        l[18] = due();
    } else if (l[7] > 2500000) {
        l[12] = apportioned ? m(12) : l[11];
        l[13] = 0;
        l[14] = l[12];
        l[15] = roundWhole(l[14] * 0.02);
        l[18] = due();
    } else {
        l[12] = apportioned ? m(12) : l[11];
        l[13] = l[12];
        l[14] = l[15] = l[18] = 0;
    }
    l[21] = l[18] - (m(19) + m(20));
    const QHash<int, QString> fields = {{1, "PBNumEdit1"},   {7, "PBNumEdit6"},   {11, "PBNumEdit9"},
                                        {12, "PBNumEdit10"}, {13, "PBNumEdit11"}, {14, "PBNumEdit14"},
                                        {15, "PBNumEdit15"}, {18, "PBNumEdit18"}, {21, "PBNumEdit21"}};
    QHash<QString, double> result;
    for (auto it = fields.cbegin(); it != fields.cend(); ++it)
        result.insert(it.value(), l.value(it.key()));
    result.insert(QStringLiteral("PBNumEdit13"), l[1]);
    result.insert(QStringLiteral("PBNumEdit73"), in.kind == 1 ? 0 : l[18] / 2);
    return result;
}

double readSaved(const QString& text)
{
    QString number = bare(text);
    number.replace(u',', u'.');
    return number.toDouble();
}

} // namespace

void TestUserSessions::randomSessionsSaveWhatTheirInputsGive()
{
    // Sessions of typing with and without leaving the field, choices in any
    // order and saves, each checked against the rules computed from its
    // inputs alone. The seed is printed so that a failure can be replayed.
    const quint32 seed = qEnvironmentVariableIsSet("EZP_SESSION_SEED")
                             ? quint32(qEnvironmentVariableIntValue("EZP_SESSION_SEED"))
                             : QRandomGenerator::global()->generate();
    qInfo("session seed %u", seed);
    QRandomGenerator random(seed);
    const QHash<int, QString> sheetAFields = {
        {2, "PBNumEdit22"}, {3, "PBNumEdit23"}, {4, "PBNumEdit24"}, {5, "PBNumEdit25"}, {6, "PBNumEdit26"}};
    const QHash<int, QString> mainFields = {
        {2, "PBNumEdit2"},   {3, "PBNumEdit3"},   {5, "PBNumEdit5"},   {6, "PBNumEdit30"},  {8, "PBNumEdit7"},
        {10, "PBNumEdit12"}, {12, "PBNumEdit10"}, {13, "PBNumEdit11"}, {14, "PBNumEdit14"}, {16, "PBNumEdit16"},
        {17, "PBNumEdit17"}, {19, "PBNumEdit19"}, {20, "PBNumEdit20"}};
    // The kind codes double as item indexes in LMDRadioGroup4.
    const int kinds[] = {0, 1, 4};
    // A whole amount, sometimes one near the exemption threshold.
    auto amount = [&random](double scale) {
        // One draw in four lands between 2 497 000 and 2 502 950 in steps of 50, on both sides of
        // the exemption threshold; the rest are uniform in [0, scale).
        if (random.bounded(4) == 0)
            return double(2500000 + random.bounded(-60, 60) * 50);
        return double(random.bounded(int(scale)));
    };

    // Round 0 uses the window that the framework's init already started; later rounds call init
    // themselves after the previous round's cleanup.
    for (int round = 0; round < 10; ++round) {
        if (round > 0)
            init();
        Session s(*m_started.form, m_folder->filePath(QStringLiteral("EZP11009.txt")));
        Inputs in;
        QStringList log;
        // Lines 12 to 14 hold what the user last typed there while they were
        // the user's; each time they become so, they are typed at once.
        auto typeOwnedLines = [&] {
            // The lines the user owns: 12 to 14 for an in-year starter, only 12 under a nonzero
            // apportionment, and none otherwise.
            const QList<int> owned =
                in.kind == 4 ? QList<int>{12, 13, 14} : (in.apportionment ? QList<int>{12} : QList<int>{});
            for (int n : owned) {
                const double value = amount(3000000);
                s.type(mainFields.value(n), QString::number(value, 'f', 0));
                in.main[n] = value;
                log << QStringLiteral("type %1 %2").arg(n).arg(value);
            }
        };
        // Each round has 8 to 15 steps, and it stops early once a check has failed.
        const int steps = 8 + random.bounded(8);
        for (int step = 0; step < steps && !QTest::currentTestFailed(); ++step) {
            // Of the six outcomes, two type on sheet A, two type a section IV line, one changes
            // the kind and one changes the method.
            switch (random.bounded(6)) {
            case 0:
            case 1: { // an amount on sheet A
                const int n = 2 + random.bounded(5);
                const double value = amount(n == 2 ? 60000000 : 9000000);
                s.type(sheetAFields.value(n), QString::number(value, 'f', 0));
                in.sheetA[n] = value;
                log << QStringLiteral("A%1 %2").arg(n).arg(value);
                break;
            }
            case 2:
            case 3: { // an entered line of section IV
                QList<int> lines = {2, 3, 5, 6, 8, 10, 16, 17, 19, 20};
                if (in.kind == 4 || in.apportionment)
                    lines.append(12);
                if (in.kind == 4)
                    lines.append({13, 14});
                const int n = lines.at(random.bounded(int(lines.size())));
                const double value = amount(n < 10 ? 9000000 : 400000);
                s.type(mainFields.value(n), QString::number(value, 'f', 0));
                in.main[n] = value;
                log << QStringLiteral("line %1 %2").arg(n).arg(value);
                break;
            }
            case 4: { // the kind of return
                const int kind = kinds[random.bounded(3)];
                const bool newlyOwned = kind == 4 && in.kind != 4;
                s.choose(QStringLiteral("LMDRadioGroup4"), kind);
                const bool line12Owned = in.kind == 4 || in.apportionment;
                in.kind = kind;
                log << QStringLiteral("kind %1").arg(kind);
                if (newlyOwned || (!line12Owned && in.apportionment))
                    typeOwnedLines();
                break;
            }
            default: { // the apportionment method
                const int method = random.bounded(3);
                const bool wasOwned = in.kind == 4 || in.apportionment;
                s.choose(QStringLiteral("LMDRadioGroup3"), method);
                in.apportionment = method;
                log << QStringLiteral("method %1").arg(method);
                if (!wasOwned && method)
                    typeOwnedLines();
                break;
            }
            }
            // Sometimes the field is left, sometimes not.
            if (random.bounded(2) == 0)
                s.tab();
        }
        // The last field may still hold the caret when the save runs.
        s.save();
        if (QTest::currentTestFailed())
            return;
        const QHash<QString, QString> saved = s.saved();
        QVERIFY2(!saved.isEmpty(), qPrintable(log.join(u'\n')));
        // Every expected value is a whole number, so exact comparison of doubles works.
        const QHash<QString, double> expected = expectedLines(in);
        for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
            const double actual = readSaved(saved.value(it.key()));
            QVERIFY2(actual == it.value(), qPrintable(QStringLiteral("seed %1: %2 = %3, expected %4\n%5")
                                                          .arg(seed)
                                                          .arg(it.key())
                                                          .arg(actual, 0, 'f', 2)
                                                          .arg(it.value(), 0, 'f', 2)
                                                          .arg(log.join(u'\n'))));
        }
        // Ends this round's window so that the next round's init starts from a fresh one.
        cleanup();
    }
}

QTEST_MAIN(TestUserSessions)
#include "TestUserSessions.moc"
