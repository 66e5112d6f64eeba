#include "SavedFormLoadInput.h"

#include "FuzzSettings.h"

#include "calc/Calculations.h"
#include "crypto/Cipher.h"
#include "base/Failure.h"
#include "model/FormModel.h"
#include "base/Windows1250.h"
#include "persist/SaveLoadUi.h"
#include "persist/SavedFormCommands.h"

#include <QBuffer>
#include <QRegularExpression>
#include <QScopeGuard>

#include <utility>

namespace SavedFormLoadInput {

namespace {

// Gives the password once: after a wrong one the command asks again, and is
// cancelled.
class FixedPasswordUi : public SaveLoadUi
{
public:
    QString askText(const QString&, const QString&) override
    {
        return std::exchange(m_password, QString());
    }
    void showInformation(const QString& text) override { shown.append(text); }

    QStringList shown;

private:
    QString m_password = FuzzSettings::password();
};

struct Session
{
    Session()
    {
        encryption.keyFromPassword(Windows1250::encode(FuzzSettings::password()));
    }

    FormModel model{Catalogue::standard(), FuzzSettings::locale()};
    Calculations calculations{model};
    Cipher encryption;
};

Session& session()
{
    static Session s;
    return s;
}

// The failures a load may end in: the cipher's two, the reader's and that of
// a calculation reading an amount the record filled with something else.
bool isExpectedFailure(const QString& message)
{
    static const QRegularExpression readerOrCalculation(
        QStringLiteral("\\A'.*' is not a valid (integer|floating point) value\\z"),
        QRegularExpression::DotMatchesEverythingOption);
    return message == u"Invalid Base64 Character" || message == u"Invalid file format"
        || readerOrCalculation.match(message).hasMatch();
}

} // namespace

Outcome run(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return {};
    Session& s = session();
    QByteArray content = QByteArray::fromRawData(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1));
    if (data[0] & 1)
        content = s.encryption.textEncrypt(content).toLatin1();

    // Between inputs the model rests in its design state, whose texts it
    // shares with the catalogue: what one input allocates, the reset at its
    // end frees, so libFuzzer sees no input that keeps memory (it would run
    // every such input again under the leak checker).
    const auto rest = qScopeGuard([&s] { s.model.reset(); });
    s.calculations.FormCreate();
    QBuffer file(&content);
    FixedPasswordUi ui;
    try {
        SavedFormCommands::load(s.model, ui, file, QStringLiteral("EZP11009.txt"));
    } catch (const Failure& failure) {
        if (!ui.shown.isEmpty())
            return {Ending::Broken, QStringLiteral("a message before a failure: ") + ui.shown.join(u'|')};
        if (!isExpectedFailure(failure.message()))
            return {Ending::Broken, QStringLiteral("unexpected failure: ") + failure.message()};
        return {Ending::Failure, failure.message()};
    }
    if (ui.shown.isEmpty())
        return {Ending::Loaded, {}};
    if (ui.shown == QStringList{QStringLiteral("Hibás jelszó!           .")})
        return {Ending::WrongPassword, ui.shown.constFirst()};
    return {Ending::Broken, QStringLiteral("unexpected messages: ") + ui.shown.join(u'|')};
}

} // namespace SavedFormLoadInput
