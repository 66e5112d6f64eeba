#include "ReturnFile.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLockFile>
#include <QSettings>

namespace {

QSettings settings()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QCoreApplication::applicationName(),
                     QCoreApplication::applicationName());
}

const QString recentKey = QStringLiteral("recentFiles");

} // namespace

ReturnFile::ReturnFile(const QString& path)
{
    setPath(path);
}

ReturnFile::~ReturnFile() = default;

void ReturnFile::setPath(const QString& path)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    if (absolute == m_path && m_lock)
        return;
    m_path = absolute;
    m_lock.reset();
    m_inUseElsewhere = false;
}

bool ReturnFile::lock()
{
    if (m_lock)
        return true;
    auto lock = std::make_unique<QLockFile>(m_path + QStringLiteral(".lock"));
    // A lock is stale only when the copy that took it is gone.
    lock->setStaleLockTime(0);
    if (lock->tryLock(0)) {
        m_lock = std::move(lock);
        m_inUseElsewhere = false;
        return true;
    }
    // A folder that cannot hold the lock (read-only, not made yet) says
    // nothing about other copies.
    m_inUseElsewhere = lock->error() == QLockFile::LockFailedError;
    return !m_inUseElsewhere;
}

bool ReturnFile::wouldReplaceUnknown(const QString& path) const
{
    const QFileInfo file(path);
    if (!file.exists())
        return false;
    return file.absoluteFilePath() != m_knownPath || file.lastModified() != m_knownModified
           || file.size() != m_knownSize;
}

void ReturnFile::remember(const QString& path)
{
    const QFileInfo file(path);
    m_knownPath = file.absoluteFilePath();
    m_knownModified = file.lastModified();
    m_knownSize = file.size();
}

QStringList ReturnFile::recentFiles()
{
    return settings().value(recentKey).toStringList();
}

void ReturnFile::addRecent(const QString& path)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    QStringList recent = recentFiles();
    recent.removeAll(absolute);
    recent.prepend(absolute);
    settings().setValue(recentKey, recent.mid(0, recentCount));
}
