// Replacing the saved file on Windows: a temporary file beside it, flushed to
// the disk, then put in its place by the system's own replace call.
#include "FileReplacement.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QScopeGuard>

#include <windows.h>

#include <algorithm>
#include <string>

namespace FileReplacement {

namespace {

QString reason(DWORD error)
{
    wchar_t* text = nullptr;
    const DWORD length =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    QString message =
        length ? QString::fromWCharArray(text, int(length)).trimmed() : QStringLiteral("system error %1").arg(error);
    LocalFree(text);
    return message;
}

std::wstring native(const QString& path)
{
    // The replace call wants full paths: with bare names it fails.
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()).toStdWString();
}

// A handle closed when it goes out of scope.
class Handle
{
public:
    explicit Handle(HANDLE handle)
        : m_handle(handle)
    {
    }
    ~Handle() { close(); }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;

    HANDLE get() const { return m_handle; }
    bool isValid() const { return m_handle != INVALID_HANDLE_VALUE; }
    void close()
    {
        if (isValid())
            CloseHandle(m_handle);
        m_handle = INVALID_HANDLE_VALUE;
    }

private:
    HANDLE m_handle;
};

// A replacement holds its temporary file open, shared with nobody, until it
// is about to move it into place: a file that can be deleted is a leftover,
// one that cannot belongs to a save in progress.
void removeLeftovers(const QString& folder, const QString& targetName)
{
    const QStringList entries = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& entry : entries) {
        if (isTemporaryName(entry, targetName))
            DeleteFileW(native(QDir(folder).filePath(entry)).c_str());
    }
}

QString randomSuffix()
{
    static const char16_t letters[] = u"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString suffix;
    for (int i = 0; i < temporarySuffixLength; ++i)
        suffix.append(QChar(letters[QRandomGenerator::system()->bounded(62)]));
    return suffix;
}

} // namespace

QString replace(const QString& path, const QByteArray& content)
{
    const QFileInfo target(path);
    const QString folder = target.absolutePath();
    const std::wstring targetPath = native(target.absoluteFilePath());
    removeLeftovers(folder, target.fileName());

    // A file that may not be written keeps its content, with the reason
    // opening it for writing gives.
    bool exists = false;
    {
        const Handle existing(CreateFileW(targetPath.c_str(), GENERIC_WRITE,
                                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                          OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!existing.isValid()) {
            const DWORD error = GetLastError();
            if (error != ERROR_FILE_NOT_FOUND)
                return reason(error);
        }
        exists = existing.isValid();
    }

    std::wstring temporaryPath;
    HANDLE created = INVALID_HANDLE_VALUE;
    for (int attempt = 0; attempt < 100 && created == INVALID_HANDLE_VALUE; ++attempt) {
        temporaryPath = native(target.absoluteFilePath() + u'.' + randomSuffix());
        created =
            CreateFileW(temporaryPath.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (created == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS)
            return reason(GetLastError());
    }
    if (created == INVALID_HANDLE_VALUE)
        return reason(ERROR_FILE_EXISTS);
    Handle file(created);
    auto removeTemporary = qScopeGuard([&] {
        file.close();
        DeleteFileW(temporaryPath.c_str());
    });

    for (qsizetype written = 0; written < content.size();) {
        DWORD count = 0;
        const DWORD chunk = DWORD(std::min<qsizetype>(content.size() - written, 1 << 30));
        if (!WriteFile(file.get(), content.constData() + written, chunk, &count, nullptr))
            return reason(GetLastError());
        written += count;
    }
    if (!FlushFileBuffers(file.get()))
        return reason(GetLastError());
    file.close();

    const BOOL moved = exists ? ReplaceFileW(targetPath.c_str(), temporaryPath.c_str(), nullptr,
                                             REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)
                              : MoveFileExW(temporaryPath.c_str(), targetPath.c_str(),
                                            MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    if (!moved)
        return reason(GetLastError());
    removeTemporary.dismiss();
    return {};
}

} // namespace FileReplacement
