#include "ModalWindows.h"
#include "StartedForm.h"
#include "StartedWindow.h"
#include "TestLocales.h"
#include "app/AppDialogs.h"
#include "app/FieldMarks.h"
#include "app/NoticeLabel.h"
#include "app/preview/CheckList.h"
#include "app/preview/ReportPreview.h"
#include "persist/SaveLoadUi.h"
#include "persist/SavedFormCommands.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocumentFragment>
#include <QTimer>

#include <functional>

namespace {

void focus(QWidget* widget)
{
    widget->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(widget->hasFocus());
}

// The red frame shows in what the field draws.
bool framedRed(QWidget* widget)
{
    const QImage image = widget->grab().toImage();
    return image.pixelColor(1, image.height() / 2) == QColor(Qt::red);
}

// Gives the same password to every prompt.
class PasswordUi : public SaveLoadUi
{
public:
    QString askText(const QString&, const QString&) override { return QStringLiteral("titok"); }
    void showInformation(const QString&) override {}
};

QStringList linkTexts(const CheckList& list)
{
    QStringList texts;
    for (QLabel* link : list.links())
        texts.append(QTextDocumentFragment::fromHtml(link->text()).toPlainText());
    return texts;
}

} // namespace

// The checks as the user meets them: on the fields of the window, and in the
// print preview.
class TestFieldMarks : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void markedAfterLeavingUnmarkedWhenMended_data();
    void markedAfterLeavingUnmarkedWhenMended();
    void anotherFieldCanMarkALeftField();
    void aLoadedReturnIsCheckedWhole();
    void mandatorySectionsCountFromThePrintAttempt();
    void previewLinkFocusesTheField();
    void closingReturnWithoutReasonIsMarkedThoughThePrintFails();
    void correctReturnShowsNothing();

private:
    QLineEdit* edit(QStringView role) const;
    // Section I filled in, with the two identifiers a case varies.
    void fillTaxpayer(const QString& email, const QString& bankAccount);
    int field(QStringView role) const { return m_form->model.catalogue().require(role); }

    StartedWindow m_started;
    std::unique_ptr<FormWindow>& m_form = m_started.form;
};

void TestFieldMarks::init()
{
    m_started.start();
    // The barcode text, and with it the preview, the same on every machine.
    m_form->print = PrintCommand(nullptr, [] { return QStringLiteral("419430400209715217811189500657"); });
}

void TestFieldMarks::cleanup()
{
    m_started.end();
}

QLineEdit* TestFieldMarks::edit(QStringView role) const
{
    return qobject_cast<QLineEdit*>(m_form->fieldWidget(m_form->model.info(field(role)).name));
}

void TestFieldMarks::fillTaxpayer(const QString& email, const QString& bankAccount)
{
    FormModel& model = m_form->model;
    model.setText(field(u"taxpayerName"), QStringLiteral("Minta Kft."));
    model.setText(field(u"seat"), QStringLiteral("9999 Ezüstpatak, Fő tér 2."));
    model.setText(field(u"taxNumber"), QStringLiteral("12345676-2-08"));
    model.setText(field(u"email"), email);
    model.setText(field(u"bankAccount"), bankAccount);
}

void TestFieldMarks::markedAfterLeavingUnmarkedWhenMended_data()
{
    QTest::addColumn<QString>("role");
    QTest::addColumn<QString>("mistyped");
    QTest::addColumn<QString>("mended");
    QTest::addColumn<QString>("message");

    QTest::newRow("tax number") << "taxNumber"
                                << "12345677-2-08"
                                << "12345676-2-08"
                                << "Adószáma: hibás, az ellenőrző számjegy nem egyezik!";
    QTest::newRow("tax identification mark") << "taxIdentificationMark"
                                             << "8414071336"
                                             << "8414071236"
                                             << "Adóazonosító jele: hibás, az ellenőrző számjegy nem egyezik!";
    QTest::newRow("bank account") << "bankAccount"
                                  << "12345676-87654322"
                                  << "12345676-87654323"
                                  << "Bankszámlaszám: hibás, az ellenőrző számjegy nem egyezik!";
    QTest::newRow("e-mail") << "email"
                            << "iroda@minta"
                            << "iroda@minta.hu"
                            << "E-mail címe: nem valaki@pelda.hu alakú!";
}

void TestFieldMarks::markedAfterLeavingUnmarkedWhenMended()
{
    QFETCH(QString, role);
    QFETCH(QString, mistyped);
    QFETCH(QString, mended);
    QFETCH(QString, message);

    FieldMarks& marks = *m_form->window.fieldMarks();
    QLineEdit* field = edit(role);
    focus(field);
    QTest::keyClicks(field, mistyped);
    QCOMPARE(field->text(), mistyped);
    // Not while typing.
    QVERIFY(!marks.isMarked(this->field(role)));
    QVERIFY(field->toolTip().isEmpty());

    focus(edit(u"seat"));
    QVERIFY(marks.isMarked(this->field(role)));
    QCOMPARE(field->toolTip(), message);
    QCOMPARE(field->accessibleDescription(), message);
    QVERIFY(framedRed(field));
    // Written under the field, and read out as it was left: the window's
    // notice, which screen readers read as it appears, tells it.
    auto* note = m_form->window.findChild<QLabel*>(field->objectName() + QStringLiteral("Note"));
    QVERIFY(note);
    QVERIFY(note->isVisible());
    QCOMPARE(note->text(), message);
    NoticeLabel* notice = m_form->window.notice();
    QTRY_VERIFY(notice->isVisible());
    QCOMPARE(notice->text(), message);
    QAccessibleInterface* heard = QAccessible::queryAccessibleInterface(notice);
    QCOMPARE(heard->role(), QAccessible::Notification);
    QCOMPARE(heard->text(QAccessible::Name), message);

    // Retyped in the field: marked until the text passes.
    focus(field);
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, mended.left(1));
    QVERIFY(marks.isMarked(this->field(role)));
    QTest::keyClicks(field, mended.mid(1));
    QCOMPARE(field->text(), mended);
    QVERIFY(!marks.isMarked(this->field(role)));
    QVERIFY(!note->isVisible());
    QVERIFY(field->toolTip().isEmpty());
    QVERIFY(field->accessibleDescription().isEmpty());
    QVERIFY(!framedRed(field));

    // Mistyped again while in the field: no mark until it is left again.
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, mistyped);
    QVERIFY(!marks.isMarked(this->field(role)));
    focus(edit(u"seat"));
    QVERIFY(marks.isMarked(this->field(role)));
}

void TestFieldMarks::anotherFieldCanMarkALeftField()
{
    // Born 1980-05-15, the mark below agrees; a day later it does not.
    FormModel& model = m_form->model;
    FieldMarks& marks = *m_form->window.fieldMarks();
    model.setDate(field(u"birthDate"), QDate(1980, 5, 15));
    QLineEdit* mark = edit(u"taxIdentificationMark");
    focus(mark);
    QTest::keyClicks(mark, QStringLiteral("8414071236"));
    focus(edit(u"seat"));
    QVERIFY(!marks.isMarked(field(u"taxIdentificationMark")));

    model.setDate(field(u"birthDate"), QDate(1980, 5, 16));
    QVERIFY(marks.isMarked(field(u"taxIdentificationMark")));
    QCOMPARE(mark->toolTip(), QStringLiteral("Adóazonosító jele: nem egyezik a születés időpontjával!"));
    // No private person, no date of birth to agree with.
    model.setChecked(field(u"privatePerson"), false);
    QVERIFY(!marks.isMarked(field(u"taxIdentificationMark")));
}

void TestFieldMarks::aLoadedReturnIsCheckedWhole()
{
    // A return with its tax numbers and bank account mistyped, on the first
    // sheet and on sheet "H", saved from a model alone.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = SavedFormCommands::savedFormPath(folder.path());
    {
        StartedForm saved(TestLocales::hungarian());
        FormModel& model = saved.model;
        model.setText(field(u"taxNumber"), QStringLiteral("12345677-2-08"));
        model.setText(field(u"bankAccount"), QStringLiteral("1177 3016 1111 1018"));
        model.setText(field(u"email"), QStringLiteral("iroda@minta.hu"));
        model.setItemIndex(field(u"simplifiedBaseChoice"), 1);
        model.setText(field(u"sheetHTaxNumber"), QStringLiteral("12345676-7-08"));
        model.setText(field(u"sheetHTaxIdentificationMark"), QStringLiteral("8414071336"));
        PasswordUi ui;
        QVERIFY(SavedFormCommands::save(model, ui, path));
    }
    // The focus stands in a field the load fills.
    focus(edit(u"taxNumber"));
    m_form->window.setSavedFormPath(path);
    AppDialogs::setNextAnswers({QStringLiteral("titok")});
    m_form->window.menuAction(QStringLiteral("Kitltttrlapbetltse1"))->trigger();
    QVERIFY(AppDialogs::takeShown().isEmpty());

    FieldMarks& marks = *m_form->window.fieldMarks();
    const std::pair<const char*, const char*> expected[] = {
        {"taxNumber", "Adószáma: hibás, az ellenőrző számjegy nem egyezik!"},
        {"bankAccount", "Bankszámlaszám: a számjegyeket nyolcasával kell csoportosítani "
                        "(xxxxxxxx-xxxxxxxx vagy xxxxxxxx-xxxxxxxx-xxxxxxxx)!"},
        {"sheetHTaxNumber", "\"H\" lap, Adószáma: a 9. számjegy csak 1 és 5 között lehet!"},
        {"sheetHTaxIdentificationMark",
         "\"H\" lap, Adóazonosító jele (vagy technikai száma): hibás, az ellenőrző számjegy nem egyezik!"},
    };
    for (const auto& [role, message] : expected) {
        // Sheet "H" is built here, after the load, and shows its marks.
        QLineEdit* widget = edit(QString::fromLatin1(role));
        QVERIFY2(marks.isMarked(field(QString::fromLatin1(role))), role);
        QCOMPARE(widget->toolTip(), QString::fromUtf8(message));
    }
    QVERIFY(framedRed(edit(u"taxNumber")));
    QVERIFY(!marks.isMarked(field(u"email")));
    // The mandatory sections still count from the first print attempt.
    QVERIFY(!marks.isMarked(field(u"seat")));
}

void TestFieldMarks::mandatorySectionsCountFromThePrintAttempt()
{
    FieldMarks& marks = *m_form->window.fieldMarks();
    QLineEdit* name = edit(u"taxpayerName");
    focus(name);
    focus(edit(u"seat"));
    QVERIFY(!marks.isMarked(field(u"taxpayerName")));

    QStringList listed;
    whenModal(this, [&listed](QWidget* modal) {
        auto* preview = qobject_cast<ReportPreview*>(modal);
        QVERIFY(preview);
        QVERIFY(preview->checkList()->isVisible());
        listed = linkTexts(*preview->checkList());
    });
    m_form->window.Nyomtats1Click();
    // What the window manager does when the preview closes.
    m_form->window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&m_form->window));
    QCOMPARE(listed, QStringList({"Adóalany neve (cégneve): kitöltése kötelező!",
                                  "Adószáma / Adóazonosító jele: legalább az egyik kitöltése kötelező!",
                                  "Székhelye, lakóhelye: kitöltése kötelező!"}));
    // The fields are marked at once, the one that had the focus too.
    for (const char16_t* role : {u"taxpayerName", u"taxNumber", u"seat"})
        QVERIFY2(marks.isMarked(field(role)), qPrintable(QString::fromUtf16(role)));

    focus(name);
    QTest::keyClicks(name, QStringLiteral("Minta Kft."));
    QVERIFY(!marks.isMarked(field(u"taxpayerName")));
    // Either identifier fills the section.
    m_form->model.setText(field(u"taxIdentificationMark"), QStringLiteral("8414071236"));
    QVERIFY(!marks.isMarked(field(u"taxNumber")));
    QVERIFY(marks.isMarked(field(u"seat")));
}

void TestFieldMarks::previewLinkFocusesTheField()
{
    fillTaxpayer(QStringLiteral("iroda@minta"), QStringLiteral("12345676-87654322"));
    // The link must bring the main sheet back.
    m_form->window.sheets()->setCurrentIndex(6);

    bool chosen = false;
    whenModal(this, [&chosen](QWidget* modal) {
        auto* preview = qobject_cast<ReportPreview*>(modal);
        QVERIFY(preview);
        // Printing stays possible.
        QVERIFY(preview->printAction()->isEnabled());
        QCOMPARE(linkTexts(*preview->checkList()),
                 QStringList({"E-mail címe: nem valaki@pelda.hu alakú!",
                              "Bankszámlaszám: hibás, az ellenőrző számjegy nem egyezik!"}));
        QLabel* link = preview->checkList()->links().at(1);
        const QRect text = link->contentsRect();
        const QPoint firstLetter(text.left() + 4, text.top() + link->fontMetrics().height() / 2);
        QTest::mouseClick(link, Qt::LeftButton, {}, firstLetter);
        QVERIFY(!preview->isVisible());
        chosen = true;
    });
    m_form->window.Nyomtats1Click();
    QVERIFY(chosen);
    QCOMPARE(m_form->window.sheets()->currentIndex(), 0);
    QTRY_VERIFY(edit(u"bankAccount")->hasFocus());
}

void TestFieldMarks::closingReturnWithoutReasonIsMarkedThoughThePrintFails()
{
    // The report cannot print a closing return without its reason: the
    // preparation fails, and the mark shows what is missing.
    FormModel& model = m_form->model;
    model.setItemIndex(field(u"kindOfReturn"), 1);
    bool failed = false;
    whenModal(this, [&failed](QWidget* modal) { failed = qobject_cast<QMessageBox*>(modal) != nullptr; });
    m_form->window.Nyomtats1Click();
    QVERIFY(failed);
    QVERIFY(m_form->window.fieldMarks()->isMarked(field(u"closingReason")));
    QWidget* reasons = m_form->fieldWidget(model.info(field(u"closingReason")).name);
    QCOMPARE(reasons->toolTip(), QStringLiteral("Záró bevallás oka: záró bevallásnál megadása kötelező!"));

    // A choice group takes the focus in one of its buttons.
    m_form->window.fieldMarks()->focusField(field(u"closingReason"));
    QTRY_VERIFY(reasons->isAncestorOf(QApplication::focusWidget()));
    model.setItemIndex(field(u"closingReason"), 11);
    QVERIFY(!m_form->window.fieldMarks()->isMarked(field(u"closingReason")));
}

void TestFieldMarks::correctReturnShowsNothing()
{
    fillTaxpayer(QStringLiteral("iroda@minta.hu"), QStringLiteral("12345676-87654323"));

    bool shown = false;
    whenModal(this, [&shown](QWidget* modal) {
        auto* preview = qobject_cast<ReportPreview*>(modal);
        QVERIFY(preview);
        shown = true;
        QVERIFY(preview->checkList()->links().isEmpty());
        QVERIFY(!preview->checkList()->isVisible());
    });
    m_form->window.Nyomtats1Click();
    QVERIFY(shown);
    for (int field : FormChecks::standard().fields())
        QVERIFY(!m_form->window.fieldMarks()->isMarked(field));
}

QTEST_MAIN(TestFieldMarks)
#include "TestFieldMarks.moc"
