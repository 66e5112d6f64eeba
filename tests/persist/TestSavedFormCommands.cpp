/*
 * Exercises SavedFormCommands end to end in a temporary folder. A return filled through the model
 * is saved under a password typed twice, then loaded into a fresh StartedForm and compared record
 * by record. Damaged, unreadable, half-read or misread files must leave the form as it was.
 * ScriptedUi plays the dialogs and logs every prompt and message, so each test compares the exact
 * dialog sequence. The helpers fill the return by typing and leaving fields, snapshot the whole
 * model with everything, and bend the system for the failure cases: a file size limit, permission
 * bits that bind root, and a device that fails partway.
 */
#include "StartedForm.h"
#include "TestLocales.h"
#include "base/Windows1250.h"
#include "crypto/Cipher.h"
#include "persist/SaveLoadUi.h"
#include "persist/SavedFormCommands.h"
#include "persist/SavedFormRecord.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>

#include <functional>
#include <iterator>
#include <optional>

#include <cerrno>
#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <unistd.h>
#ifdef __linux__
#include <linux/capability.h>
#include <sys/syscall.h>
#endif

using Damage = std::function<QByteArray(QByteArray)>;
// Registers the damage function type so that a QTest data column can carry it.
Q_DECLARE_METATYPE(Damage)

enum class SaveFault { ReadOnlyFile, ReadOnlyFolder, WriteFailsMidway, FolderIsAFile };
// Registered for the same reason, so each failure case can be a data row.
Q_DECLARE_METATYPE(SaveFault)

namespace {

// Expected log lines, written the way ScriptedUi formats them: "ask: caption | prompt" for prompts
// and "info: text" for messages.
const QString askSave = QStringLiteral("ask: Kérek egy jelszót! | A jelszó a későbbi visszatöltésnél kell majd:");
const QString askSaveAgain = QStringLiteral("ask: Kérek egy jelszót! | A jelszó még egyszer:");
// A password is typed twice for a save.
const QStringList asksSave = {askSave, askSaveAgain};
const QString askLoad = QStringLiteral("ask: Jelszóellenőrzés | Kérem a jelszót");
// The run of spaces before the full stop is part of the shown text and must match exactly.
const QString noSavedFormInfo = QStringLiteral("info: Nincs mentés!           .");
const QString wrongPasswordInfo = QStringLiteral("info: Hibás jelszó!           .");

// Answers the prompts from a list and writes down every dialog it shows.
class ScriptedUi : public SaveLoadUi
{
public:
    explicit ScriptedUi(QStringList answers)
        : m_answers(std::move(answers))
    {
    }

    QString askText(const QString& caption, const QString& prompt) override
    {
        log.append(QStringLiteral("ask: %1 | %2").arg(caption, prompt));
        // Once the answers run out, it returns an empty string, which is how a cancelled prompt
        // appears; this ends the load's retry after a wrong password.
        return m_answers.isEmpty() ? QString() : m_answers.takeFirst();
    }

    void showInformation(const QString& text) override { log.append(QStringLiteral("info: ") + text); }

    QStringList log;

private:
    QStringList m_answers;
};

// Typing into a field and leaving it, as the user does.
void type(FormModel& model, const QString& name, const QString& text)
{
    // Leaving the field runs the amount normalisation and the field's Exit handler after any
    // Change handlers set off by setText.
    const int field = model.field(name);
    model.setText(field, text);
    model.leaveField(field);
}

void typeAmount(FormModel& model, const QString& name, const char* hungarianStyle)
{
    // Types the sample in the form localised gives it for the model's locale, so one sample string
    // serves both the Hungarian and English runs.
    type(model, name, localised(QString::fromUtf8(hungarianStyle), model.locale()));
}

// The entered (not computed) amount fields of a panel, in creation order.
QStringList enteredAmounts(const QString& panel)
{
    QStringList names;
    for (const FieldInfo& f : Catalogue::standard().fields) {
        // Computed lines are skipped, since the rules fill them; panelOf maps the field's
        // container to the panel that holds it.
        if (f.kind == FieldKind::Amount && !f.computed && Catalogue::standard().panelOf(f.container) == panel)
            names.append(f.name);
    }
    return names;
}

// Eight samples mixing signs, decimals and digit groups. Callers cycle through them with a modulo,
// so any number of fields can be filled.
const char* const amountSamples[] = {"98'765'432,5", "-1'234", "12'345,25", "250", "0,5", "1'000'000", "-0,75", "7"};

// Everything the sheets other than the net revenue and simplified base
// sheets hold: texts with accents, dates, choices, the main sheet's entered
// lines, sheets "F" and "G" and the grid.
void fillCommonParts(FormModel& m)
{
    type(m, QStringLiteral("Edit1"), QStringLiteral("Árvíztűrő Tükörfúrógép Kft."));
    type(m, QStringLiteral("Edit3"), QStringLiteral("Kovács Éva"));
    type(m, QStringLiteral("Edit4"), QStringLiteral("Szőlősgyörök"));
    // Every Text field still empty after the three set above gets its own name plus accented
    // letters, so a lost or swapped text shows which field it was.
    for (const FieldInfo& f : Catalogue::standard().fields) {
        if (f.kind == FieldKind::Text && m.text(f.name).isEmpty())
            type(m, f.name, QStringLiteral("%1 – őrző ű_ö ÁÉÍÓÖŐÚÜŰ").arg(f.name));
    }
    const std::pair<const char16_t*, QDate> dates[] = {
        {u"DateTimePicker1", QDate(1975, 5, 17)},  {u"DateTimePicker2", QDate(2011, 3, 1)},
        {u"DateTimePicker3", QDate(2011, 11, 30)}, {u"DateTimePicker4", QDate(2012, 8, 15)},
        {u"DateTimePicker5", QDate(2013, 5, 31)},  {u"DateTimePicker6", QDate(2012, 10, 15)},
        {u"DateTimePicker7", QDate(2013, 4, 15)},
    };
    for (const auto& [name, date] : dates)
        m.setDate(name, date);
    m.setItemIndex(u"LMDRadioGroup4", 1);
    m.setItemIndex(u"LMDRadioGroup2", 3);
    m.setItemIndex(u"LMDRadioGroup6", 2);
    m.setItemIndex(u"LMDRadioGroup3", 1);
    m.setItemIndex(u"LMDRadioGroup1", 3);

    int sample = 0;
    // next hands out the samples in turn and wraps after the eighth; it is shared by Panel51,
    // Panel13 and Panel14 below.
    auto next = [&sample] { return amountSamples[sample++ % std::size(amountSamples)]; };
    for (const QString& name : enteredAmounts(QStringLiteral("Panel51")))
        typeAmount(m, name, next());
    typeAmount(m, QStringLiteral("PBNumEdit72"), "123'456,5");
    // Panels 13 and 14 continue the sample sequence where Panel51 left off.
    for (const char* panel : {"Panel13", "Panel14"}) {
        for (const QString& name : enteredAmounts(QLatin1String(panel)))
            typeAmount(m, name, next());
    }
    const int grid = m.field(u"AdvStringGrid1");
    // Rows 1 to 5 and columns 1 to 4 are filled with texts that carry their row number, so a cell
    // moved to another row shows.
    for (int row = 1; row <= 5; ++row) {
        m.setCell(grid, 1, row, QStringLiteral("Nemzeti Adó- és Vámhivatal %1").arg(row));
        m.setCell(grid, 2, row, QStringLiteral("gépjárműadó_%1").arg(row));
        m.setCell(grid, 3, row, QStringLiteral("%1 000").arg(row * 10));
        m.setCell(grid, 4, row, QStringLiteral("11773016-1111111%1$").arg(row));
    }
    // Clears one cell so that an empty cell inside a filled row also makes the round trip.
    m.setCell(grid, 4, 5, QString());
}

// Fills the return with one of the net revenue sheets "A" to "E" or, under
// a simplified base choice, the base of one group of sheet "H".
void fillReturn(FormModel& m, const QString& netRevenuePanel, int simplifiedChoice = 0,
                const QString& simplifiedBase = {})
{
    fillCommonParts(m);
    // Under a simplified base choice, only the one base field is typed, and netRevenuePanel is not
    // used.
    if (simplifiedChoice > 0) {
        m.setItemIndex(u"LMDRadioGroup5", simplifiedChoice);
        typeAmount(m, simplifiedBase, "3'000'000,5");
        return;
    }
    // Starting at sample 3 makes the first entered line "250", which roundTrip checks after
    // loading.
    int sample = 3;
    for (const QString& name : enteredAmounts(netRevenuePanel))
        typeAmount(m, name, amountSamples[sample++ % std::size(amountSamples)]);
}

// Which sheets and group boxes are enabled, and whether the label egyszvaluzenet is shown. These
// are states that a load's rules set, and they are compared between the saved and loaded forms
// apart from the record.
struct ContainerStates
{
    QList<bool> sheets;
    QList<bool> groupBoxes;
    bool warningShown = false;
    bool operator==(const ContainerStates&) const = default;
};

ContainerStates containerStates(const FormModel& m)
{
    ContainerStates states;
    for (int sheet = 0; sheet < m.catalogue().sheets.size(); ++sheet)
        states.sheets.append(m.isSheetEnabled(sheet));
    // The three group boxes that simplifiedBaseRuleAfterLoad also checks.
    for (const char* box : {"GroupBox1", "GroupBox2", "GroupBox3"})
        states.groupBoxes.append(m.isGroupBoxEnabled(QLatin1String(box)));
    states.warningShown = m.isLabelVisible(QStringLiteral("egyszvaluzenet"));
    return states;
}

// Makes writes to regular files fail once they pass `bytes`, for the
// lifetime of the object; the write then reports an error instead of a
// signal ending the process.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        // SIGXFSZ is ignored first. By POSIX, a write past RLIMIT_FSIZE would otherwise end the
        // process; with the signal ignored, the write fails with EFBIG instead.
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit limit = m_old;
        // Only the soft limit changes, and any process may lower that; the hard limit stays as it
        // was.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        // The limit is restored before the signal's disposition, so no write can meet the small
        // limit once SIGXFSZ would end the process again.
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
};

// While it lives, permission bits bind this process even when it runs as
// root: the capabilities that pass over them are lowered from the effective
// set (they stay permitted and are raised again at the end), so a test meets
// a read-only file or folder as any user does.
class PermissionBitsBind
{
public:
    PermissionBitsBind()
    {
#ifdef __linux__
        // CAP_DAC_OVERRIDE passes over read, write and execute bits, CAP_DAC_READ_SEARCH passes
        // over read and search bits, and CAP_FOWNER passes over owner checks. All three numbers
        // are below 32, so the first data word holds them.
        constexpr quint32 overriding = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER);
        // Version 3 capability sets span two 32-bit words, and pid 0 selects the calling thread.
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        if (syscall(SYS_capget, &header, m_saved) != 0) {
            // If the capabilities cannot be read, only the user id decides: bits bind any user
            // other than root.
            m_binding = geteuid() != 0;
            return;
        }
        // None of the three is in the effective set, so the bits already bind and nothing needs
        // lowering.
        if ((m_saved[0].effective & overriding) == 0) {
            m_binding = true;
            return;
        }
        __user_cap_data_struct lowered[_LINUX_CAPABILITY_U32S_3] = {m_saved[0], m_saved[1]};
        lowered[0].effective &= ~overriding;
        // If capset fails, the bits may still be passed over, so holds() reports false and the
        // read-only save cases skip.
        m_lowered = syscall(SYS_capset, &header, lowered) == 0;
        m_binding = m_lowered;
#else
        // Outside Linux only the user id decides.
        m_binding = geteuid() != 0;
#endif
    }
    ~PermissionBitsBind()
    {
#ifdef __linux__
        if (m_lowered) {
            __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
            syscall(SYS_capset, &header, m_saved);
        }
#endif
    }
    PermissionBitsBind(const PermissionBitsBind&) = delete;
    PermissionBitsBind& operator=(const PermissionBitsBind&) = delete;

    bool holds() const
    {
        return m_binding;
    }

private:
    bool m_binding = false;
    bool m_lowered = false;
#ifdef __linux__
    __user_cap_data_struct m_saved[_LINUX_CAPABILITY_U32S_3]{};
#endif
};

// Serves the first `good` bytes of `content`, then fails as a disk does.
class FailingDevice : public QIODevice
{
public:
    FailingDevice(QByteArray content, qsizetype good)
        : m_content(std::move(content))
        , m_good(good)
    {
    }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        // Once the good bytes are served, every further read fails with an error string instead of
        // reporting end of data, so the reader meets an I/O error.
        if (m_position >= m_good) {
            setErrorString(QStringLiteral("Input/output error"));
            return -1;
        }
        const qint64 count = qMin<qint64>(maxSize, m_good - m_position);
        std::memcpy(data, m_content.constData() + m_position, size_t(count));
        m_position += count;
        return count;
    }
    // Writing always fails; the device is only read.
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray m_content;
    qsizetype m_good;
    qsizetype m_position = 0;
};

// Everything a form holds, one line per field, sheet, group box and label,
// and the highlighted section, so that a comparison names what differs.
QStringList everything(const FormModel& m)
{
    // One line per field gives its name, quoted text, ISO date, item index, and checked and
    // enabled flags, then each grid cell as [column,row]"text". Sheets, group boxes, labels and
    // the highlighted section follow, so a failed comparison names what differs.
    QStringList lines;
    for (int field = 0; field < m.fieldCount(); ++field) {
        QString line = QStringList{m.info(field).name,
                                   u'"' + m.text(field) + u'"',
                                   m.date(field).toString(Qt::ISODate),
                                   QString::number(m.itemIndex(field)),
                                   m.isChecked(field) ? QStringLiteral("checked") : QStringLiteral("unchecked"),
                                   m.isEnabled(field) ? QStringLiteral("enabled") : QStringLiteral("disabled")}
                           .join(u' ');
        const FieldInfo& info = m.info(field);
        // The nested loops add cell entries only for a field with grid columns and rows.
        for (int column = 0; column < info.gridColumns; ++column) {
            for (int row = 0; row < info.gridRows; ++row)
                line += QStringLiteral(" [%1,%2]\"").arg(column).arg(row) + m.cell(field, column, row) + u'"';
        }
        lines.append(line);
    }
    const Catalogue& catalogue = m.catalogue();
    for (int sheet = 0; sheet < catalogue.sheets.size(); ++sheet)
        lines.append(QStringLiteral("sheet %1: %2").arg(sheet).arg(m.isSheetEnabled(sheet)));
    for (const GroupBoxInfo& g : catalogue.groupBoxes)
        lines.append(QStringLiteral("%1: %2").arg(g.name).arg(m.isGroupBoxEnabled(g.name)));
    for (const LabelInfo& l : catalogue.labels)
        lines.append(QStringLiteral("%1: %2").arg(l.name).arg(m.isLabelVisible(l.name)));
    lines.append(QStringLiteral("highlighted: ") + m.highlightedSection());
    return lines;
}

QString systemReason(int error)
{
    // Gives the C library's text for an errno; the save failure messages end with this text.
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace

class TestSavedFormCommands : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();

    void roundTrip_data();
    void roundTrip();
    void savedFileIsOneLineOfBase64ForItsOwner();
    void wrongPassword_data();
    void wrongPassword();
    void noSavedFormIsReportedAfterThePrompt();
    void emptyPasswordWritesNothing();
    void spacesOnlyPasswordSaves();
    void savingTwiceKeepsOnlyTheSecond();
    void savedFormBesideTheProgramOrInTheDataFolder();
    void failedSaveKeepsTheOldFileAndGivesTheReason_data();
    void failedSaveKeepsTheOldFileAndGivesTheReason();
    void leftoversOfEarlierSavesAreRemoved();
    void saveFollowsASymbolicLink();
    void damagedFileChangesNothing_data();
    void damagedFileChangesNothing();
    void unreadableFileFails();
    void loadFromMemoryMatchesTheFile();
    void deviceFailingMidwayChangesNothing();
    void loadUnderOtherRegionalSettings_data();
    void loadUnderOtherRegionalSettings();
    void resetAfterALoadGivesAFreshForm_data();
    void resetAfterALoadGivesAFreshForm();
    void aLoadStartsFromAFreshForm_data();
    void aLoadStartsFromAFreshForm();
    void readerFailureLeavesTheFormAsItWas();
    void typeOfReturnRuleAfterLoad_data();
    void typeOfReturnRuleAfterLoad();
    void simplifiedBaseRuleAfterLoad_data();
    void simplifiedBaseRuleAfterLoad();
    void checkBoxRuleAfterLoad_data();
    void checkBoxRuleAfterLoad();

private:
    // The saved form's path inside this test's own temporary folder.
    QString path() const { return SavedFormCommands::savedFormPath(m_dir->path()); }
    QStringList save(FormModel& model, const QString& password, const QString& filePath = {});
    QStringList load(FormModel& model, const QString& password);
    QByteArray fileContent() const;
    void writeFile(const QByteArray& content) const;

    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestSavedFormCommands::init()
{
    // init runs before every test function and data row, so each one gets a new, empty folder, and
    // replacing the pointer removes the previous folder.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

QStringList TestSavedFormCommands::save(FormModel& model, const QString& password, const QString& filePath)
{
    // Two answers, one for each prompt of a save. An empty password cancels at the first prompt,
    // so the second answer then goes unused.
    ScriptedUi ui({password, password});
    SavedFormCommands::save(model, ui, filePath.isEmpty() ? path() : filePath);
    return ui.log;
}

QStringList TestSavedFormCommands::load(FormModel& model, const QString& password)
{
    // A single answer: after a wrong password the load asks again, and that second prompt gets an
    // empty string and ends.
    ScriptedUi ui({password});
    SavedFormCommands::load(model, ui, path());
    return ui.log;
}

QByteArray TestSavedFormCommands::fileContent() const
{
    QFile file(path());
    // A missing file reads as an empty array rather than failing here.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void TestSavedFormCommands::writeFile(const QByteArray& content) const
{
    QFile file(path());
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(content), content.size());
}

// For each locale, five rows fill one net revenue sheet, and three fill sheet H under a simplified
// base choice with the base field to type.
void TestSavedFormCommands::roundTrip_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("netRevenuePanel");
    QTest::addColumn<int>("simplifiedChoice");
    QTest::addColumn<QString>("simplifiedBase");

    const QList<std::pair<const char*, QLocale>> locales = {{"hu", TestLocales::hungarian()},
                                                            {"en", TestLocales::english()}};
    for (const auto& [tag, locale] : locales) {
        QTest::addRow("%s: sheet A", tag) << locale << "Panel5" << 0 << "";
        QTest::addRow("%s: sheet B", tag) << locale << "Panel9" << 0 << "";
        QTest::addRow("%s: sheet C", tag) << locale << "Panel10" << 0 << "";
        QTest::addRow("%s: sheet D", tag) << locale << "Panel11" << 0 << "";
        QTest::addRow("%s: sheet E", tag) << locale << "Panel12" << 0 << "";
        // Choice 1 covers the bases of both the first and the second group; choice 2 covers the
        // third.
        QTest::addRow("%s: sheet H, first group", tag) << locale << "" << 1 << "PBNumEdit81";
        QTest::addRow("%s: sheet H, second group", tag) << locale << "" << 1 << "PBNumEdit84";
        QTest::addRow("%s: sheet H, third group", tag) << locale << "" << 2 << "PBNumEdit86";
    }
}

void TestSavedFormCommands::roundTrip()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, netRevenuePanel);
    QFETCH(int, simplifiedChoice);
    QFETCH(QString, simplifiedBase);

    StartedForm saved(locale);
    fillReturn(saved.model, netRevenuePanel, simplifiedChoice, simplifiedBase);
    // The record is taken from the same model before saving, so the loaded form must reproduce it
    // line for line.
    const QStringList record = SavedFormRecord::write(saved.model);
    // The save must show its two password prompts and no message.
    QCOMPARE(save(saved.model, QStringLiteral("Jelszó 2011")), asksSave);

    // A new run of the program: a freshly started window.
    StartedForm loaded(locale);
    QCOMPARE(load(loaded.model, QStringLiteral("Jelszó 2011")), QStringList{askLoad});
    QCOMPARE(SavedFormRecord::write(loaded.model), record);
    // Sheets, group boxes and the warning label are compared apart from the record, and they must
    // come out as they were in the saved form.
    QCOMPARE(containerStates(loaded.model), containerStates(saved.model));

    // The record compared above does hold the filled values.
    QCOMPARE(loaded.model.text(u"Edit1"), QStringLiteral("Árvíztűrő Tükörfúrógép Kft."));
    QCOMPARE(loaded.model.text(u"PBNumEdit72"), localised(QStringLiteral("123'456,5"), locale));
    QCOMPARE(loaded.model.text(u"PBNumEdit3"), localised(QStringLiteral("-1'234"), locale));
    QCOMPARE(loaded.model.date(u"DateTimePicker1"), QDate(1975, 5, 17));
    QCOMPARE(loaded.model.itemIndex(u"LMDRadioGroup2"), 3);
    // Column 4 of row 2 holds the text built from row 2, so a cell swapped between rows would fail
    // here.
    QCOMPARE(loaded.model.cell(loaded.model.field(u"AdvStringGrid1"), 4, 2), QStringLiteral("11773016-11111112$"));
    if (simplifiedChoice == 0) {
        const QString firstLine = enteredAmounts(netRevenuePanel).constFirst();
        // "250" is amountSamples[3], the first sample fillReturn types on the chosen sheet.
        QCOMPARE(loaded.model.text(firstLine), localised(QStringLiteral("250"), locale));
        QVERIFY(loaded.model.value(u"PBNumEdit1") != 0);
    } else {
        QCOMPARE(loaded.model.text(simplifiedBase), localised(QStringLiteral("3'000'000,5"), locale));
        QVERIFY(loaded.model.value(u"PBNumEdit6") != 0);
    }
}

void TestSavedFormCommands::savedFileIsOneLineOfBase64ForItsOwner()
{
    // An earlier file, readable by anyone, is replaced.
    writeFile("régi");
    // The earlier file is readable by group and others, so the test can see the save drop those
    // bits.
    QVERIFY(QFile::setPermissions(path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));

    StartedForm form(TestLocales::hungarian());
    fillReturn(form.model, QStringLiteral("Panel5"));
    save(form.model, QStringLiteral("titok"));

    QCOMPARE(QFileInfo(path()).fileName(), QStringLiteral("EZP11009.txt"));
    const QByteArray content = fileContent();
    QVERIFY(content.size() > 24);
    // The whole file is Base64 without line breaks, so its length is a multiple of 4.
    QCOMPARE(content.size() % 4, 0);
    static const QRegularExpression base64(QStringLiteral("^[A-Za-z0-9+/]+={0,2}$"));
    QVERIFY2(base64.match(QString::fromLatin1(content)).hasMatch(), content.left(80).constData());
    // The ciphertext is whole blocks: padding shows exactly when its length
    // is no multiple of 3.
    const qsizetype cipherBytes = QByteArray::fromBase64(content).size();
    QCOMPARE(cipherBytes % 16, 0);
    // For example, 48 cipher bytes give 64 characters with no padding, while 32 bytes give 44
    // characters ending in one "=".
    QCOMPARE(content.endsWith('='), cipherBytes % 3 != 0);

    const QFile::Permissions others =
        QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    // No bit for group or others may remain, whatever the earlier file allowed.
    QCOMPARE(QFileInfo(path()).permissions() & others, QFile::Permissions());
    QVERIFY(QFileInfo(path()).permissions().testFlags(QFile::ReadOwner | QFile::WriteOwner));
}

void TestSavedFormCommands::wrongPassword_data()
{
    // Each password differs from the saved one in a single respect; an empty answer stands for a
    // cancelled prompt.
    QTest::addColumn<QString>("password");
    QTest::newRow("letter case of one letter") << "jelszó";
    QTest::newRow("accent dropped") << "Jelszo";
    QTest::newRow("trailing space") << "Jelszó ";
    QTest::newRow("cancelled prompt") << "";
}

void TestSavedFormCommands::wrongPassword()
{
    QFETCH(QString, password);

    StartedForm saved(TestLocales::hungarian());
    fillReturn(saved.model, QStringLiteral("Panel9"));
    save(saved.model, QStringLiteral("Jelszó"));

    StartedForm loaded(TestLocales::hungarian());
    loaded.model.setText(u"Edit1", QStringLiteral("Meglévő"));
    // The record and container states taken before the load must both survive the refused
    // password.
    const QStringList before = SavedFormRecord::write(loaded.model);
    const ContainerStates states = containerStates(loaded.model);
    // Said, and asked for again; cancelled prompts say nothing.
    const QStringList asked =
        password.isEmpty() ? QStringList{askLoad} : QStringList{askLoad, wrongPasswordInfo, askLoad};
    QCOMPARE(load(loaded.model, password), asked);
    QCOMPARE(SavedFormRecord::write(loaded.model), before);
    QCOMPARE(containerStates(loaded.model), states);
}

void TestSavedFormCommands::noSavedFormIsReportedAfterThePrompt()
{
    StartedForm form(TestLocales::hungarian());
    form.model.setText(u"Edit1", QStringLiteral("Meglévő"));
    const QStringList before = SavedFormRecord::write(form.model);
    // The prompt comes first even though no file exists, and the message follows it.
    QCOMPARE(load(form.model, QStringLiteral("bármi")), (QStringList{askLoad, noSavedFormInfo}));
    QCOMPARE(SavedFormRecord::write(form.model), before);
    QVERIFY(!QFile::exists(path()));
}

void TestSavedFormCommands::emptyPasswordWritesNothing()
{
    StartedForm form(TestLocales::hungarian());
    QCOMPARE(save(form.model, QString()), QStringList{askSave});
    QVERIFY(!QFile::exists(path()));
    // Nothing at all is created in the folder, not even a temporary file.
    QVERIFY(QDir(m_dir->path()).isEmpty());

    // An earlier saved form stays as it was and still loads.
    form.model.setText(u"Edit1", QStringLiteral("Első mentés"));
    save(form.model, QStringLiteral("titok"));
    const QByteArray earlier = fileContent();
    form.model.setText(u"Edit1", QStringLiteral("Második, nem mentett"));
    // A cancelled save leaves the earlier file's bytes untouched.
    QCOMPARE(save(form.model, QString()), QStringList{askSave});
    QCOMPARE(fileContent(), earlier);

    StartedForm loaded(TestLocales::hungarian());
    QCOMPARE(load(loaded.model, QStringLiteral("titok")), QStringList{askLoad});
    QCOMPARE(loaded.model.text(u"Edit1"), QStringLiteral("Első mentés"));
}

void TestSavedFormCommands::spacesOnlyPasswordSaves()
{
    StartedForm form(TestLocales::hungarian());
    form.model.setText(u"Edit1", QStringLiteral("Szóközös"));
    // Spaces count as a password: only an empty answer cancels.
    QCOMPARE(save(form.model, QStringLiteral("   ")), asksSave);
    QVERIFY(QFile::exists(path()));

    StartedForm withEmpty(TestLocales::hungarian());
    // An empty answer at load is a cancel, so only the prompt is logged and nothing is loaded.
    QCOMPARE(load(withEmpty.model, QString()), QStringList{askLoad});
    StartedForm withSpaces(TestLocales::hungarian());
    QCOMPARE(load(withSpaces.model, QStringLiteral("   ")), QStringList{askLoad});
    QCOMPARE(withSpaces.model.text(u"Edit1"), QStringLiteral("Szóközös"));
}

void TestSavedFormCommands::savedFormBesideTheProgramOrInTheDataFolder()
{
    // A folder the program can write keeps the file beside the program, and
    // the look leaves nothing behind there.
    const QString data = m_dir->filePath(QStringLiteral("data/ezp11009"));
    // With a program folder the process can write, the saved form's place is path() in that
    // folder.
    QCOMPARE(SavedFormCommands::savedFormLocation(m_dir->path(), data), path());
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());

    // One it cannot (here: a file where the folder should be) sends it to the
    // user's data folder, which the first save makes, for its owner only.
    writeFile("not a folder");
    const QString saved = SavedFormCommands::savedFormLocation(path(), data);
    QCOMPARE(saved, SavedFormCommands::savedFormPath(data));
    StartedForm form(TestLocales::hungarian());
    QCOMPARE(save(form.model, QStringLiteral("jelszó"), saved), asksSave);
    QVERIFY(QFile::exists(saved));
    QCOMPARE(QFileInfo(data).permissions()
                 & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
             QFile::Permissions());
}

void TestSavedFormCommands::savingTwiceKeepsOnlyTheSecond()
{
    StartedForm form(TestLocales::hungarian());
    form.model.setText(u"Edit1", QStringLiteral("Első"));
    save(form.model, QStringLiteral("egy"));
    form.model.setText(u"Edit1", QStringLiteral("Második"));
    QCOMPARE(save(form.model, QStringLiteral("kettő")), asksSave);
    // Only the final file remains; neither save leaves a temporary file behind.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList{"EZP11009.txt"});

    StartedForm withFirst(TestLocales::hungarian());
    // The first password is now wrong, so the load reports it and asks again.
    QCOMPARE(load(withFirst.model, QStringLiteral("egy")), (QStringList{askLoad, wrongPasswordInfo, askLoad}));
    StartedForm withSecond(TestLocales::hungarian());
    QCOMPARE(load(withSecond.model, QStringLiteral("kettő")), QStringList{askLoad});
    QCOMPARE(withSecond.model.text(u"Edit1"), QStringLiteral("Második"));
}

void TestSavedFormCommands::failedSaveKeepsTheOldFileAndGivesTheReason_data()
{
    QTest::addColumn<SaveFault>("fault");
    QTest::addColumn<int>("error"); // whose system text ends the message

    QTest::newRow("existing file is read-only") << SaveFault::ReadOnlyFile << EACCES;
    QTest::newRow("folder is read-only") << SaveFault::ReadOnlyFolder << EACCES;
    // The 64-byte file size limit set below makes the write fail with EFBIG.
    QTest::newRow("the disk refuses the write midway") << SaveFault::WriteFailsMidway << EFBIG;
    // A plain file standing where the folder should be makes creating the target fail with
    // ENOTDIR.
    QTest::newRow("folder is a plain file") << SaveFault::FolderIsAFile << ENOTDIR;
}

void TestSavedFormCommands::failedSaveKeepsTheOldFileAndGivesTheReason()
{
    QFETCH(SaveFault, fault);
    QFETCH(int, error);

    StartedForm form(TestLocales::hungarian());
    form.model.setText(u"Edit1", QStringLiteral("Régi mentés"));
    save(form.model, QStringLiteral("titok"));
    const QByteArray old = fileContent();
    form.model.setText(u"Edit1", QStringLiteral("Új, sikertelen mentés"));

    // A scope guard restores both permissions, so even a failing check leaves a folder that
    // QTemporaryDir can still remove.
    const QFile::Permissions folderPermissions = QFile(m_dir->path()).permissions();
    const QFile::Permissions filePermissions = QFile(path()).permissions();
    const auto restore = qScopeGuard([&] {
        QFile::setPermissions(m_dir->path(), folderPermissions);
        QFile::setPermissions(path(), filePermissions);
    });
    QString target = path();
    switch (fault) {
    case SaveFault::ReadOnlyFile:
        QVERIFY(QFile::setPermissions(path(), QFile::ReadOwner));
        break;
    case SaveFault::ReadOnlyFolder:
        // The owner may still list and enter the folder but not create files in it.
        QVERIFY(QFile::setPermissions(m_dir->path(), QFile::ReadOwner | QFile::ExeOwner));
        break;
    case SaveFault::FolderIsAFile: {
        // Opening for writing creates the plain file, and the target then lies inside it as if it
        // were a folder.
        QFile plainFile(m_dir->filePath(QStringLiteral("mappa")));
        QVERIFY(plainFile.open(QIODevice::WriteOnly));
        target = SavedFormCommands::savedFormPath(plainFile.fileName());
        break;
    }
    case SaveFault::WriteFailsMidway:
        break;
    }

    QString message;
    {
        // Scoped so that capabilities and the file size limit are back before the checks below
        // read and write files.
        const PermissionBitsBind permissions;
        // Unless the capabilities can be lowered, root passes over permission bits, so the two
        // permission cases skip when they cannot bind.
        if ((fault == SaveFault::ReadOnlyFile || fault == SaveFault::ReadOnlyFolder) && !permissions.holds())
            QSKIP("Permission bits do not bind this user, who may not lower the capabilities that pass over them");
        std::optional<FileSizeLimit> limit;
        if (fault == SaveFault::WriteFailsMidway)
            limit.emplace(64);
        message = failureText([&] { save(form.model, QStringLiteral("titok"), target); });
    }

    const QString fullName = QDir::toNativeSeparators(QFileInfo(target).absoluteFilePath());
    // The message gives the full native path in quotes, then the system's text for the expected
    // errno.
    QCOMPARE(message, QStringLiteral("Cannot create file \"%1\". %2").arg(fullName, systemReason(error)));
    QCOMPARE(fileContent(), old);
    // The filter keeps only EZP11009 names, and exactly the saved form must remain, with no
    // temporary file.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral("EZP11009")),
             QStringList{"EZP11009.txt"});

    StartedForm loaded(TestLocales::hungarian());
    QCOMPARE(load(loaded.model, QStringLiteral("titok")), QStringList{askLoad});
    QCOMPARE(loaded.model.text(u"Edit1"), QStringLiteral("Régi mentés"));
}

void TestSavedFormCommands::leftoversOfEarlierSavesAreRemoved()
{
    const QDir folder(m_dir->path());
    const auto plant = [&folder](const QString& name) {
        QFile file(folder.filePath(name));
        return file.open(QIODevice::WriteOnly) && file.write("complete earlier save") > 0;
    };
    // Saves whose process died between writing the new file and renaming it.
    for (const char* name : {"EZP11009.txt.a1B2c3", "EZP11009.txt.ZZZZZZ"})
        QVERIFY(plant(QLatin1String(name)));
    // Names just off the pattern of exactly six letters or digits after "EZP11009.txt.": three,
    // five and seven characters, a hyphen, another letter case of the name, and another base name.
    QStringList kept = {QStringLiteral("EZP11009.txt.bak"),     QStringLiteral("EZP11009.txt.a1B2c"),
                        QStringLiteral("EZP11009.txt.a1B2c3d"), QStringLiteral("EZP11009.txt.a1B-c3"),
                        QStringLiteral("EZP11009.TXT.a1B2c3"),  QStringLiteral("Másik.txt.a1B2c3")};
    for (const QString& name : kept)
        QVERIFY(plant(name));
    // Of the pattern, but a folder, a link to a file elsewhere, the file of a
    // save still running (another instance holds its lock) and, where the
    // test may give a file away, another user's file.
    QVERIFY(folder.mkdir(QStringLiteral("EZP11009.txt.Mappa1")));
    QTemporaryFile elsewhere;
    QVERIFY(elsewhere.open());
    QVERIFY(QFile::link(elsewhere.fileName(), folder.filePath(QStringLiteral("EZP11009.txt.Link12"))));
    QVERIFY(plant(QStringLiteral("EZP11009.txt.Held12")));
    // Opened with open(2) so that an flock can be held on it; the save must see the lock and leave
    // the file.
    const int held = ::open(QFile::encodeName(folder.filePath(QStringLiteral("EZP11009.txt.Held12"))).constData(),
                            O_RDONLY | O_CLOEXEC);
    QVERIFY(held >= 0);
    const auto release = qScopeGuard([held] { ::close(held); });
    // LOCK_NB means the lock is taken at once or the test fails, rather than waiting.
    QCOMPARE(flock(held, LOCK_EX | LOCK_NB), 0);
    kept << QStringLiteral("EZP11009.txt.Mappa1") << QStringLiteral("EZP11009.txt.Link12")
         << QStringLiteral("EZP11009.txt.Held12");
    const QString foreign = folder.filePath(QStringLiteral("EZP11009.txt.Other1"));
    QVERIFY(plant(QStringLiteral("EZP11009.txt.Other1")));
    // Giving the file to uid and gid 65534 works only with the privilege to do so. Otherwise the
    // file is removed and takes no part in the check.
    if (chown(QFile::encodeName(foreign).constData(), 65534, 65534) == 0)
        kept << QStringLiteral("EZP11009.txt.Other1");
    else
        QVERIFY(QFile::remove(foreign));

    StartedForm form(TestLocales::hungarian());
    form.model.setText(u"Edit1", QStringLiteral("Új mentés"));
    QCOMPARE(save(form.model, QStringLiteral("titok")), asksSave);

    kept << QStringLiteral("EZP11009.txt");
    // Hidden and System make the listing include dot files and links as well.
    QStringList present = folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    present.sort();
    kept.sort();
    QCOMPARE(present, kept);
    // The file the link points to is still there, so removing leftovers did not act through the
    // link.
    QVERIFY(QFile::exists(elsewhere.fileName()));

    StartedForm loaded(TestLocales::hungarian());
    QCOMPARE(load(loaded.model, QStringLiteral("titok")), QStringList{askLoad});
    QCOMPARE(loaded.model.text(u"Edit1"), QStringLiteral("Új mentés"));
}

void TestSavedFormCommands::saveFollowsASymbolicLink()
{
    QTemporaryDir elsewhere;
    QVERIFY(elsewhere.isValid());
    const QString real = SavedFormCommands::savedFormPath(elsewhere.path());
    QFile file(real);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write("régi") > 0);
    file.close();
    QVERIFY(QFile::link(real, path()));

    StartedForm form(TestLocales::hungarian());
    form.model.setText(u"Edit1", QStringLiteral("A link mögött"));
    QCOMPARE(save(form.model, QStringLiteral("titok")), asksSave);
    // The link stays a link: the save wrote through it to the real file.
    QVERIFY(QFileInfo(path()).isSymLink());
    // The real file's folder holds only the saved form, with no temporary file left there.
    QCOMPARE(QDir(elsewhere.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"EZP11009.txt"});

    StartedForm loaded(TestLocales::hungarian());
    QCOMPARE(load(loaded.model, QStringLiteral("titok")), QStringList{askLoad});
    QCOMPARE(loaded.model.text(u"Edit1"), QStringLiteral("A link mögött"));
}

void TestSavedFormCommands::damagedFileChangesNothing_data()
{
    // Each row alters the saved Base64 text and gives the exact failure text that load must raise.
    QTest::addColumn<Damage>("damage");
    QTest::addColumn<QString>("message");

    const QString invalidCharacter = QStringLiteral("Invalid Base64 Character");
    const QString invalidFormat = QStringLiteral("Invalid file format");
    // A line ending after the Base64 text is not tolerated.
    QTest::newRow("CR LF after the text") << Damage([](QByteArray v) { return v + "\r\n"; }) << invalidCharacter;
    QTest::newRow("LF after the text") << Damage([](QByteArray v) { return v + "\n"; }) << invalidCharacter;
    QTest::newRow("space inside") << Damage([](QByteArray v) { return v.replace(8, 1, " "); }) << invalidCharacter;
    // A byte outside ASCII in the middle of the text.
    QTest::newRow("accented byte inside")
        << Damage([](QByteArray v) { return v.replace(8, 1, "\xF5"); }) << invalidCharacter;
    // Dropping one character breaks the multiple-of-4 length.
    QTest::newRow("length not a multiple of 4")
        << Damage([](QByteArray v) { return v.chopped(1); }) << invalidCharacter;
    // Padding at positions 2 and 3 stands inside the first group of four.
    QTest::newRow("padding before the last group")
        << Damage([](QByteArray v) { return v.replace(2, 2, "=="); }) << invalidCharacter;
    QTest::newRow("byte order mark") << Damage([](QByteArray v) { return "\xEF\xBB\xBF" + v; }) << invalidCharacter;
    // An empty file, or one that decodes to too few bytes, is reported as a format error rather
    // than a Base64 one. The next row's 20 characters decode to 15 bytes, one short of 16.
    QTest::newRow("empty file") << Damage([](QByteArray) { return QByteArray(); }) << invalidFormat;
    QTest::newRow("fewer than 16 bytes") << Damage([](QByteArray) { return QByteArray("QUJDREVGR0hJSktMTU5P"); })
                                         << invalidFormat;
}

void TestSavedFormCommands::damagedFileChangesNothing()
{
    QFETCH(Damage, damage);
    QFETCH(QString, message);

    StartedForm saved(TestLocales::hungarian());
    fillReturn(saved.model, QStringLiteral("Panel5"));
    save(saved.model, QStringLiteral("titok"));
    writeFile(damage(fileContent()));

    StartedForm loaded(TestLocales::hungarian());
    const QStringList before = SavedFormRecord::write(loaded.model);
    ScriptedUi ui({QStringLiteral("titok")});
    // The failure comes after the password prompt, and the form's record is the same as before.
    QCOMPARE(failureText([&] { SavedFormCommands::load(loaded.model, ui, path()); }), message);
    QCOMPARE(ui.log, QStringList{askLoad});
    QCOMPARE(SavedFormRecord::write(loaded.model), before);
}

void TestSavedFormCommands::unreadableFileFails()
{
    // A folder under the saved form's name cannot be opened as a file.
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("EZP11009.txt")));
    StartedForm form(TestLocales::hungarian());
    const QStringList before = SavedFormRecord::write(form.model);
    ScriptedUi ui({QStringLiteral("titok")});
    const QString message = failureText([&] { SavedFormCommands::load(form.model, ui, path()); });
    const QString fullName = QDir::toNativeSeparators(QFileInfo(path()).absoluteFilePath());
    const QString prefix = QStringLiteral("Cannot open file \"%1\". ").arg(fullName);
    // The system's reason after the prefix varies, so the test checks only that one follows.
    QVERIFY2(message.startsWith(prefix) && message.size() > prefix.size(), qPrintable(message));
    QCOMPARE(ui.log, QStringList{askLoad});
    QCOMPARE(SavedFormRecord::write(form.model), before);
}

void TestSavedFormCommands::loadFromMemoryMatchesTheFile()
{
    StartedForm saved(TestLocales::hungarian());
    fillReturn(saved.model, QStringLiteral("Panel10"));
    save(saved.model, QStringLiteral("titok"));
    QByteArray content = fileContent();

    StartedForm fromFile(TestLocales::hungarian());
    QCOMPARE(load(fromFile.model, QStringLiteral("titok")), QStringList{askLoad});
    StartedForm fromMemory(TestLocales::hungarian());
    // The device overload reads the same bytes from memory, and everything must match the load
    // from the file exactly.
    QBuffer buffer(&content);
    ScriptedUi ui({QStringLiteral("titok")});
    SavedFormCommands::load(fromMemory.model, ui, buffer, path());
    QCOMPARE(ui.log, QStringList{askLoad});
    QCOMPARE(everything(fromMemory.model), everything(fromFile.model));
    QCOMPARE(fromMemory.model.text(u"Edit1"), QStringLiteral("Árvíztűrő Tükörfúrógép Kft."));

    StartedForm withWrongPassword(TestLocales::hungarian());
    // The buffer is closed so the next load reads it again from its start.
    buffer.close();
    ScriptedUi wrong({QStringLiteral("Titok")});
    SavedFormCommands::load(withWrongPassword.model, wrong, buffer, path());
    QCOMPARE(wrong.log, (QStringList{askLoad, wrongPasswordInfo, askLoad}));
}

void TestSavedFormCommands::deviceFailingMidwayChangesNothing()
{
    StartedForm saved(TestLocales::hungarian());
    fillReturn(saved.model, QStringLiteral("Panel5"));
    save(saved.model, QStringLiteral("titok"));
    const QByteArray content = fileContent();

    // Half of a record that would decrypt and load its first lines.
    FailingDevice device(content, content.size() / 2 / 16 * 16);
    StartedForm form(TestLocales::hungarian());
    const QStringList before = everything(form.model);
    ScriptedUi ui({QStringLiteral("titok")});
    const QString message = failureText([&] { SavedFormCommands::load(form.model, ui, device, path()); });
    const QString fullName = QDir::toNativeSeparators(QFileInfo(path()).absoluteFilePath());
    // The device's error string ends the message, after the quoted full path.
    QCOMPARE(message, QStringLiteral("Cannot open file \"%1\". Input/output error").arg(fullName));
    QCOMPARE(ui.log, QStringList{askLoad});
    QCOMPARE(everything(form.model), before);
}

void TestSavedFormCommands::loadUnderOtherRegionalSettings_data()
{
    QTest::addColumn<QString>("typed");     // on sheet "A" line 1 under Hungarian settings
    QTest::addColumn<QString>("total");     // sheet "A" total after loading under English ones
    QTest::addColumn<QString>("mainLine1"); // likewise
    QTest::addColumn<QString>("failure");   // empty when the load runs to its end

    // The decimal comma is the English digit group separator, which reading
    // drops.
    QTest::newRow("decimal comma read as a digit group") << "12,5"
                                                         << "125"
                                                         << "125"
                                                         << "";
    // The no-break space groups no English number: the calculation set off
    // by the line fails, and the form is left as it was before the load.
    QTest::newRow("no-break space group stops the load") << "1\u00A0000"
                                                         << ""
                                                         << ""
                                                         << "'1\u00A0000' is not a valid floating point value";
    // Digits alone read the same under both locales.
    QTest::newRow("whole number without groups") << "250"
                                                 << "250"
                                                 << "250"
                                                 << "";
}

void TestSavedFormCommands::loadUnderOtherRegionalSettings()
{
    QFETCH(QString, typed);
    QFETCH(QString, total);
    QFETCH(QString, mainLine1);
    QFETCH(QString, failure);

    StartedForm saved(TestLocales::hungarian());
    // Edit1 and Edit12 stand before and after PBNumEdit22 in creation order, so they show how far
    // a load ran.
    type(saved.model, QStringLiteral("Edit1"), QStringLiteral("Előtte betöltve"));
    type(saved.model, QStringLiteral("PBNumEdit22"), typed);
    type(saved.model, QStringLiteral("Edit12"), QStringLiteral("Utána betöltve"));
    // The Hungarian form keeps the text as typed, whatever the English form makes of it later.
    QCOMPARE(saved.model.text(u"PBNumEdit22"), typed);
    save(saved.model, QStringLiteral("titok"));

    StartedForm loaded(TestLocales::english());
    // Typed into the English form before loading; after a failed load it must still be there.
    type(loaded.model, QStringLiteral("Edit1"), QStringLiteral("Typed before the load"));
    const QStringList before = everything(loaded.model);
    ScriptedUi ui({QStringLiteral("titok")});
    // An empty expected failure means load must return without throwing.
    QCOMPARE(failureText([&] { SavedFormCommands::load(loaded.model, ui, path()); }), failure);
    if (!failure.isEmpty()) {
        QCOMPARE(everything(loaded.model), before);
        return;
    }
    QCOMPARE(loaded.model.text(u"Edit1"), QStringLiteral("Előtte betöltve"));
    QCOMPARE(loaded.model.text(u"PBNumEdit22"), typed);
    QCOMPARE(loaded.model.text(u"PBNumEdit13"), total);
    QCOMPARE(loaded.model.text(u"PBNumEdit1"), mainLine1);
    QCOMPARE(loaded.model.text(u"Edit12"), QStringLiteral("Utána betöltve"));
}

void TestSavedFormCommands::resetAfterALoadGivesAFreshForm_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("netRevenuePanel");
    QTest::addColumn<int>("simplifiedChoice");
    QTest::addColumn<QString>("simplifiedBase");

    QTest::newRow("hu: sheet B") << TestLocales::hungarian() << "Panel9" << 0 << "";
    QTest::newRow("en: sheet H, third group") << TestLocales::english() << "" << 2 << "PBNumEdit86";
}

void TestSavedFormCommands::resetAfterALoadGivesAFreshForm()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, netRevenuePanel);
    QFETCH(int, simplifiedChoice);
    QFETCH(QString, simplifiedBase);

    StartedForm saved(locale);
    fillReturn(saved.model, netRevenuePanel, simplifiedChoice, simplifiedBase);
    save(saved.model, QStringLiteral("titok"));

    StartedForm used(locale);
    // The window has been used: the box is ticked and another section entered, both states that
    // the reset must undo.
    used.model.setChecked(u"CheckBox1", true);
    used.model.enterPanel(QStringLiteral("Panel7"));
    QCOMPARE(load(used.model, QStringLiteral("titok")), QStringList{askLoad});
    const StartedForm fresh(locale);
    // The load has changed the form, so the equality after the reset is not trivially true.
    QVERIFY(everything(used.model) != everything(fresh.model));

    // What a view of the form would be told.
    QSignalSpy texts(&used.model, &FormModel::textChanged);
    QSignalSpy sheets(&used.model, &FormModel::sheetEnabledChanged);
    used.model.reset();
    QVERIFY(texts.count() > 0);
    // Sheet states change only in the row with a simplified base choice, whose load changed them.
    QCOMPARE(sheets.count() > 0, simplifiedChoice != 0);
    // Entering Panel2 gives the highlighted section that the fresh form has, which everything
    // includes.
    used.model.enterPanel(QStringLiteral("Panel2"));
    QCOMPARE(everything(used.model), everything(fresh.model));
}

void TestSavedFormCommands::aLoadStartsFromAFreshForm_data()
{
    QTest::addColumn<QString>("netRevenuePanel");
    QTest::addColumn<int>("simplifiedChoice");
    QTest::addColumn<QString>("simplifiedBase");

    QTest::newRow("sheet A") << "Panel5" << 0 << "";
    QTest::newRow("sheet H, first group") << "" << 1 << "PBNumEdit81";
}

void TestSavedFormCommands::aLoadStartsFromAFreshForm()
{
    QFETCH(QString, netRevenuePanel);
    QFETCH(int, simplifiedChoice);
    QFETCH(QString, simplifiedBase);

    // A company's return that leaves many fields empty, and so has no line
    // for them.
    {
        StartedForm company(TestLocales::hungarian());
        type(company.model, QStringLiteral("Edit1"), QStringLiteral("Patakmenti Kft."));
        type(company.model, QStringLiteral("Edit5"), QStringLiteral("12345676-2-08"));
        company.model.setChecked(u"CheckBox1", false);
        save(company.model, QStringLiteral("titok"));
    }
    StartedForm fresh(TestLocales::hungarian());
    QCOMPARE(load(fresh.model, QStringLiteral("titok")), QStringList{askLoad});

    // The same return loaded over a sole trader's, every part of it used.
    StartedForm used(TestLocales::hungarian());
    fillReturn(used.model, netRevenuePanel, simplifiedChoice, simplifiedBase);
    // Edit7 is typed only here, so the company's return has no line for it, and the load must
    // still clear it.
    type(used.model, QStringLiteral("Edit7"), QStringLiteral("8370021239"));
    QCOMPARE(load(used.model, QStringLiteral("titok")), QStringList{askLoad});
    QCOMPARE(used.model.text(u"Edit7"), QString());
    QCOMPARE(used.model.text(u"Edit1"), QStringLiteral("Patakmenti Kft."));
    // The highlighted section is matched to the fresh form's before the whole form is compared.
    used.model.enterPanel(fresh.model.highlightedSection());
    QCOMPARE(everything(used.model), everything(fresh.model));
}

void TestSavedFormCommands::readerFailureLeavesTheFormAsItWas()
{
    // A record made elsewhere, encrypted the way the program does.
    const QStringList record = {SavedFormRecord::marker(), QStringLiteral("Edit1_Előtte"),
                                QStringLiteral("PBNumEdit22_1000"), QStringLiteral("LMDRadioGroup4_negy"),
                                QStringLiteral("Edit2_Utána")};
    Cipher cipher;
    cipher.keyFromPassword(Windows1250::encode(QStringLiteral("titok")));
    // textEncrypt yields text, and toLatin1 turns it into the bytes the file holds.
    writeFile(cipher.textEncrypt(SavedFormRecord::toBytes(record)).toLatin1());

    StartedForm form(TestLocales::hungarian());
    fillReturn(form.model, QStringLiteral("Panel9"));
    const QStringList before = everything(form.model);
    ScriptedUi ui({QStringLiteral("titok")});
    // The choice line cannot be read as an integer, so the load fails partway through the record.
    QCOMPARE(failureText([&] { SavedFormCommands::load(form.model, ui, path()); }),
             QStringLiteral("'negy' is not a valid integer value"));
    // Not half of each return: the one being filled in, whole.
    QCOMPARE(everything(form.model), before);
}

void TestSavedFormCommands::typeOfReturnRuleAfterLoad_data()
{
    QTest::addColumn<int>("savedChoice");
    QTest::addColumn<QList<bool>>("enabled"); // LMDRadioGroup2, PBNumEdit10, PBNumEdit11, PBNumEdit14

    // Item 0 is selected at start too, so the record raises no click; only
    // the rule run after the load disables lines 12 and 13.
    QTest::newRow("annual return, as at start") << 0 << QList<bool>{false, false, false, false};
    // A closing return enables only the closing reason group of the four.
    QTest::newRow("closing return") << 1 << QList<bool>{true, false, false, false};
    QTest::newRow("in-year starter") << 4 << QList<bool>{false, true, true, true};
}

void TestSavedFormCommands::typeOfReturnRuleAfterLoad()
{
    QFETCH(int, savedChoice);
    QFETCH(QList<bool>, enabled);

    StartedForm saved(TestLocales::hungarian());
    saved.model.setItemIndex(u"LMDRadioGroup4", savedChoice);
    save(saved.model, QStringLiteral("titok"));

    StartedForm loaded(TestLocales::hungarian());
    load(loaded.model, QStringLiteral("titok"));
    QCOMPARE(loaded.model.itemIndex(u"LMDRadioGroup4"), savedChoice);
    const QList<bool> actual = {loaded.model.isEnabled(u"LMDRadioGroup2"), loaded.model.isEnabled(u"PBNumEdit10"),
                                loaded.model.isEnabled(u"PBNumEdit11"), loaded.model.isEnabled(u"PBNumEdit14")};
    QCOMPARE(actual, enabled);
}

void TestSavedFormCommands::simplifiedBaseRuleAfterLoad_data()
{
    QTest::addColumn<int>("savedChoice");
    QTest::addColumn<QString>("savedBase"); // typed on sheet "H" before saving, if any
    QTest::addColumn<bool>("netRevenueSheets");
    QTest::addColumn<bool>("simplifiedSheet");
    QTest::addColumn<QList<bool>>("groupBoxes");
    QTest::addColumn<bool>("warningShown");

    // Choice 1 enables the first two group boxes, choice 2 only the third, and any choice disables
    // sheets A to E and shows the warning label.
    QTest::newRow("first choice with a base")
        << 1 << "PBNumEdit81" << false << true << QList<bool>{true, true, false} << true;
    // The window already has item 1, so the record raises no click: only
    // the rule run after the load disables sheets "A" to "E".
    QTest::newRow("first choice without a base") << 1 << "" << false << true << QList<bool>{true, true, false} << true;
    QTest::newRow("second choice") << 2 << "PBNumEdit86" << false << true << QList<bool>{false, false, true} << true;
    // A load starts from a fresh form, whatever the window chose before.
    QTest::newRow("not chosen") << 0 << "" << true << false << QList<bool>{false, false, false} << false;
}

void TestSavedFormCommands::simplifiedBaseRuleAfterLoad()
{
    QFETCH(int, savedChoice);
    QFETCH(QString, savedBase);
    QFETCH(bool, netRevenueSheets);
    QFETCH(bool, simplifiedSheet);
    QFETCH(QList<bool>, groupBoxes);
    QFETCH(bool, warningShown);

    StartedForm saved(TestLocales::hungarian());
    saved.model.setItemIndex(u"LMDRadioGroup5", savedChoice);
    if (!savedBase.isEmpty())
        typeAmount(saved.model, savedBase, "2'000'000");
    save(saved.model, QStringLiteral("titok"));

    // The window has the first choice, but a base typed and taken back has
    // enabled sheets "A" to "E" again.
    StartedForm loaded(TestLocales::hungarian());
    loaded.model.setItemIndex(u"LMDRadioGroup5", 1);
    typeAmount(loaded.model, QStringLiteral("PBNumEdit81"), "1'000");
    typeAmount(loaded.model, QStringLiteral("PBNumEdit81"), "0");
    QVERIFY(loaded.model.isSheetEnabled(1));

    QCOMPARE(load(loaded.model, QStringLiteral("titok")), QStringList{askLoad});
    // Sheets 1 to 5 are the net revenue sheets A to E, and sheet 8 is H.
    for (int sheet = 1; sheet <= 5; ++sheet)
        QCOMPARE(loaded.model.isSheetEnabled(sheet), netRevenueSheets);
    QCOMPARE(loaded.model.isSheetEnabled(8), simplifiedSheet);
    const QList<bool> boxes = {loaded.model.isGroupBoxEnabled(QStringLiteral("GroupBox1")),
                               loaded.model.isGroupBoxEnabled(QStringLiteral("GroupBox2")),
                               loaded.model.isGroupBoxEnabled(QStringLiteral("GroupBox3"))};
    QCOMPARE(boxes, groupBoxes);
    QCOMPARE(loaded.model.isLabelVisible(QStringLiteral("egyszvaluzenet")), warningShown);
}

void TestSavedFormCommands::checkBoxRuleAfterLoad_data()
{
    QTest::addColumn<bool>("savedChecked");
    QTest::addColumn<bool>("windowChecked");
    QTest::addColumn<QString>("typedEdit3"); // before saving
    QTest::addColumn<bool>("loadedChecked");
    QTest::addColumn<QString>("edit3");
    QTest::addColumn<QString>("edit4");

    // The box follows the return, not the window: unticking writes "-"
    // into both texts, which is how the return keeps it.
    QTest::newRow("saved ticked, window unticked") << true << false << "Nagy Ilona" << true << "Nagy Ilona"
                                                   << "Győr";
    QTest::newRow("saved unticked, window ticked") << false << true << "Nagy Ilona" << false << "-"
                                                   << "-";
    QTest::newRow("ticked on both sides") << true << true << "Nagy Ilona" << true << "Nagy Ilona"
                                          << "Győr";
    QTest::newRow("unticked on both sides") << false << false << "Nagy Ilona" << false << "-"
                                            << "-";
    // A single text typed as "-" still loads with the box ticked; only the rows saved unticked
    // come back with "-" in both texts.
    QTest::newRow("one text typed as -, still ticked") << true << false << "-" << true << "-"
                                                       << "Győr";
}

void TestSavedFormCommands::checkBoxRuleAfterLoad()
{
    QFETCH(bool, savedChecked);
    QFETCH(bool, windowChecked);
    QFETCH(QString, typedEdit3);
    QFETCH(bool, loadedChecked);
    QFETCH(QString, edit3);
    QFETCH(QString, edit4);

    StartedForm saved(TestLocales::hungarian());
    type(saved.model, QStringLiteral("Edit3"), typedEdit3);
    type(saved.model, QStringLiteral("Edit4"), QStringLiteral("Győr"));
    saved.model.setDate(u"DateTimePicker1", QDate(1968, 4, 2));
    saved.model.setChecked(u"CheckBox1", savedChecked);
    save(saved.model, QStringLiteral("titok"));

    StartedForm loaded(TestLocales::hungarian());
    // The window's own box state is set before the load, and the loaded return must override it.
    loaded.model.setChecked(u"CheckBox1", windowChecked);
    load(loaded.model, QStringLiteral("titok"));
    QCOMPARE(loaded.model.isChecked(u"CheckBox1"), loadedChecked);
    QCOMPARE(loaded.model.text(u"Edit3"), edit3);
    QCOMPARE(loaded.model.text(u"Edit4"), edit4);
    QCOMPARE(loaded.model.date(u"DateTimePicker1"), QDate(1968, 4, 2));
    // Edit3, Edit4 and the date enabled exactly when the loaded box is ticked.
    for (const char16_t* name : {u"Edit3", u"Edit4", u"DateTimePicker1"})
        QCOMPARE(loaded.model.isEnabled(name), loadedChecked);
}

QTEST_GUILESS_MAIN(TestSavedFormCommands)
#include "TestSavedFormCommands.moc"
