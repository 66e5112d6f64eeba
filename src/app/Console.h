#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The terminal the program was started from, for the commands it runs
// without a window. Where Linux and Windows differ, one source file each
// (ConsolePosix.cpp, ConsoleWindows.cpp).
namespace Console {

// The program's arguments, its own name first, as the system passed them:
// on Windows from the wide command line, so that a file name outside the
// code page survives. Needs no application object.
QStringList arguments(int argc, char* argv[]);

// Makes standard input, output and error reach the terminal the program was
// started from, where they are not redirected. A Windows program built for
// the desktop has no console of its own: it attaches to its parent's
// (cmd.exe's). Elsewhere there is nothing to do.
void attach();

// Chooses a platform that needs no display for a command that shows no
// window, unless the user named one (QT_QPA_PLATFORM): on Linux the
// offscreen one, which still finds the system's fonts. Windows' own needs no
// display and keeps the system's fonts. Before the application is made.
void useWindowlessPlatform();

// Writes a text to standard output or standard error in the terminal's
// encoding, as it stands (no line break added).
void writeOutput(const QString& text);
void writeError(const QString& text);

// The first line of standard input up to its line feed, which is not part
// of it. On a terminal `prompt` is written to standard error first and the
// typing is not echoed. Null when the input ends before its first character.
std::optional<QString> readSecretLine(const QString& prompt);

} // namespace Console
