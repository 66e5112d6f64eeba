#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// What the command line asks of the program:
//   ezp11009 [FILE]                      the window (FILE: a saved return)
//   ezp11009 --print-pdf OUT.pdf FILE    FILE's return printed to OUT.pdf,
//                                        without a window
//   ezp11009 --help | --version
// Needs no application object, and no widgets: the printing runs without
// a display.
namespace CommandLine {

enum class Action { Window, PrintPdf, Help, Version, UsageError };

struct Request
{
    Action action = Action::Window;
    // The saved return named: for the window to open (none: its own file),
    // or to print.
    std::optional<QString> file;
    // PrintPdf: the PDF to write.
    QString pdf;
    // UsageError: what is wrong, for the user.
    QString problem;
};

// The exit statuses of the commands, as the help text lists them.
namespace Exit {
constexpr int printed = 0;
constexpr int programFault = 1; // the program's own data, or a failure it did not foresee
constexpr int usage = 2;
constexpr int noFile = 3;
constexpr int wrongPassword = 4; // an empty or missing one too
constexpr int damagedFile = 5;
constexpr int refused = 6; // the preparation's errors, as the preview shows them
constexpr int pdfNotWritten = 7;
} // namespace Exit

// Whether the arguments (the program's name first) ask for one of the
// program's own commands, which run without a window: the first after the
// name begins with "--" (other than the "--" before a file name) or is
// "-h". Anything else is the window's, and Qt takes its own options
// (-style, -platform) out of it before parse() reads the rest.
bool isCommand(const QStringList& arguments);

// The request the arguments make, the program's name first.
Request parse(const QStringList& arguments);
// The same for what Qt left of the window's arguments: the window, with a
// file or without, or a usage error (a command after Qt's options).
Request parseForWindow(const QStringList& arguments);

// Runs a request other than the window, its messages on the terminal the
// program was started from; gives the exit status. `argv` is the program's,
// for the application object that printing needs.
int run(const Request& request, char* argv[]);

// The texts of --help and --version.
QString helpText();
QString versionText();

} // namespace CommandLine
