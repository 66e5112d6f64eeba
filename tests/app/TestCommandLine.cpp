#include "FormWindow.h"
#include "PdfReader.h"
#include "StartedReturn.h"
#include "TestLocales.h"

#include "app/CommandLine.h"
#include "app/FieldMarks.h"
#include "persist/SaveLoadUi.h"
#include "persist/SavedFormCommands.h"
#include "print/ReportPainter.h"

#include <QDir>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

// The program run as the user runs it from a shell: its arguments, printing
// a saved return to a PDF without a window, and what it says and exits with.
class TestCommandLine : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void windowArguments_data();
    void windowArguments();
    void commands_data();
    void commands();
    void samePagesAsTheWindow();

private:
    QTemporaryDir m_fixtures;
};

namespace {

const QString password = QStringLiteral("Pénz-2011");

// The returns the commands read, by file name.
const QString goodReturn = QStringLiteral("ugyfel.txt");
const QString damagedReturn = QStringLiteral("serult.txt");
const QString debtsNotANumber = QStringLiteral("tartozas.txt");
const QString failedCheck = QStringLiteral("hibas-email.txt");
const QString longName = QStringLiteral("hosszu-nev.txt");

struct Answering : SaveLoadUi
{
    QString askText(const QString&, const QString&) override { return password; }
    void showInformation(const QString&) override {}
};

// Every page filled, with identifiers that pass their checks.
void fill(StartedReturn& r)
{
    r.fill();
    r.model.setText(u"Edit5", QStringLiteral("12345676-2-08"));
    r.model.setText(u"Edit7", QStringLiteral("8376930001"));
    r.model.setText(u"Edit14", QStringLiteral("11773339-15404444-03540004"));
}

bool save(StartedReturn& r, const QString& path)
{
    Answering ui;
    return SavedFormCommands::save(r.model, ui, path);
}

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The program as a shell starts it: no display, and no platform named, so
// that it chooses one that needs none; amounts read the Hungarian way.
QProcessEnvironment shellEnvironment()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("hu_HU.UTF-8"));
    // A session's runtime folder (this process's, made where there was
    // none): without one Qt says so on standard error, which is the
    // program's to speak on here.
    static const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    return environment;
}

QString quoted(const QString& argument)
{
    return u'\'' + QString(argument).replace(u'\'', QStringLiteral("'\\''")) + u'\'';
}

struct Run
{
    int status = -1;
    QString output;
    QString error;
};

// Runs the program with the input given on a pipe.
Run runPiped(const QStringList& arguments, const QByteArray& input)
{
    QProcess process;
    process.setProcessEnvironment(shellEnvironment());
    process.start(QStringLiteral(EZP_PROGRAM), arguments);
    process.write(input);
    process.closeWriteChannel();
    Run run;
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.status = process.exitCode();
    run.output = QString::fromUtf8(process.readAllStandardOutput());
    run.error = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// Runs the program on a terminal of its own (util-linux's script gives it
// one), typing the input once it asks. The terminal's settings are listed
// after it ends, so that a test sees whether it has its echo back.
Run runOnTerminal(const QStringList& arguments, const QByteArray& typed)
{
    QStringList command{quoted(QStringLiteral(EZP_PROGRAM))};
    for (const QString& argument : arguments)
        command.append(quoted(argument));
    const QString script = command.join(u' ') + QStringLiteral("; status=$?; stty -a; exit $status");
    QProcess process;
    QProcessEnvironment environment = shellEnvironment();
    environment.insert(QStringLiteral("SHELL"), QStringLiteral("/bin/sh"));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral("script"), {QStringLiteral("-qec"), script, QStringLiteral("/dev/null")});
    Run run;
    QByteArray said;
    // Typed only once the prompt is there: earlier, the terminal would still echo.
    while (!said.contains("Jelszó: ")) {
        if (!process.waitForReadyRead(120000))
            return run;
        said += process.readAllStandardOutput();
    }
    process.write(typed);
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.status = process.exitCode();
    run.error = QString::fromUtf8(said + process.readAllStandardOutput());
    return run;
}

// The words of every page, in reading order.
QStringList pdfWords(const QString& file)
{
    QStringList words;
    const int pages = int(PdfReader::pageSizes(file).size());
    for (int page = 1; page <= pages; ++page)
        words += PdfReader::pageText(file, page).split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    return words;
}

} // namespace

void TestCommandLine::initTestCase()
{
    QVERIFY2(PdfReader::toolsPresent(), "pdfinfo and pdftotext (poppler-utils) are needed");
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("script")).isEmpty(), "script (util-linux) is needed");
    QVERIFY(m_fixtures.isValid());
    const QLocale hungarian = TestLocales::hungarian();

    StartedReturn good(hungarian);
    fill(good);
    QVERIFY(save(good, m_fixtures.filePath(goodReturn)));

    // A character that cannot be in a saved file, amid its text.
    QByteArray damaged = contents(m_fixtures.filePath(goodReturn));
    QVERIFY(damaged.size() > 100);
    damaged[damaged.size() / 2] = '#';
    QVERIFY(writeFile(m_fixtures.filePath(damagedReturn), damaged));

    StartedReturn debts(hungarian);
    fill(debts);
    debts.model.setCell(debts.model.field(u"AdvStringGrid1"), 3, 2, QStringLiteral("sok"));
    QVERIFY(save(debts, m_fixtures.filePath(debtsNotANumber)));

    StartedReturn email(hungarian);
    fill(email);
    email.model.setText(u"Edit8", QStringLiteral("nem e-mail cím"));
    QVERIFY(save(email, m_fixtures.filePath(failedCheck)));

    // More than the printout holds, as a file from elsewhere may have it.
    StartedReturn name(hungarian);
    fill(name);
    name.model.setText(u"Edit1", QStringLiteral("Ezüstpataki Regionális Mezőgazdasági Termelő Kft. ").repeated(40));
    QVERIFY(save(name, m_fixtures.filePath(longName)));
}

void TestCommandLine::windowArguments_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("window");
    QTest::addColumn<QString>("file");

    QTest::newRow("none: the window on its own file") << QStringList{} << true << QString();
    QTest::newRow("a file: the window on it") << QStringList{"Patakmenti.txt"} << true << "Patakmenti.txt";
    QTest::newRow("a file whose name begins with a dash") << QStringList{"--", "-uj-.txt"} << true << "-uj-.txt";
    QTest::newRow("two files") << QStringList{"a.txt", "b.txt"} << false << QString();
    QTest::newRow("an option Qt did not take") << QStringList{"-x", "a.txt"} << false << QString();
}

// What main() hands the window: the arguments that are no command of the
// program's own, once Qt has taken its own options out.
void TestCommandLine::windowArguments()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, window);
    QFETCH(QString, file);

    arguments.prepend(QStringLiteral("ezp11009"));
    QVERIFY(!CommandLine::isCommand(arguments));
    const CommandLine::Request request = CommandLine::parseForWindow(arguments);
    QCOMPARE(request.action == CommandLine::Action::Window, window);
    QCOMPARE(request.file.has_value(), !file.isEmpty());
    QCOMPARE(request.file.value_or(QString()), file);
    if (!window)
        QVERIFY(!request.problem.isEmpty());
}

void TestCommandLine::commands_data()
{
    QTest::addColumn<QStringList>("arguments"); // {dir}: the folder of the returns
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<bool>("terminal");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("output"); // in standard output
    QTest::addColumn<QString>("error");  // in standard error; none said on a pipe when empty
    QTest::addColumn<bool>("written");   // the PDF named after --print-pdf

    auto print = [](const QString& pdf, const QString& file) {
        return QStringList{QStringLiteral("--print-pdf"), QStringLiteral("{dir}/") + pdf,
                           QStringLiteral("{dir}/") + file};
    };
    const QByteArray typed = password.toUtf8() + '\n';

    QTest::newRow("right password; the first line only is read")
        << print("ugyfel.pdf", goodReturn) << typed + "masik sor\n"
        << false << 0 << QString() << QString() << true;
    QTest::newRow("password file from Windows: byte order mark, CR LF")
        << print("ugyfel.pdf", goodReturn) << "\xEF\xBB\xBF" + password.toUtf8() + "\r\n"
        << false << 0 << QString() << QString() << true;
    QTest::newRow("password on a terminal, not echoed")
        << print("ugyfel.pdf", goodReturn) << typed << true << 0 << QString() << QString() << true;
    QTest::newRow("wrong password") << print("ugyfel.pdf", goodReturn) << QByteArray("pénz-2011\n") << false << 4
                                    << QString() << "Hibás jelszó, a fájl nem nyitható meg: {dir}/ugyfel.txt\n"
                                    << false;
    QTest::newRow("wrong password on a terminal") << print("ugyfel.pdf", goodReturn) << QByteArray("rossz\n") << true
                                                  << 4 << QString() << "Hibás jelszó" << false;
    QTest::newRow("no password") << print("ugyfel.pdf", goodReturn) << QByteArray() << false << 4 << QString()
                                 << "Nincs jelszó: a program a szabványos bemenet első sorából olvassa, és az üres.\n"
                                 << false;
    QTest::newRow("missing file") << print("nincs.pdf", QStringLiteral("nincs.txt")) << typed << false << 3 << QString()
                                  << "Nincs ilyen fájl: {dir}/nincs.txt\n"
                                  << false;
    QTest::newRow("damaged file") << print("serult.pdf", damagedReturn) << typed << false << 5 << QString()
                                  << "A fájl sérült, nem olvasható be: {dir}/serult.txt\n  Invalid Base64 Character\n"
                                  << false;
    QTest::newRow("refused print: a debts amount that is not a number")
        << print("tartozas.pdf", debtsNotANumber) << typed << false << 6 << QString()
        << "Nem nyomtatható: {dir}/tartozas.txt\nA nyomtatvány előkészítése nem sikerült:\n"
           "  A köztartozások táblázatában a 2. sor összege nem szám: „sok”.\n"
        << false;
    QTest::newRow("a failed check is told, and the return printed as the preview prints it")
        << print("hibas-email.pdf", failedCheck) << typed << false << 0 << QString()
        << "Figyelem! A bevallás ellenőrzése hibát talált ({dir}/hibas-email.txt), a PDF mégis elkészült:\n  " << true;
    QTest::newRow("a text that prints cut is told")
        << print("hosszu-nev.pdf", longName) << typed << false << 0 << QString()
        << "Figyelem! Rövidítse le ezeket a szövegeket, mert nem férnek el teljesen a nyomtatványon "
           "({dir}/hosszu-nev.txt):\n  "
        << true;
    QTest::newRow("the PDF's folder is missing")
        << print("nincs/ugyfel.pdf", goodReturn) << typed << false << 7 << QString()
        << "A PDF nem írható: {dir}/nincs/ugyfel.pdf\n  " << false;
    QTest::newRow("the PDF in the return's place")
        << print(goodReturn, goodReturn) << typed << false << 2 << QString()
        << "A PDF nem kerülhet a bevallás fájljának helyére: {dir}/ugyfel.txt\n"
        << false;
    QTest::newRow("--help") << QStringList{"--help"} << QByteArray() << false << 0
                            << "ezp11009 --print-pdf KIMENET.pdf FÁJL\n"
                            << QString() << false;
    QTest::newRow("--version") << QStringList{"--version"} << QByteArray() << false << 0
                               << QStringLiteral("ezp11009 %1\n").arg(QStringLiteral(EZP_VERSION)) << QString()
                               << false;
    QTest::newRow("usage error: an unknown option")
        << QStringList{"--print", "{dir}/ugyfel.pdf", "{dir}/ugyfel.txt"} << typed << false << 2 << QString()
        << "Ismeretlen kapcsoló: --print\nA használat leírása: ezp11009 --help\n"
        << false;
    QTest::newRow("usage error: no return named")
        << QStringList{"--print-pdf", "{dir}/ugyfel.pdf"} << typed << false << 2 << QString()
        << "A --print-pdf után két név áll: a készülő PDF-é és a mentett bevallásé.\n"
        << false;
}

void TestCommandLine::commands()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);
    QFETCH(bool, terminal);
    QFETCH(int, status);
    QFETCH(QString, output);
    QFETCH(QString, error);
    QFETCH(bool, written);

    // The returns in a folder of their own, so that whatever the command
    // leaves there shows.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QStringList returns{goodReturn, damagedReturn, debtsNotANumber, failedCheck, longName};
    for (const QString& name : returns)
        QVERIFY(QFile::copy(m_fixtures.filePath(name), dir.filePath(name)));
    for (QString& argument : arguments)
        argument.replace(QStringLiteral("{dir}"), dir.path());
    error.replace(QStringLiteral("{dir}"), dir.path());
    const QString pdf = arguments.value(0) == QStringLiteral("--print-pdf") ? arguments.value(1) : QString();

    const Run run = terminal ? runOnTerminal(arguments, input) : runPiped(arguments, input);
    QVERIFY2(run.status == status, qPrintable(QStringLiteral("exit status %1, expected %2; said:\n%3%4")
                                                  .arg(run.status)
                                                  .arg(status)
                                                  .arg(run.output, run.error)));
    if (!output.isEmpty())
        QVERIFY2(run.output.contains(output), qPrintable(run.output));
    if (!error.isEmpty())
        QVERIFY2(run.error.contains(error), qPrintable(run.error));
    else if (!terminal)
        QVERIFY2(run.error.isEmpty(), qPrintable(run.error));
    if (terminal) {
        // Asked for, not echoed, and the terminal as it was after.
        QVERIFY2(run.error.startsWith(QStringLiteral("Jelszó: ")), qPrintable(run.error));
        QVERIFY2(!run.error.contains(QString::fromUtf8(input).trimmed()), qPrintable(run.error));
        static const QRegularExpression echoOn(QStringLiteral("(^|\\s)echo(\\s|$)"));
        QVERIFY2(run.error.contains(echoOn), qPrintable(run.error));
    }

    // The PDF where it was asked for, whole, or nothing at all: no
    // temporary file left beside it, and the returns as they were.
    QStringList expected = returns;
    if (written)
        expected.append(QFileInfo(pdf).fileName());
    expected.sort();
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name), expected);
    for (const QString& name : returns)
        QVERIFY2(contents(dir.filePath(name)) == contents(m_fixtures.filePath(name)), qPrintable(name));
    if (written)
        QVERIFY(!PdfReader::pageSizes(pdf).isEmpty());
}

void TestCommandLine::samePagesAsTheWindow()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = m_fixtures.filePath(goodReturn);
    const QString printed = dir.filePath(QStringLiteral("parancssor.pdf"));
    const Run run = runPiped({QStringLiteral("--print-pdf"), printed, file}, password.toUtf8() + '\n');
    QVERIFY2(run.status == 0, qPrintable(run.error));

    // The window's printout of the same file: loaded into the window's form,
    // prepared by its print command and printed to a PDF by a printer, as
    // "Nyomtatás" and its preview do.
    FormWindow r;
    QCOMPARE(SavedFormCommands::open(r.model, password, file), SavedFormCommands::Opened::Loaded);
    r.window.fieldMarks()->printAttempted();
    CapturingPrintUi preview;
    QVERIFY(r.print.run(r.model, preview));
    const QString windowPdf = dir.filePath(QStringLiteral("ablak.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(windowPdf);
    QVERIFY(ReportPainter::printReport(preview.previewed, printer));

    const QStringList windowWords = pdfWords(windowPdf);
    QVERIFY(windowWords.contains(QStringLiteral("Kovács")));
    QCOMPARE(PdfReader::pageSizes(printed), PdfReader::pageSizes(windowPdf));
    QCOMPARE(pdfWords(printed), windowWords);
    // Whose return it is, as the window names its print job.
    QCOMPARE(PdfReader::title(printed), QStringLiteral("Kovács és Társa Kft. – EZP11009"));
}

QTEST_MAIN(TestCommandLine)
#include "TestCommandLine.moc"
