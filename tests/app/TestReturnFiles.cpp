/*
 * Tests how a form window ties itself to a return file on disk: loading or adopting the file it
 * starts with, saving to it, moving to another file, asking before replacing a return it did not
 * load, sharing a file with a second window through a lock file, taking the password twice in
 * masked prompts, and reopening files from the recent list. With recording on, AppDialogs gives
 * each dialog the next answer queued by setNextAnswers and logs what it showed, which takeShown
 * hands back and clears. init turns recording on for each test and cleanup undoes it. writeReturn
 * and taxpayerIn write and read files outside any window, so each check looks at what is really on
 * disk.
 */
#include "FormWindow.h"
#include "ModalWindows.h"
#include "StartedForm.h"
#include "TestLocales.h"
#include "app/AppDialogs.h"
#include "app/NoticeLabel.h"
#include "app/Program.h"
#include "persist/SaveLoadUi.h"
#include "persist/SavedFormCommands.h"

#include <QAction>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Every load here asks for this password once and every save asks twice, so answer lists hold it
// once or twice per command.
const QString password = QStringLiteral("titok");

// A return saved by another session of the program, whose taxpayer is named.
void writeReturn(const QString& path, const QString& taxpayer)
{
    StartedForm form(TestLocales::hungarian());
    form.model.setText(u"Edit1", taxpayer);
    // Answers each prompt with the shared password and drops the closing message, so the save runs
    // without any box on screen.
    struct : SaveLoadUi
    {
        QString askText(const QString&, const QString&) override { return password; }
        void showInformation(const QString&) override {}
    } ui;
    // A failed QVERIFY returns only from this helper, and the calling test goes on with the
    // failure already recorded.
    QVERIFY(SavedFormCommands::save(form.model, ui, path));
}

// Loads the file into a fresh form, so nothing from the window under test leaks into the result.
// The marker text makes a failed load show up plainly in the comparison.
QString taxpayerIn(const QString& path)
{
    StartedForm form(TestLocales::hungarian());
    if (SavedFormCommands::open(form.model, password, path) != SavedFormCommands::Opened::Loaded)
        return QStringLiteral("(not loaded)");
    return form.model.text(u"Edit1");
}

} // namespace

// A bookkeeper's returns, each in a file of its own: the window's file named
// in its title, another chosen by the desktop's file dialog, none replaced
// unasked, none written by two copies of the program at once.
class TestReturnFiles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void startedWithAFileLoadsIt();
    void startedWithANewFileSavesThere();
    void savingToAnotherFileMakesItTheWindows();
    void anotherReturnIsNotReplacedUnasked_data();
    void anotherReturnIsNotReplacedUnasked();
    void aSecondCopyMayReadButNotWrite();
    void thePasswordIsMaskedAndTypedTwice();
    void recentFilesLoadAgain();

private:
    // A path inside this test's own folder, which init makes anew for every test.
    QString file(const QString& name) const { return m_folder->filePath(name); }
    std::unique_ptr<FormWindow> window(const QString& path);
    QString notice(MainWindow& w) const;

    // Replaced in each init, which deletes the previous test's folder and its files.
    std::unique_ptr<QTemporaryDir> m_folder;
    // Held by the fixture so that cleanup destroys the window even when a failed check returns
    // early.
    std::unique_ptr<FormWindow> m_form;
};

void TestReturnFiles::initTestCase()
{
    // The list of recent files goes to a settings folder of the tests'.
    QStandardPaths::setTestModeEnabled(true);
    Program::setUpApplication();
}

void TestReturnFiles::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
    // thePasswordIsMaskedAndTypedTwice turns recording off again to reach the real prompts.
    AppDialogs::setRecording(true);
}

void TestReturnFiles::cleanup()
{
    // The window goes first, which drops its lock on a file. Clearing answers a test left unused,
    // such as the passwords after a Mégse, keeps them out of the next test.
    m_form.reset();
    AppDialogs::setNextAnswers({});
    AppDialogs::setRecording(false);
}

// Only names the window's file. Nothing is loaded and no file is created, as
// savingToAnotherFileMakesItTheWindows checks.
std::unique_ptr<FormWindow> TestReturnFiles::window(const QString& path)
{
    auto form = std::make_unique<FormWindow>();
    form->window.setSavedFormPath(path);
    form->window.show();
    return form;
}

// Returns an empty string if the label is not visible before qWaitFor's default timeout, so a
// comparison then shows an empty notice.
QString TestReturnFiles::notice(MainWindow& w) const
{
    // It appears a moment after the command that told it.
    if (!QTest::qWaitFor([&w] { return w.notice()->isVisible(); }))
        return QString();
    return w.notice()->text();
}

void TestReturnFiles::startedWithAFileLoadsIt()
{
    const QString path = file(QStringLiteral("Patakmenti.txt"));
    writeReturn(path, QStringLiteral("Patakmenti Kft."));
    FormWindow r;
    MainWindow& w = r.window;
    // One answer: opening an existing file asks only for its password.
    AppDialogs::setNextAnswers({password});
    w.openAtStart(path);
    w.show();
    // Waits, because the load may finish after show().
    QTRY_COMPARE(r.model.text(u"Edit1"), QStringLiteral("Patakmenti Kft."));
    QCOMPARE(w.windowTitle(),
             QStringLiteral("Patakmenti.txt[*] – Elektronikus nyomtatvány - Ezüstpatak Polgármesteri Hivatal"));
    QVERIFY(!w.isWindowModified());
    QCOMPARE(notice(w), QStringLiteral("Betöltve: %1").arg(QDir::toNativeSeparators(path)));
    // Typing marks the title.
    r.model.setText(u"Edit2", QStringLiteral("9999 Ezüstpatak"));
    QTRY_VERIFY(w.isWindowModified());
}

// The named file does not exist. The window adopts the path without asking, and its first save
// asks for the password twice and writes there.
void TestReturnFiles::startedWithANewFileSavesThere()
{
    const QString path = file(QStringLiteral("Uj.txt"));
    FormWindow r;
    MainWindow& w = r.window;
    w.openAtStart(path);
    w.show();
    QCOMPARE(notice(w),
             QStringLiteral("Új bevallás: az első mentés a(z) %1 fájlba kerül.").arg(QDir::toNativeSeparators(path)));
    // No box: there is nothing to load.
    QVERIFY(AppDialogs::takeShown().isEmpty());
    QCOMPARE(w.windowTitle(),
             QStringLiteral("Uj.txt[*] – Elektronikus nyomtatvány - Ezüstpatak Polgármesteri Hivatal"));
    r.model.setText(u"Edit1", QStringLiteral("Új ügyfél Kft."));
    AppDialogs::setNextAnswers({password, password});
    // Checked first, so a missing action fails the test instead of being triggered through a null
    // pointer.
    QVERIFY(w.menuAction(QStringLiteral("Kitltsmentse1")));
    w.menuAction(QStringLiteral("Kitltsmentse1"))->trigger();
    QCOMPARE(taxpayerIn(path), QStringLiteral("Új ügyfél Kft."));
}

void TestReturnFiles::savingToAnotherFileMakesItTheWindows()
{
    m_form = window(file(QStringLiteral("EZP11009.txt")));
    FormWindow& r = *m_form;
    MainWindow& w = r.window;
    r.model.setText(u"Edit1", QStringLiteral("Második ügyfél Bt."));
    const QString other = file(QStringLiteral("Masodik.txt"));
    // In order: the file dialog's choice, then the password twice for the save.
    AppDialogs::setNextAnswers({other, password, password});
    w.menuAction(QStringLiteral("SaveOther"))->trigger();
    QCOMPARE(taxpayerIn(other), QStringLiteral("Második ügyfél Bt."));
    QVERIFY(!QFile::exists(file(QStringLiteral("EZP11009.txt"))));
    QCOMPARE(QFileInfo(w.savedFormPath()).fileName(), QStringLiteral("Masodik.txt"));
    QVERIFY(w.windowTitle().startsWith(QStringLiteral("Masodik.txt[*] – ")));
    QVERIFY(notice(w).startsWith(QStringLiteral("Mentve: %1, ").arg(QDir::toNativeSeparators(other))));

    // "Űrlap mentése" now saves there, without a question: the window knows it.
    r.model.setText(u"Edit1", QStringLiteral("Második ügyfél Kft."));
    // Discards earlier records so that the filter below sees only this save's dialogs.
    AppDialogs::takeShown();
    AppDialogs::setNextAnswers({password, password});
    w.menuAction(QStringLiteral("Kitltsmentse1"))->trigger();
    QVERIFY(AppDialogs::takeShown().filter(QStringLiteral("question:")).isEmpty());
    QCOMPARE(taxpayerIn(other), QStringLiteral("Második ügyfél Kft."));

    // A cancelled file dialog writes nothing and says so.
    AppDialogs::setNextAnswers({QString()});
    w.menuAction(QStringLiteral("SaveOther"))->trigger();
    QCOMPARE(notice(w), QStringLiteral("Nem történt mentés."));
}

void TestReturnFiles::anotherReturnIsNotReplacedUnasked_data()
{
    // "never" only names the file, "loaded" loads it first, and "changed" loads it and then lets
    // writeReturn save it again.
    QTest::addColumn<QString>("how"); // what made the file the window's
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<QString>("inTheFile");

    // The window's own file, holding a return it never loaded.
    QTest::newRow("never loaded, Mégse") << "never"
                                         << "Mégse" << true << "Első ügyfél";
    QTest::newRow("never loaded, Felülírja") << "never"
                                             << "Felülírja" << true << "Harmadik ügyfél";
    // Loaded, then changed by another copy of the program.
    QTest::newRow("changed since the load, Mégse") << "changed"
                                                   << "Mégse" << true << "Közben mentett ügyfél";
    // Loaded and unchanged: saved at once.
    QTest::newRow("loaded") << "loaded"
                            << "" << false << "Harmadik ügyfél";
}

void TestReturnFiles::anotherReturnIsNotReplacedUnasked()
{
    QFETCH(QString, how);
    QFETCH(QString, answer);
    QFETCH(bool, asked);
    QFETCH(QString, inTheFile);

    const QString path = file(QStringLiteral("EZP11009.txt"));
    writeReturn(path, QStringLiteral("Első ügyfél"));
    m_form = window(path);
    FormWindow& r = *m_form;
    MainWindow& w = r.window;
    if (how != u"never") {
        AppDialogs::setNextAnswers({password});
        w.menuAction(QStringLiteral("Kitltttrlapbetltse1"))->trigger();
        QCOMPARE(r.model.text(u"Edit1"), QStringLiteral("Első ügyfél"));
    }
    if (how == u"changed") {
        // The file's time is the file system's, in whole seconds on some.
        QTest::qWait(1100);
        writeReturn(path, QStringLiteral("Közben mentett ügyfél"));
    }
    r.model.setText(u"Edit1", QStringLiteral("Harmadik ügyfél"));
    AppDialogs::takeShown();
    // The replace question comes before the passwords. After Mégse the two passwords go unused and
    // cleanup clears them.
    AppDialogs::setNextAnswers(asked ? QStringList{answer, password, password} : QStringList{password, password});
    w.menuAction(QStringLiteral("Kitltsmentse1"))->trigger();
    const QStringList questions = AppDialogs::takeShown().filter(QStringLiteral("question:"));
    QCOMPARE(questions.size(), asked ? 1 : 0);
    if (asked)
        QVERIFY(questions.first().contains(QDir::toNativeSeparators(path)));
    QCOMPARE(taxpayerIn(path), inTheFile);
    // Only the declined rows end with no save, so only they expect this notice.
    if (answer == u"Mégse")
        QCOMPARE(notice(w), QStringLiteral("Nem történt mentés."));
}

void TestReturnFiles::aSecondCopyMayReadButNotWrite()
{
    const QString path = file(QStringLiteral("Patakmenti.txt"));
    writeReturn(path, QStringLiteral("Patakmenti Kft."));
    auto first = window(path);
    AppDialogs::setNextAnswers({password});
    first->window.menuAction(QStringLiteral("Kitltttrlapbetltse1"))->trigger();
    // Loading in the first window leaves a lock file next to the return.
    QVERIFY(QFile::exists(path + QStringLiteral(".lock")));

    auto second = window(path);
    AppDialogs::setNextAnswers({password});
    second->window.menuAction(QStringLiteral("Kitltttrlapbetltse1"))->trigger();
    QCOMPARE(second->model.text(u"Edit1"), QStringLiteral("Patakmenti Kft."));
    // The second window still loads the return, and the notice says another copy holds it.
    QVERIFY(notice(second->window).contains(QStringLiteral("másik példánya is használja")));
    second->model.setText(u"Edit1", QStringLiteral("Felülírná"));
    AppDialogs::takeShown();
    AppDialogs::setNextAnswers({password, password});
    second->window.menuAction(QStringLiteral("Kitltsmentse1"))->trigger();
    // Exactly one recorded dialog tells of the other copy, and the file still holds the first
    // window's return.
    QCOMPARE(AppDialogs::takeShown().filter(QStringLiteral("másik példánya használja")).size(), 1);
    QCOMPARE(taxpayerIn(path), QStringLiteral("Patakmenti Kft."));

    // The first copy gone, its lock goes with it, and the second may write.
    first.reset();
    QVERIFY(!QFile::exists(path + QStringLiteral(".lock")));
    AppDialogs::setNextAnswers({password, password});
    // The file is unchanged since the second window loaded it, so no replace question comes: only
    // the two passwords are answered.
    second->window.menuAction(QStringLiteral("Kitltsmentse1"))->trigger();
    QCOMPARE(taxpayerIn(path), QStringLiteral("Felülírná"));
}

// The answers trace as: "elso" and "masik" differ, so a box without a line edit appears and is
// closed. Then the password is typed twice, which gives four masked line edits in all.
void TestReturnFiles::thePasswordIsMaskedAndTypedTwice()
{
    // The real prompts, typed into.
    AppDialogs::setRecording(false);
    m_form = window(file(QStringLiteral("EZP11009.txt")));
    FormWindow& r = *m_form;
    MainWindow& w = r.window;
    r.model.setText(u"Edit1", QStringLiteral("Titkos Kft."));
    QStringList typed = {QStringLiteral("elso"), QStringLiteral("masik"), password, password};
    QList<QLineEdit::EchoMode> echo;
    QPointer<QWidget> last;
    // Re-arms itself through whenModal for each next dialog until every string is typed. It
    // captures itself by reference, which works because it only runs after answer is assigned.
    std::function<void(QWidget*)> answer = [&](QWidget* modal) {
        // The dialog just answered may still be on its way out.
        if (modal == last || !modal->isVisible()) {
            whenModal(this, answer);
            return;
        }
        last = modal;
        auto* edit = modal->findChild<QLineEdit*>();
        if (!edit) {
            modal->close(); // the box that says the two differ
        } else {
            echo.append(edit->echoMode());
            QTest::keyClicks(edit, typed.takeFirst());
            // Accepting confirms the typed text as the dialog's OK would.
            static_cast<QDialog*>(modal)->accept();
        }
        if (!typed.isEmpty())
            whenModal(this, answer);
    };
    whenModal(this, answer);
    w.menuAction(QStringLiteral("Kitltsmentse1"))->trigger();
    QVERIFY(typed.isEmpty());
    QCOMPARE(echo, QList<QLineEdit::EchoMode>(4, QLineEdit::Password));
    // The window's file did not exist, so the save asks no replace question.
    QCOMPARE(taxpayerIn(w.savedFormPath()), QStringLiteral("Titkos Kft."));
}

void TestReturnFiles::recentFilesLoadAgain()
{
    const QString first = file(QStringLiteral("Elso.txt"));
    const QString second = file(QStringLiteral("Masodik.txt"));
    writeReturn(first, QStringLiteral("Első ügyfél"));
    writeReturn(second, QStringLiteral("Második ügyfél"));
    m_form = window(file(QStringLiteral("EZP11009.txt")));
    FormWindow& r = *m_form;
    MainWindow& w = r.window;
    for (const QString& path : {first, second}) {
        // LoadOther takes the file dialog's choice, then one password.
        AppDialogs::setNextAnswers({path, password});
        w.menuAction(QStringLiteral("LoadOther"))->trigger();
    }
    QCOMPARE(r.model.text(u"Edit1"), QStringLiteral("Második ügyfél"));
    // Newest first; the first of them loads again from the list.
    auto* recent = w.findChild<QMenu*>(QStringLiteral("FileMenu"))->findChildren<QMenu*>().value(0);
    QVERIFY(recent);
    // Emitted by hand so that the menu fills its entries as it would before opening.
    Q_EMIT recent->aboutToShow();
    const QList<QAction*> entries = recent->actions();
    QVERIFY(entries.size() >= 2);
    QVERIFY(entries.at(0)->text().endsWith(QDir::toNativeSeparators(second)));
    QVERIFY(entries.at(1)->text().endsWith(QDir::toNativeSeparators(first)));
    AppDialogs::setNextAnswers({password});
    entries.at(1)->trigger();
    QCOMPARE(r.model.text(u"Edit1"), QStringLiteral("Első ügyfél"));
    // The path is stored in absolute form, whatever form it was chosen in.
    QCOMPARE(w.savedFormPath(), QFileInfo(first).absoluteFilePath());
}

// Makes the application, then runs initTestCase once and init and cleanup around every test slot.
QTEST_MAIN(TestReturnFiles)
#include "TestReturnFiles.moc"
