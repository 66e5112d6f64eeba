// Replacing the saved file on POSIX systems: a temporary file beside it,
// synced, renamed over it, and the folder synced.
#include "FileReplacement.h"

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include <cerrno>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace FileReplacement {

namespace {

QString reason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// A file descriptor closed when it goes out of scope.
class Descriptor
{
public:
    explicit Descriptor(int fd)
        : m_fd(fd)
    {
    }
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return m_fd; }
    bool isValid() const { return m_fd >= 0; }

private:
    int m_fd;
};

// Every replacement holds an exclusive lock on its temporary file until it
// is renamed, and the lock goes with the process: a file whose lock can be
// taken is a leftover, one whose lock cannot belongs to a save in progress
// (another instance of the program in the same folder).
void removeLeftover(int folder, const char* name)
{
    struct stat entry
    {};
    if (fstatat(folder, name, &entry, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(entry.st_mode) || entry.st_uid != geteuid())
        return;
    const Descriptor file(openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat opened
    {};
    if (!file.isValid() || fstat(file.get(), &opened) != 0 || opened.st_dev != entry.st_dev
        || opened.st_ino != entry.st_ino)
        return;
    if (flock(file.get(), LOCK_EX | LOCK_NB) == 0)
        unlinkat(folder, name, 0);
}

// Best effort: a leftover that cannot be removed does not stop the save.
void removeLeftovers(int folder, const QString& targetName)
{
    DIR* listing = fdopendir(fcntl(folder, F_DUPFD_CLOEXEC, 0));
    if (!listing)
        return;
    rewinddir(listing);
    while (const dirent* entry = readdir(listing)) {
        if (isTemporaryName(QFile::decodeName(entry->d_name), targetName))
            removeLeftover(folder, entry->d_name);
    }
    closedir(listing);
}

// A short write gives no reason; the next one fails with it.
int writeAll(int fd, const QByteArray& content)
{
    for (qsizetype written = 0; written < content.size();) {
        const ssize_t count = ::write(fd, content.constData() + written, size_t(content.size() - written));
        if (count < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        written += count;
    }
    return 0;
}

} // namespace

QString replace(const QString& path, const QByteArray& content)
{
    QFileInfo target(path);
    if (target.isSymLink() && !target.canonicalFilePath().isEmpty())
        target.setFile(target.canonicalFilePath());
    const QByteArray folderPath = QFile::encodeName(target.absolutePath());
    const QByteArray name = QFile::encodeName(target.fileName());

    const Descriptor folder(open(folderPath.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder.isValid())
        return reason(errno);
    removeLeftovers(folder.get(), target.fileName());

    // Renaming would replace a file that may not be written; it keeps its
    // content instead, with the reason opening it for writing gives.
    if (const Descriptor existing(openat(folder.get(), name.constData(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        !existing.isValid() && errno != ENOENT)
        return reason(errno);

    QByteArray temporaryPath = folderPath + '/' + name + '.' + QByteArray(temporarySuffixLength, 'X');
    const Descriptor file(mkostemp(temporaryPath.data(), O_CLOEXEC));
    if (!file.isValid())
        return reason(errno);
    const QByteArray temporaryName = temporaryPath.sliced(folderPath.size() + 1);
    auto removeTemporary = qScopeGuard([&] { unlinkat(folder.get(), temporaryName.constData(), 0); });

    // Held until the file is closed, after the rename. Without it the file
    // is only exposed to another instance's clean-up.
    flock(file.get(), LOCK_EX);
    // The umask may have taken the owner's write permission; nobody else
    // gets any, as the file holds a taxpayer's personal data.
    if (fchmod(file.get(), S_IRUSR | S_IWUSR) != 0)
        return reason(errno);
    if (const int error = writeAll(file.get(), content); error != 0)
        return reason(error);
    if (fsync(file.get()) != 0)
        return reason(errno);
    if (renameat(folder.get(), temporaryName.constData(), folder.get(), name.constData()) != 0)
        return reason(errno);
    removeTemporary.dismiss();

    // The rename is durable only once the folder is synced. File systems that
    // cannot sync a folder say EINVAL; there is nothing more to do on them.
    if (fsync(folder.get()) != 0 && errno != EINVAL)
        return reason(errno);
    return {};
}

} // namespace FileReplacement
