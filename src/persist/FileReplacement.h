#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

// Replacing a file whole so that a crash or a power cut at any moment leaves
// either the old file or the new one under its name, never a mix or none:
// the new content goes to a temporary file beside the old one, is synced to
// the disk and takes the old one's place in one step of the file system.
// One source file per system: POSIX (the folder is synced too, so that the
// rename lasts) and Windows.
//
// QSaveFile does the same in fewer lines but loses what a saved return needs:
// it ignores a failed sync of the file, so a disk that never wrote it reports
// a save; it does not sync the folder after the rename, which a power cut
// can undo; and the temporary files of a process that died midway stay
// beside the return for good, under names no one removes.
namespace FileReplacement {

// Replaces the file at `path` (created if missing) with `content`; on POSIX
// readable and writable by its owner only, on Windows with the folder's
// access rights. Returns the system's reason when it fails, an empty string
// when the new file is in place and synced.
// A failure before the rename leaves the old file as it was and no temporary
// file; only the sync of the folder comes after it, so when that fails the
// new file is in place but may not outlast a power cut. An existing file
// that may not be written fails the replacement, as opening it for writing
// would. A symbolic link is followed (POSIX): the file it points to is
// replaced.
//
// Before anything else it removes the temporary files that earlier
// replacements of the same file left when their process died: files of the
// temporary name pattern, regular, owned by this user (POSIX) and not held
// by a replacement still running.
[[nodiscard]] QString replace(const QString& path, const QByteArray& content);

// Whether `fileName` is of the temporary pattern for `targetName`: the
// target's name, ".", and six ASCII letters or digits.
[[nodiscard]] bool isTemporaryName(QStringView fileName, QStringView targetName);

// The length of the temporary name's random part.
inline constexpr int temporarySuffixLength = 6;

} // namespace FileReplacement
