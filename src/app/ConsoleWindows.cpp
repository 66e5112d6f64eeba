// The terminal on Windows. The program is built for the desktop (no console
// window of its own opens beside the form), so a command run from cmd.exe
// attaches to cmd.exe's console; streams redirected to a file or a pipe keep
// their target.
#include "Console.h"

#include <QStringDecoder>

// windows.h first: the other system headers build on it.
#include <windows.h>

#include <shellapi.h>

#include <cstdio>
#include <string>

namespace Console {

namespace {

HANDLE input = nullptr;
DWORD typedMode = 0;

// Ctrl+C at the prompt ends the program: the console it shares with cmd.exe
// gets its echo back first.
BOOL WINAPI restoreEcho(DWORD)
{
    SetConsoleMode(input, typedMode);
    return FALSE;
}

bool isRedirected(DWORD stream)
{
    const HANDLE handle = GetStdHandle(stream);
    return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

// Points a standard stream at the console, for the system's calls and the C
// library's alike.
void toConsole(DWORD stream, const wchar_t* device, FILE* file, const wchar_t* mode)
{
    const HANDLE handle = CreateFileW(device, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                      OPEN_EXISTING, 0, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return;
    SetStdHandle(stream, handle);
    FILE* reopened = nullptr;
    _wfreopen_s(&reopened, device, mode, file);
}

void write(DWORD stream, const QString& text)
{
    const HANDLE handle = GetStdHandle(stream);
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE)
        return;
    DWORD mode = 0;
    DWORD written = 0;
    // The console takes the text as it is; a file or a pipe takes UTF-8.
    if (GetConsoleMode(handle, &mode)) {
        const std::wstring wide = text.toStdWString();
        WriteConsoleW(handle, wide.data(), DWORD(wide.size()), &written, nullptr);
    } else {
        const QByteArray bytes = text.toUtf8();
        WriteFile(handle, bytes.constData(), DWORD(bytes.size()), &written, nullptr);
    }
}

} // namespace

QStringList arguments(int, char*[])
{
    QStringList list;
    int count = 0;
    if (wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count)) {
        for (int i = 0; i < count; ++i)
            list.append(QString::fromWCharArray(wide[i]));
        LocalFree(wide);
    }
    return list;
}

void attach()
{
    // Which streams were redirected is known only before the console is attached.
    const bool in = isRedirected(STD_INPUT_HANDLE);
    const bool out = isRedirected(STD_OUTPUT_HANDLE);
    const bool error = isRedirected(STD_ERROR_HANDLE);
    if (!AttachConsole(ATTACH_PARENT_PROCESS))
        return;
    if (!in)
        toConsole(STD_INPUT_HANDLE, L"CONIN$", stdin, L"r");
    if (!out)
        toConsole(STD_OUTPUT_HANDLE, L"CONOUT$", stdout, L"w");
    if (!error)
        toConsole(STD_ERROR_HANDLE, L"CONOUT$", stderr, L"w");
}

void useWindowlessPlatform() {}

void writeOutput(const QString& text)
{
    write(STD_OUTPUT_HANDLE, text);
}

void writeError(const QString& text)
{
    write(STD_ERROR_HANDLE, text);
}

std::optional<QString> readSecretLine(const QString& prompt)
{
    input = GetStdHandle(STD_INPUT_HANDLE);
    if (input == nullptr || input == INVALID_HANDLE_VALUE)
        return std::nullopt;
    if (GetConsoleMode(input, &typedMode)) {
        writeError(prompt);
        SetConsoleCtrlHandler(restoreEcho, TRUE);
        SetConsoleMode(input, (typedMode & ~DWORD(ENABLE_ECHO_INPUT)) | ENABLE_LINE_INPUT | ENABLE_PROCESSED_INPUT);
        std::wstring line;
        bool ended = true;
        wchar_t c = 0;
        DWORD got = 0;
        while (ReadConsoleW(input, &c, 1, &got, nullptr) && got == 1) {
            ended = false;
            if (c == L'\n')
                break;
            line.push_back(c);
        }
        SetConsoleMode(input, typedMode);
        SetConsoleCtrlHandler(restoreEcho, FALSE);
        writeError(QStringLiteral("\n"));
        if (ended)
            return std::nullopt;
        return QString::fromStdWString(line);
    }
    // A file or a pipe: byte by byte, so that nothing past the first line is taken.
    QByteArray line;
    bool ended = true;
    char c = 0;
    DWORD got = 0;
    while (ReadFile(input, &c, 1, &got, nullptr) && got == 1) {
        ended = false;
        if (c == '\n')
            break;
        line.append(c);
    }
    if (ended)
        return std::nullopt;
    // Notepad saves UTF-8 today, older editors the system's code page.
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(line);
    return utf8.hasError() ? QString::fromLocal8Bit(line) : text;
}

} // namespace Console
