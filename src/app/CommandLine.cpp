#include "CommandLine.h"

#include "Console.h"
#include "base/Failure.h"
#include "core/SavedFormPdf.h"
#include "print/ReportEngine.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>

namespace CommandLine {

namespace {

const QString programName = QStringLiteral("ezp11009");

Request usage(const QString& problem)
{
    Request request;
    request.action = Action::UsageError;
    request.problem = problem;
    return request;
}

Request only(Action action, const QStringList& arguments)
{
    if (arguments.size() > 2)
        return usage(QStringLiteral("A %1 mellé nem kell más.").arg(arguments.at(1)));
    Request request;
    request.action = action;
    return request;
}

Request window(const QString& file)
{
    Request request;
    request.file = file;
    return request;
}

int fail(int status, const QString& message)
{
    Console::writeError(message + u'\n');
    return status;
}

QString shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

QString indented(const QStringList& lines)
{
    return QStringLiteral("  ") + lines.join(QStringLiteral("\n  "));
}

// What the preview shows beside the pages it prints; the PDF is made all the
// same.
void tellNotes(const SavedFormPdf::Result& result, const QString& file)
{
    QString notes;
    if (!result.failedChecks.isEmpty())
        notes += QStringLiteral("Figyelem! A bevallás ellenőrzése hibát talált (%1), a PDF mégis elkészült:\n%2\n")
                     .arg(shown(file), indented(result.failedChecks));
    if (!result.cutTexts.isEmpty())
        notes += QStringLiteral("Figyelem! Rövidítse le ezeket a szövegeket, mert nem férnek el teljesen a "
                                "nyomtatványon (%1):\n%2\n")
                     .arg(shown(file), indented(result.cutTexts));
    if (!notes.isEmpty())
        Console::writeError(notes);
}

int printPdf(const Request& request, char* argv[])
{
    const QString file = request.file.value_or(QString());
    // No password is asked for a file that is not there.
    if (!QFileInfo::exists(file))
        return fail(Exit::noFile, QStringLiteral("Nincs ilyen fájl: %1").arg(shown(file)));
    // A slip in a shell loop must not print a return over itself.
    if (QFileInfo(file) == QFileInfo(request.pdf))
        return fail(Exit::usage,
                    QStringLiteral("A PDF nem kerülhet a bevallás fájljának helyére: %1").arg(shown(request.pdf)));

    Console::useWindowlessPlatform();
    // The arguments are read already: Qt is given none of them, so that it
    // takes no file named like one of its options.
    int qtArgumentCount = 1;
    QGuiApplication application(qtArgumentCount, argv);
    QGuiApplication::setApplicationName(programName);
    std::optional<QString> password = Console::readSecretLine(QStringLiteral("Jelszó: "));
    if (password) {
        // A password file saved on Windows, by Notepad say: a byte order
        // mark before the line, a carriage return after it.
        if (password->startsWith(QChar(0xFEFF)))
            password->remove(0, 1);
        if (password->endsWith(u'\r'))
            password->chop(1);
    }
    // The window never saves under an empty password.
    if (!password || password->isEmpty())
        return fail(Exit::wrongPassword,
                    QStringLiteral("Nincs jelszó: a program a szabványos bemenet első sorából olvassa, és az üres."));

    SavedFormPdf::Result result;
    try {
        result = SavedFormPdf::write(file, *password, request.pdf);
    } catch (const Failure& failure) {
        return fail(Exit::programFault,
                    QStringLiteral("Váratlan hiba, a PDF nem készült el (%1): %2").arg(shown(file), failure.message()));
    }

    using SavedFormPdf::Outcome;
    switch (result.outcome) {
    case Outcome::Written:
        tellNotes(result, file);
        return Exit::printed;
    case Outcome::NoFile:
        return fail(Exit::noFile, QStringLiteral("Nincs ilyen fájl: %1").arg(shown(file)));
    case Outcome::WrongPassword:
        return fail(Exit::wrongPassword, QStringLiteral("Hibás jelszó, a fájl nem nyitható meg: %1").arg(shown(file)));
    case Outcome::Damaged:
        return fail(
            Exit::damagedFile,
            QStringLiteral("A fájl sérült, nem olvasható be: %1\n%2").arg(shown(file), indented(result.details)));
    case Outcome::Refused:
        return fail(Exit::refused, QStringLiteral("Nem nyomtatható: %1\n%2:\n%3")
                                       .arg(shown(file), ReportEngine::errorHeading(), indented(result.details)));
    case Outcome::NotWritten:
        return fail(Exit::pdfNotWritten,
                    QStringLiteral("A PDF nem írható: %1\n%2").arg(shown(request.pdf), indented(result.details)));
    }
    return Exit::programFault;
}

} // namespace

bool isCommand(const QStringList& arguments)
{
    if (arguments.size() < 2)
        return false;
    const QString& first = arguments.at(1);
    return (first.startsWith(QStringLiteral("--")) && first != QStringLiteral("--")) || first == QStringLiteral("-h");
}

Request parse(const QStringList& arguments)
{
    if (arguments.size() < 2)
        return {};
    const QString& first = arguments.at(1);
    if (first == QStringLiteral("--print-pdf")) {
        if (arguments.size() != 4 || arguments.at(2).isEmpty() || arguments.at(3).isEmpty())
            return usage(QStringLiteral("A --print-pdf után két név áll: a készülő PDF-é és a mentett bevallásé."));
        Request request;
        request.action = Action::PrintPdf;
        request.pdf = arguments.at(2);
        request.file = arguments.at(3);
        return request;
    }
    if (first == QStringLiteral("--help") || first == QStringLiteral("-h"))
        return only(Action::Help, arguments);
    if (first == QStringLiteral("--version"))
        return only(Action::Version, arguments);
    // "--" lets a file name begin with a dash.
    if (first == QStringLiteral("--") && arguments.size() == 3)
        return window(arguments.at(2));
    if (first.startsWith(u'-') && first != QStringLiteral("--"))
        return usage(QStringLiteral("Ismeretlen kapcsoló: %1").arg(first));
    if (arguments.size() == 2)
        return window(first);
    return usage(QStringLiteral("Egyszerre egy fájl nyitható meg."));
}

Request parseForWindow(const QStringList& arguments)
{
    const Request request = parse(arguments);
    if (request.action == Action::UsageError || request.action == Action::Window)
        return request;
    return usage(QStringLiteral("Ezt a kapcsolót a program neve után, elsőként kell megadni: %1").arg(arguments.at(1)));
}

int run(const Request& request, char* argv[])
{
    Console::attach();
    switch (request.action) {
    case Action::Help:
        Console::writeOutput(helpText());
        return Exit::printed;
    case Action::Version:
        Console::writeOutput(versionText());
        return Exit::printed;
    case Action::PrintPdf:
        return printPdf(request, argv);
    case Action::UsageError:
        return fail(Exit::usage,
                    QStringLiteral("%1\nA használat leírása: %2 --help").arg(request.problem, programName));
    case Action::Window:
        break;
    }
    return fail(Exit::usage, QStringLiteral("A használat leírása: %1 --help").arg(programName));
}

QString helpText()
{
    return QStringLiteral("%1 – Helyi iparűzési adóbevallás, Ezüstpatak, 2011 (EZP11009)\n"
                          "\n"
                          "Használat:\n"
                          "  %1\n"
                          "      Megnyitja a nyomtatványt kitöltésre.\n"
                          "  %1 FÁJL\n"
                          "      Megnyitja a nyomtatványt, és betölti a FÁJL mentett bevallást; az\n"
                          "      ablak ebbe a fájlba ment. Ha a FÁJL még nincs meg, üres bevallással\n"
                          "      indul, és az első mentés hozza létre.\n"
                          "  %1 --print-pdf KIMENET.pdf FÁJL\n"
                          "      A FÁJL mentett bevallást ablak nélkül PDF-be nyomtatja, ugyanazokat\n"
                          "      az oldalakat, amelyeket a program ablakából nyomtatna. A jelszót a\n"
                          "      szabványos bemenet első sorából olvassa (például: < jelszo.txt);\n"
                          "      terminálon bekéri, és nem írja ki, amit begépel. A parancssorban\n"
                          "      jelszó nem adható meg. Ha nem sikerül, PDF nem készül, és a\n"
                          "      KIMENET.pdf marad, ami volt.\n"
                          "  %1 --help       ez a leírás\n"
                          "  %1 --version    a program változata\n"
                          "\n"
                          "Kilépési kódok:\n"
                          "  %2  elkészült a PDF\n"
                          "  %3  a program hibája (hibás adatok, váratlan hiba)\n"
                          "  %4  hibás parancssor\n"
                          "  %5  nincs ilyen fájl\n"
                          "  %6  hibás vagy hiányzó jelszó\n"
                          "  %7  sérült, nem olvasható fájl\n"
                          "  %8  a bevallás nem nyomtatható (az előkészítés hibái)\n"
                          "  %9  a PDF nem írható\n")
        .arg(programName)
        .arg(Exit::printed)
        .arg(Exit::programFault)
        .arg(Exit::usage)
        .arg(Exit::noFile)
        .arg(Exit::wrongPassword)
        .arg(Exit::damagedFile)
        .arg(Exit::refused)
        .arg(Exit::pdfNotWritten);
}

QString versionText()
{
    return QStringLiteral("%1 %2\nHelyi iparűzési adóbevallás, Ezüstpatak, 2011 (EZP11009)\n")
        .arg(programName, QStringLiteral(EZP_VERSION));
}

} // namespace CommandLine
