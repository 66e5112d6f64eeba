#include "SavedFormCommands.h"

#include "FileReplacement.h"
#include "SaveLoadUi.h"
#include "SavedFormRecord.h"

#include "crypto/Cipher.h"
#include "base/Failure.h"
#include "model/FormModel.h"
#include "base/Windows1250.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

namespace SavedFormCommands {

namespace {

QString fullName(const QString& filePath)
{
    return QDir::toNativeSeparators(QFileInfo(filePath).absoluteFilePath());
}

[[noreturn]] void failCreate(const QString& filePath, const QString& reason)
{
    throw Failure(QStringLiteral("Cannot create file \"%1\". %2").arg(fullName(filePath), reason));
}

[[noreturn]] void failOpen(const QString& filePath, const QString& reason)
{
    throw Failure(QStringLiteral("Cannot open file \"%1\". %2").arg(fullName(filePath), reason));
}

QString askLoadPassword(SaveLoadUi& ui)
{
    return ui.askText(QStringLiteral("Jelszóellenőrzés"), QStringLiteral("Kérem a jelszót"));
}

// The whole content; a read that fails midway fails the load rather than
// passing on the part read so far.
QByteArray readWhole(QIODevice& file, const QString& filePath)
{
    if (!file.isOpen() && !file.open(QIODevice::ReadOnly))
        failOpen(filePath, file.errorString());
    QByteArray content;
    if (!file.isSequential())
        content.reserve(qMax<qint64>(0, file.bytesAvailable()));
    char chunk[16384];
    for (;;) {
        const qint64 count = file.read(chunk, sizeof chunk);
        if (count < 0)
            failOpen(filePath, file.errorString());
        if (count == 0)
            break;
        content.append(chunk, count);
    }
    return content;
}

// The load once the content is read: the key, the cipher, the marker, the
// record and the enabling rules.
bool loadContent(FormModel& model, SaveLoadUi& ui, const QString& password, const QByteArray& content)
{
    Cipher cipher;
    cipher.keyFromPassword(Windows1250::encode(password));
    // One character per byte: anything but Base64 text is refused by the
    // cipher, a stray byte included.
    const QStringList record = SavedFormRecord::fromBytes(cipher.textDecrypt(QString::fromLatin1(content)));
    if (record.isEmpty() || record.constFirst() != SavedFormRecord::marker()) {
        ui.showInformation(QStringLiteral("Hibás jelszó!           ."));
        return false;
    }

    // The return is read into a fresh form, so that nothing of the one
    // before is left where the file has no line; a file that fails midway
    // leaves the form as it was rather than half of each.
    const FormModel::Snapshot before = model.snapshot();
    try {
        model.reset();
        SavedFormRecord::apply(model, record);
        // Choices the record left at their index raised no click: the rules
        // run again for the whole state.
        for (const QString& rule : model.catalogue().afterLoad)
            model.runHandler(rule);
    } catch (const Failure&) {
        model.restore(before);
        throw;
    }
    return true;
}

} // namespace

QString savedFormPath(const QString& folder)
{
    return folder + QStringLiteral("/EZP11009.txt");
}

QString savedFormLocation(const QString& programFolder, const QString& dataFolder)
{
    // Only making a file there tells: access rights, a read-only medium and
    // the system's own folder policies all have their say.
    QTemporaryFile probe(programFolder + QStringLiteral("/.ezp11009-XXXXXX"));
    return savedFormPath(probe.open() ? programFolder : dataFolder);
}

bool save(FormModel& model, SaveLoadUi& ui, const QString& filePath)
{
    const QStringList record = SavedFormRecord::write(model);
    const QString password = ui.askText(QStringLiteral("Kérek egy jelszót!"),
                                        QStringLiteral("A jelszó a későbbi visszatöltésnél kell majd:"));
    if (password.isEmpty())
        return false;

    Cipher cipher;
    cipher.keyFromPassword(Windows1250::encode(password));
    const QByteArray text = cipher.textEncrypt(SavedFormRecord::toBytes(record)).toLatin1();

    const QString folder = QFileInfo(filePath).absolutePath();
    if (!QFileInfo::exists(folder)) {
        if (!QDir().mkpath(folder))
            failCreate(filePath, QStringLiteral("the folder cannot be made"));
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    if (const QString reason = FileReplacement::replace(filePath, text); !reason.isEmpty())
        failCreate(filePath, reason);
    return true;
}

bool load(FormModel& model, SaveLoadUi& ui, const QString& filePath)
{
    const QString password = askLoadPassword(ui);
    if (!QFileInfo::exists(filePath)) {
        ui.showInformation(QStringLiteral("Nincs mentés!           ."));
        return false;
    }
    QFile file(filePath);
    return loadContent(model, ui, password, readWhole(file, filePath));
}

bool load(FormModel& model, SaveLoadUi& ui, QIODevice& file, const QString& fileName)
{
    const QString password = askLoadPassword(ui);
    return loadContent(model, ui, password, readWhole(file, fileName));
}

} // namespace SavedFormCommands
