#include "SavedFormCommands.h"

#include "FileReplacement.h"
#include "SaveLoadUi.h"
#include "SavedFormRecord.h"

#include "base/Failure.h"
#include "base/Windows1250.h"
#include "crypto/Cipher.h"
#include "model/Catalogue.h"
#include "model/FormModel.h"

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

const QString wrongPassword = QStringLiteral("Hibás jelszó!           .");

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

// The load once the content is read: the key, the cipher, the marker, a
// fresh form, the record and the enabling rules.
Opened openContent(FormModel& model, const QString& password, const QByteArray& content)
{
    Cipher cipher;
    cipher.keyFromPassword(Windows1250::encode(password));
    // One character per byte: anything but Base64 text is refused by the
    // cipher, a stray byte included.
    const QStringList record = SavedFormRecord::fromBytes(cipher.textDecrypt(QString::fromLatin1(content)));
    if (record.isEmpty() || record.constFirst() != SavedFormRecord::marker())
        return Opened::WrongPassword;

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
    return Opened::Loaded;
}

// The password asked for until it opens the content or the user gives up.
bool loadContent(FormModel& model, SaveLoadUi& ui, QString password, const QByteArray& content)
{
    // A save never uses the empty password: it is a cancelled prompt.
    while (!password.isEmpty()) {
        if (openContent(model, password, content) == Opened::Loaded)
            return true;
        ui.showInformation(wrongPassword);
        password = askLoadPassword(ui);
    }
    return false;
}

} // namespace

QString savedFormPath(const QString& folder)
{
    // The form's code names its saved form: next year's form keeps its own.
    return folder + u'/' + Catalogue::standard().formCode + QStringLiteral(".txt");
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
    // Typed twice, masked: a slip of the finger would lock the return away
    // for good.
    QString password;
    for (;;) {
        password = ui.askText(QStringLiteral("Kérek egy jelszót!"),
                              QStringLiteral("A jelszó a későbbi visszatöltésnél kell majd:"));
        if (password.isEmpty())
            return false;
        const QString again = ui.askText(QStringLiteral("Kérek egy jelszót!"), QStringLiteral("A jelszó még egyszer:"));
        if (again.isEmpty())
            return false;
        if (again == password)
            break;
        ui.showInformation(QStringLiteral("A két jelszó nem egyezik. Adja meg újra!"));
    }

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

Opened open(FormModel& model, const QString& password, const QString& filePath)
{
    if (!QFileInfo::exists(filePath))
        return Opened::NoFile;
    QFile file(filePath);
    return openContent(model, password, readWhole(file, filePath));
}

bool load(FormModel& model, SaveLoadUi& ui, const QString& filePath)
{
    const QString password = askLoadPassword(ui);
    if (password.isEmpty())
        return false;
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
    if (password.isEmpty())
        return false;
    return loadContent(model, ui, password, readWhole(file, fileName));
}

} // namespace SavedFormCommands
