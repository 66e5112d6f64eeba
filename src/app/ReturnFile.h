#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <memory>

class QLockFile;

// The file a window keeps its return in: its path, whether the window knows
// what is in it (it loaded or saved it, and the file has not changed on disk
// since), and a lock beside it, taken once the window has loaded or saved the
// file, that tells another copy of the program that the file is in use. The
// lock goes with the window; one left by a copy that ended without removing
// it is taken over.
class ReturnFile
{
public:
    explicit ReturnFile(const QString& path);
    ~ReturnFile();
    ReturnFile(const ReturnFile&) = delete;
    ReturnFile& operator=(const ReturnFile&) = delete;

    const QString& path() const { return m_path; }
    // Another file becomes the window's; the old one's lock is given up.
    void setPath(const QString& path);
    // Takes the file's lock if the window has none yet; false, and
    // isInUseElsewhere(), when another copy holds it.
    bool lock();

    // Another copy of the program holds the file.
    bool isInUseElsewhere() const { return m_inUseElsewhere; }
    // Whether writing to `path` would replace a saved return this window
    // does not know: one it neither loaded nor saved, or one changed since.
    bool wouldReplaceUnknown(const QString& path) const;
    // The window has just loaded or saved `path`.
    void remember(const QString& path);

    // The files last loaded or saved, newest first, at most `recentCount`.
    static QStringList recentFiles();
    static void addRecent(const QString& path);
    static constexpr int recentCount = 5;

private:
    QString m_path;
    std::unique_ptr<QLockFile> m_lock;
    bool m_inUseElsewhere = false;
    // What the window knows of a file: where, its time and size then.
    QString m_knownPath;
    QDateTime m_knownModified;
    qint64 m_knownSize = -1;
};
