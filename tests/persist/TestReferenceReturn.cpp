/*
 * Checks the program against a saved return in the reference folder. With the right password,
 * loading must give each field the text listed in record.txt, and writing back must reproduce both
 * the record and the file's exact bytes. A password that differs only in its accents must be
 * refused without touching the form. initTestCase reads the file path and the record once, and
 * each test starts its own StartedForm.
 */
#include "StartedForm.h"

#include "persist/SaveLoadUi.h"
#include "persist/SavedFormCommands.h"
#include "persist/SavedFormRecord.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The password the reference file opens with; a test below changes only its accented letters.
const QString password = QStringLiteral("Ezüstpatak-adó 2011");

// Answers the password prompt `times` times (a save asks twice), then
// cancels it, and keeps what the commands showed.
class Answering : public SaveLoadUi
{
public:
    explicit Answering(QString answer, int times = 1)
        : m_answer(std::move(answer))
        , m_times(times)
    {
    }
    // m_times-- > 0 compares before decrementing, so times = 2 answers two prompts and the third
    // gets an empty string, which ends the prompting.
    QString askText(const QString&, const QString&) override { return m_times-- > 0 ? m_answer : QString(); }
    void showInformation(const QString& text) override { shown.append(text); }
    QStringList shown;

private:
    QString m_answer;
    int m_times;
};

QByteArray readFile(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads as an empty array, which the comparisons then reject.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// A saved return made by an independent implementation of the file format,
// from its description alone: the program must read it to the last field and
// write the same return back to the same bytes.
class TestReferenceReturn : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void loadGivesEveryFieldItsText();
    void savingTheSameReturnGivesTheSameBytes();
    void anotherPasswordIsRefused();

private:
    QString m_file;
    QStringList m_record; // one line per record line, the marker first
};

void TestReferenceReturn::initTestCase()
{
    // EZP_REFERENCE_RETURN is a string-literal macro giving the folder that holds the reference
    // file and its record.
    const QString folder = QStringLiteral(EZP_REFERENCE_RETURN);
    m_file = folder + QStringLiteral("/EZP11009.txt");
    QVERIFY(QFile::exists(m_file));
    // The record is split on LF with empty parts dropped, so a final newline adds no empty line.
    m_record = QString::fromUtf8(readFile(folder + QStringLiteral("/record.txt"))).split(u'\n', Qt::SkipEmptyParts);
    // More than 100 lines guards against an empty or cut-short record file before any field is
    // compared.
    QVERIFY(m_record.size() > 100);
    QCOMPARE(m_record.first(), SavedFormRecord::marker());
}

void TestReferenceReturn::loadGivesEveryFieldItsText()
{
    StartedForm form(TestLocales::hungarian());
    Answering ui(password);
    SavedFormCommands::load(form.model, ui, m_file);
    QCOMPARE(ui.shown, QStringList());

    const FormModel& model = form.model;
    for (const QString& line : m_record.mid(1)) {
        // Each record line is name_value, cut at the first underscore, so a value may itself hold
        // underscores.
        const qsizetype cut = line.indexOf(u'_');
        const QString name = line.left(cut);
        const QString value = line.mid(cut + 1);
        const int field = model.field(name);
        QVERIFY2(field >= 0, qPrintable(line));
        const FieldInfo& info = model.info(field);
        switch (info.kind) {
        case FieldKind::Text:
        case FieldKind::Amount:
            QCOMPARE(model.text(field), value);
            break;
        case FieldKind::Date:
            // The record's date text is read with the loader's own readDate and locale, so both
            // sides interpret it the same way.
            QCOMPARE(model.date(field), SavedFormRecord::readDate(value, model.locale(), info));
            QVERIFY2(model.date(field).isValid(), qPrintable(line));
            break;
        case FieldKind::Choice:
            QCOMPARE(QString::number(model.itemIndex(field)), value);
            break;
        case FieldKind::Grid: {
            // "[column,row]" and the cell's text.
            const qsizetype close = value.indexOf(u']');
            // For "[column,row]text", mid(1, close - 1) takes what lies between the brackets, and
            // mid(close + 1) takes the cell's text.
            const QStringList at = value.mid(1, close - 1).split(u',');
            QCOMPARE(model.cell(field, at.at(0).toInt(), at.at(1).toInt()), value.mid(close + 1));
            break;
        }
        case FieldKind::Check:
            // Reaching this case fails the test, because no record line may name the check box.
            QFAIL("the check box is not stored");
        }
    }
    // The return's own figures, as its README gives them.
    QCOMPARE(model.value(u"PBNumEdit18"), 570000.0L);
    QCOMPARE(model.value(u"PBNumEdit21"), -30000.0L);
}

void TestReferenceReturn::savingTheSameReturnGivesTheSameBytes()
{
    StartedForm form(TestLocales::hungarian());
    Answering ui(password);
    SavedFormCommands::load(form.model, ui, m_file);

    // write gives the record lines for the model, marker first; they must equal record.txt line
    // for line.
    QCOMPARE(SavedFormRecord::write(form.model), m_record);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString saved = SavedFormCommands::savedFormPath(folder.path());
    // Two answers, because a save asks for the password twice.
    Answering saving(password, 2);
    SavedFormCommands::save(form.model, saving, saved);
    // The whole saved file must match the reference byte for byte, not just load to the same
    // fields.
    QCOMPARE(readFile(saved), readFile(m_file));
}

void TestReferenceReturn::anotherPasswordIsRefused()
{
    StartedForm form(TestLocales::hungarian());
    const QString before = form.model.text(u"Edit1");
    Answering ui(QStringLiteral("Ezustpatak-ado 2011"));
    SavedFormCommands::load(form.model, ui, m_file);
    // The refusal shows exactly one message, and Edit1 keeps its start text, so nothing from the
    // file reached the form.
    QCOMPARE(ui.shown.size(), 1);
    QVERIFY(ui.shown.first().startsWith(QStringLiteral("Hibás jelszó!")));
    QCOMPARE(form.model.text(u"Edit1"), before);
}

QTEST_GUILESS_MAIN(TestReferenceReturn)
#include "TestReferenceReturn.moc"
