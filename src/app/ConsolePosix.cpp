// The terminal on Linux and other POSIX systems: the process has it from
// its start; the password is read with the terminal's echo switched off.
#include "Console.h"

#include <QByteArray>

#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <iterator>

namespace Console {

namespace {

termios typedSettings;

// A signal while the echo is off (Ctrl+C at the prompt) must not leave the
// user's terminal without it.
void restoreEchoAndDie(int signal)
{
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &typedSettings);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void write(FILE* stream, const QString& text)
{
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    std::fflush(stream);
}

} // namespace

QStringList arguments(int argc, char* argv[])
{
    QStringList list;
    for (int i = 0; i < argc; ++i)
        list.append(QString::fromLocal8Bit(argv[i]));
    return list;
}

void attach() {}

void useWindowlessPlatform()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

void writeOutput(const QString& text)
{
    write(stdout, text);
}

void writeError(const QString& text)
{
    write(stderr, text);
}

std::optional<QString> readSecretLine(const QString& prompt)
{
    const bool terminal = isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &typedSettings) == 0;
    const int signals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
    void (*previous[std::size(signals)])(int) = {};
    if (terminal) {
        for (size_t i = 0; i < std::size(signals); ++i)
            previous[i] = std::signal(signals[i], restoreEchoAndDie);
        termios silent = typedSettings;
        silent.c_lflag &= ~tcflag_t(ECHO);
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &silent);
        writeError(prompt);
    }
    // Byte by byte, so that nothing past the first line is taken from the input.
    QByteArray line;
    bool ended = true;
    for (char c = 0;;) {
        const ssize_t got = read(STDIN_FILENO, &c, 1);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        ended = false;
        if (c == '\n')
            break;
        line.append(c);
    }
    if (terminal) {
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &typedSettings);
        for (size_t i = 0; i < std::size(signals); ++i)
            std::signal(signals[i], previous[i]);
        // The Enter the user typed was not echoed either.
        writeError(QStringLiteral("\n"));
    }
    if (ended)
        return std::nullopt;
    return QString::fromLocal8Bit(line);
}

} // namespace Console
