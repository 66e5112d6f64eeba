/*
 * Drives the form's main window through Qt Test. Before each test, init starts a fresh window
 * through StartedWindow, and cleanup ends it afterwards; tests reach the window through the m_form
 * and m_guide references, so the only state carried between tests is application-wide, such as the
 * clipboard. Fields are looked up by object name through FormWindow::fieldWidget, which builds a
 * field's sheet on demand, and each widget is checked against FormModel, which holds the values,
 * enabling flags and computed lines. The helpers in the anonymous namespace stand in for a user:
 * wheel notches, keys with modifiers, pastes, drops, input-method commits and inserts at the
 * caret, plus WCAG contrast for the colour checks. Dialogs are answered and read through
 * AppDialogs::setNextAnswers and takeShown, and one test switches to real message boxes instead.
 */
#include "FormWindow.h"
#include "StartedForm.h"
#include "StartedWindow.h"
#include "TestLocales.h"
#include "app/AmountField.h"
#include "app/AmountValidator.h"
#include "app/AppDialogs.h"
#include "app/CaptionBar.h"
#include "app/FormFocus.h"
#include "app/GridField.h"
#include "app/GuideWindow.h"
#include "app/NoticeLabel.h"
#include "app/Program.h"
#include "app/WindowFit.h"
#include "persist/SaveLoadUi.h"
#include "persist/SavedFormCommands.h"
#include "persist/SavedFormRecord.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDateEdit>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QInputMethodEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <functional>

namespace {

void sendWheel(QWidget* target, int delta)
{
    // The wheel acts at the widget's centre, in its own coordinates; the global position is mapped
    // from it so that both positions the event carries agree.
    const QPointF pos(target->width() / 2.0, target->height() / 2.0);
    // Only angleDelta is set, and only vertically, with pixelDelta empty. By Qt's convention 120
    // is one notch, and a positive value turns the wheel away from the user. The event is not
    // inverted.
    QWheelEvent event(pos, target->mapToGlobal(pos), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &event);
}

void focus(QWidget* widget)
{
    widget->setFocus(Qt::TabFocusReason);
    // Focus arrives through the event loop, so the check polls. A failure here marks the test
    // failed but returns only from this helper, so the caller carries on.
    QTRY_VERIFY(widget->hasFocus());
}

// WCAG 2 relative luminance and contrast ratio.
double luminance(const QColor& color)
{
    // Linearises one sRGB channel in the range 0 to 1, with the WCAG 2 threshold of 0.03928
    // between the linear and the power segments.
    auto channel = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(color.redF()) + 0.7152 * channel(color.greenF()) + 0.0722 * channel(color.blueF());
}

double contrast(const QColor& a, const QColor& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    // The lighter luminance over the darker, each plus 0.05, so the ratio runs from 1 to 21. For
    // white on black it is (1 + 0.05) / (0 + 0.05) = 21, and the same colour on itself gives 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The colours a field is drawn in as it stands: text and background.
std::pair<QColor, QColor> drawnColours(const QWidget* field)
{
    // A disabled widget is drawn from the Disabled colour group, so comparisons between fields
    // follow their enabled state as well as their palettes.
    const QPalette::ColorGroup group = field->isEnabled() ? QPalette::Active : QPalette::Disabled;
    return {field->palette().color(group, QPalette::Text), field->palette().color(group, QPalette::Base)};
}

// Brings a field's sheet to the front and lets its layout settle.
// Answers the save command's password prompt.
class RecordingSaveLoadUi : public SaveLoadUi
{
public:
    // The answers are handed out first in, first out, one per askText call.
    explicit RecordingSaveLoadUi(QStringList answers)
        : m_answers(std::move(answers))
    {
    }
    QString askText(const QString&, const QString&) override
    {
        // Once the list is used up, every further prompt gets a null QString.
        return m_answers.isEmpty() ? QString() : m_answers.takeFirst();
    }
    // Messages are dropped, so a save driven through this object records nothing that a test could
    // read.
    void showInformation(const QString&) override {}

private:
    QStringList m_answers;
};

// The ways a text reaches a field, each as a user brings it.
enum class InputPath {
    Keys,        // typed
    AltKeys,     // typed with Alt held, as when trying a menu shortcut
    AltGrKeys,   // typed with Ctrl+Alt, as AltGr reports itself
    KeypadKeys,  // the keypad's keys
    CtrlV,       // pasted by Ctrl+V
    ShiftInsert, // pasted by Shift+Insert
    Drop,        // dropped from another program
    InputMethod, // committed by an input method
    Insert,      // inserted at the caret, as the middle button pastes the selection
};

// A path as the user knows it, for the rows' names.
const char* pathName(InputPath path)
{
    // The row names made from these strings appear in the test log and can be selected on the
    // command line.
    switch (path) {
    case InputPath::Keys:
        return "key";
    case InputPath::AltKeys:
        return "Alt+key";
    case InputPath::AltGrKeys:
        return "AltGr+key";
    case InputPath::KeypadKeys:
        return "keypad";
    case InputPath::CtrlV:
        return "Ctrl+V";
    case InputPath::ShiftInsert:
        return "Shift+Insert";
    case InputPath::Drop:
        return "drop";
    case InputPath::InputMethod:
        return "input method";
    case InputPath::Insert:
        return "insert at the caret";
    }
    // Reached only for a value that is none of the enumerators, for example an int cast back into
    // InputPath.
    return "";
}

// One row per path.
void addPathRows(std::initializer_list<InputPath> paths)
{
    // The column is named "path" to match QFETCH(int, path) in the tests that use these rows. The
    // enum is stored as an int so that QTest needs no metatype for it.
    QTest::addColumn<int>("path");
    for (const InputPath path : paths)
        QTest::newRow(pathName(path)) << int(path);
}

Qt::Key keyFor(QChar ch)
{
    // A digit maps onto the contiguous Qt::Key_0 to Key_9 range, so '7' becomes Key_0 + 7.
    if (ch.isDigit())
        return Qt::Key(Qt::Key_0 + ch.digitValue());
    // Only ASCII letters have their own key codes. The letter is uppercased and offset from 'A',
    // so 'e' gives Key_A + ('E' - 'A') = Key_A + 4 = Key_E.
    if (ch.isLetter() && ch.unicode() < 128)
        return Qt::Key(Qt::Key_A + ch.toUpper().unicode() - u'A');
    if (ch == u'-')
        return Qt::Key_Minus;
    // Anything else, such as ',', '+', 'ő' or a snowman, has no key code. It still reaches the
    // widget through the event's text argument.
    return Qt::Key_unknown;
}

// Brings `text` into the field through one path. Keys go to `target` (the
// field); what lands in its editor line goes to `editor`.
void enterThrough(InputPath path, QWidget* target, QLineEdit* editor, const QString& text)
{
    // One press-and-release per character, each carrying its character as text, so the field's
    // handling of text rather than of key codes decides what it takes.
    auto typeWith = [&](Qt::KeyboardModifiers modifiers) {
        for (QChar ch : text)
            QTest::sendKeyEvent(QTest::Click, target, keyFor(ch), QString(ch), modifiers);
    };
    switch (path) {
    case InputPath::Keys:
        typeWith(Qt::NoModifier);
        break;
    case InputPath::AltKeys:
        typeWith(Qt::AltModifier);
        break;
    case InputPath::AltGrKeys:
        typeWith(Qt::ControlModifier | Qt::AltModifier);
        break;
    case InputPath::KeypadKeys:
        typeWith(Qt::KeypadModifier);
        break;
    case InputPath::CtrlV:
        // The clipboard is application-wide, so the text stays on it after this call and a later
        // paste in the same run sees it.
        QApplication::clipboard()->setText(text);
        QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
        break;
    case InputPath::ShiftInsert:
        QApplication::clipboard()->setText(text);
        QTest::keyClick(target, Qt::Key_Insert, Qt::ShiftModifier);
        break;
    case InputPath::Drop: {
        // The mime data lives on the stack, which is enough because both events are delivered
        // synchronously before it goes out of scope.
        QMimeData data;
        data.setText(text);
        // Past the end of the text, where the caret stands.
        const QPoint at(editor->width() - 4, editor->height() / 2);
        // The enter event comes first, as a real drag would arrive, and only then the drop. Both
        // go to the editor line rather than to the field, because the editor is what takes drops.
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(editor, &enter);
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(editor, &drop);
        break;
    }
    case InputPath::InputMethod: {
        // Only a commit string and no preedit: the text arrives in one piece, as a finished
        // composition does.
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QApplication::sendEvent(target, &commit);
        break;
    }
    case InputPath::Insert:
        // QLineEdit::insert puts the text at the cursor with no key, clipboard or drop event
        // involved.
        editor->insert(text);
        break;
    }
}

void showSheetOf(FormWindow& r, const FieldInfo& info)
{
    const Catalogue& catalogue = r.model.catalogue();
    // sheetOf maps the field's container to its tab index. Processing events afterwards lets the
    // sheet build and lay out, so that geometry read afterwards is current.
    r.window.sheets()->setCurrentIndex(catalogue.sheetOf(info.container));
    QCoreApplication::processEvents();
}

} // namespace

// The main window offscreen: start-up, focus, wheel, typing and the commands
// that live in the window itself.
class TestMainWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void everyFieldHasOneWidget();
    void labelsFitTheirRows_data();
    void labelsFitTheirRows();
    void captionsFitTheirBars();
    void headingsStandOverTheirColumns();
    void resultsAreLegible();
    void resultsAreGreyedWithTheirGroup();
    void frameFitsTheAvailableArea_data();
    void frameFitsTheAvailableArea();
    void horizontalBarOnlyWhenTheFormIsWider();
    void formFitsANarrowWindow();
    void fieldsAreNamedForScreenReaders();
    void sheetTabsSayWhetherTheyTakeInput();
    void tabStopsAllSayWhatTheyAre();
    void theNoticeTellsWhatTheFocusDoesNot_data();
    void theNoticeTellsWhatTheFocusDoesNot();
    void debtCellsAreNamedEmptyOrNot();
    void clickIntoADateSelectsTheSection();
    void focusAfterAnErrorBoxIsInAField_data();
    void focusAfterAnErrorBoxIsInAField();
    void startState();
    void typingBeforeTheFirstClickGoesToTheFirstField_data();
    void typingBeforeTheFirstClickGoesToTheFirstField();
    void tabOrderOfSectionOne();
    void tabOrderOfSectionTwo();
    void aSheetShowsTheSameWhenBuiltAndWhenShownAgain();
    void theFirstScreenComesFirstAndTheRestOnceItIsPainted();
    void sheetKeysWorkInEveryKindOfField_data();
    void sheetKeysWorkInEveryKindOfField();
    void wheelScrollsTwentyPixelsAndClamps();
    void wheelMovesTheGridRowWhileItHasTheFocus();
    void amountTyping_data();
    void amountTyping();
    void amountCopyAndPasteGoThroughTheFilter();
    void everyInputPathTakesTheAmountRules_data();
    void everyInputPathTakesTheAmountRules();
    void everyInputPathTakesTheDateRules_data();
    void everyInputPathTakesTheDateRules();
    void everyInputPathTakesTheCodePage_data();
    void everyInputPathTakesTheCodePage();
    void leavingASectionFourFieldRecomputes();
    void losingFocusToAnotherWindowIsNotLeaving();
    void unreadableAmountShowsTheErrorBox();
    void clickingTheChosenMethodRunsNothing();
    void enteringSectionsRecoloursCaptionBars();
    void disabledSheetBlocksInputButKeepsFieldFlags();
    void menuBarIsWalkedFromTheKeyboard_data();
    void menuBarIsWalkedFromTheKeyboard();
    void guideOpensOnceAndChangesNoField();
    void guideClosesWithEscape();
    void closeBoxEndsTheProgramWithTheGuideOpen();
    void qtsOwnTextsAreHungarian();
    void endingAsksAboutUnsavedInputOnly_data();
    void endingAsksAboutUnsavedInputOnly();
    void saveAndLoadThroughTheMenu();
    void sheetsBuiltLaterShowTheLoadedReturn();
    void theReturnOutlivesItsWindowUntouched();

private:
    // Owns the form window and the guide for one test at a time; start creates them and end tears
    // them down.
    StartedWindow m_started;
    // A reference to the member inside m_started, bound once at construction. It follows whatever
    // start() puts there, and is null between tests. It is declared after m_started, so the
    // referenced member already exists when the reference binds.
    std::unique_ptr<FormWindow>& m_form = m_started.form;
    std::unique_ptr<GuideWindow>& m_guide = m_started.guide;
};

void TestMainWindow::initTestCase()
{
    // Runs once, before any window exists, so every test sees the application set up as the
    // program sets it up, for example its translations.
    Program::setUpApplication();
}

void TestMainWindow::init()
{
    // Runs before each row of each test, so a data-driven test gets a new window for every row.
    m_started.start();
}

void TestMainWindow::cleanup()
{
    // Ends the window after each row, even when the row failed.
    m_started.end();
}

void TestMainWindow::everyFieldHasOneWidget()
{
    FormWindow& r = *m_form;
    MainWindow& w = r.window;
    const Catalogue& catalogue = r.model.catalogue();
    // Only the sheet in view exists at start.
    for (int sheet = 0; sheet < catalogue.sheets.size(); ++sheet)
        QCOMPARE(w.isSheetBuilt(sheet), sheet == 0);
    // PBNumEdit22 is on sheet "A", so no widget of that name may exist before that sheet is built.
    QVERIFY(w.findChildren<QWidget*>(QStringLiteral("PBNumEdit22")).isEmpty());
    for (const FieldInfo& f : catalogue.fields) {
        // Building on demand means that, by the end of the loop, every sheet has been built.
        QWidget* widget = r.fieldWidget(f.name); // builds its sheet
        const QList<QWidget*> named = w.findChildren<QWidget*>(f.name);
        // Exactly one object carries the name. A second widget built for the same field would show
        // up here as a count of two.
        QCOMPARE(named.size(), 1);
        QCOMPARE(widget, named.first());
    }
    // The window's font stands in for the one the form was drawn in.
    QVERIFY(QFontInfo(w.font()).family() != QStringLiteral("MS Sans Serif")
            || QFontDatabase::hasFamily(QStringLiteral("MS Sans Serif")));
    // The size is fixed in pixels, not in points.
    QCOMPARE(w.font().pixelSize(), 11);
}

void TestMainWindow::labelsFitTheirRows_data()
{
    QTest::addColumn<QString>("field");
    // Data functions run before init, when there may be no window, so the rows come from the
    // static catalogue.
    for (const FieldInfo& f : Catalogue::standard().fields) {
        // Rows only for fields on screen that carry a label of their own or a choice group's
        // items; the rest have no label to measure.
        if (!f.hidden && (!f.label.isEmpty() || !f.items.isEmpty()))
            QTest::newRow(qPrintable(f.name)) << f.name;
    }
}

void TestMainWindow::labelsFitTheirRows()
{
    // The same table runs again with QT_SCALE_FACTOR=1.5 (see CMakeLists).
    const qreal scale = qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")).toDouble();
    QCOMPARE(m_form->window.devicePixelRatio(), scale);
    QFETCH(QString, field);
    FormWindow& r = *m_form;
    MainWindow& w = r.window;
    const FieldInfo& info = r.model.info(r.model.field(field));
    showSheetOf(r, info);
    QWidget* widget = r.fieldWidget(field);
    QWidget* panel = r.panelWidget(r.model.catalogue().panelOf(info.container));
    QVERIFY(panel);
    // A choice group's items, or the label whose buddy the field is.
    QList<QLabel*> labels;
    for (QLabel* label : w.findChildren<QLabel*>()) {
        // For a choice group, the labels inside its widget; for any other field, the label whose
        // buddy it is.
        if (info.items.isEmpty() ? label->buddy() == widget : widget->isAncestorOf(label))
            labels.append(label);
    }
    QVERIFY(!labels.isEmpty());
    for (QLabel* label : std::as_const(labels)) {
        const QString what = field + QStringLiteral(": ") + label->text();
        QVERIFY2(label->isVisible(), qPrintable(what));
        // What the text takes at the width the label got, whatever the
        // layouts were told.
        const int needed = label->wordWrap() ? label->heightForWidth(label->width()) : label->sizeHint().height();
        QVERIFY2(label->height() >= needed, qPrintable(what + QStringLiteral(" is cut off at the bottom")));
        // An item stands as high as its text: no blank line below it.
        if (!info.items.isEmpty())
            QVERIFY2(label->height() < needed + label->fontMetrics().lineSpacing(),
                     qPrintable(what + QStringLiteral(" leaves a blank line")));
        if (!label->wordWrap())
            QVERIFY2(label->width() >= label->sizeHint().width(), qPrintable(what + QStringLiteral(" is cut off")));
        // Nothing around it clips it either.
        const QRect inPanel(label->mapTo(panel, QPoint()), label->size());
        QVERIFY2(panel->rect().contains(inPanel), qPrintable(what + QStringLiteral(" overflows its section")));
    }
    // The field stays on the first line of its label.
    if (info.items.isEmpty())
        QCOMPARE(widget->mapTo(panel, QPoint()).y(), labels.first()->mapTo(panel, QPoint()).y());
}

void TestMainWindow::captionsFitTheirBars()
{
    // Also under QT_SCALE_FACTOR=1.5 (see CMakeLists).
    FormWindow& r = *m_form;
    MainWindow& w = r.window;
    int bars = 0;
    for (int sheet = 0; sheet < w.sheets()->count(); ++sheet) {
        // Bringing each sheet to the front builds it, so the bars of every sheet are measured.
        w.sheets()->setCurrentIndex(sheet);
        QCoreApplication::processEvents();
        for (CaptionBar* bar : w.sheets()->widget(sheet)->findChildren<CaptionBar*>()) {
            // The caption's width in the font the bar draws it in, which may be smaller than the
            // bar's own font.
            const qreal width = QFontMetricsF(bar->captionFont()).horizontalAdvance(bar->caption());
            QVERIFY2(width <= bar->width(), qPrintable(bar->caption().trimmed()));
            // Only a caption that needs it is drawn smaller.
            QVERIFY(bar->captionFont().pixelSize() == bar->font().pixelSize()
                    || QFontMetricsF(bar->font()).horizontalAdvance(bar->caption()) > bar->width());
            ++bars;
        }
    }
    // Counted over all the sheets together, there is one bar per panel in the catalogue.
    QCOMPARE(bars, r.model.catalogue().panels.size());
}

void TestMainWindow::headingsStandOverTheirColumns()
{
    FormWindow& r = *m_form;
    QWidget* panel = r.panelWidget(QStringLiteral("Panel6"));
    // Finds the heading by its exact text among the panel's labels, returning null when none
    // matches.
    auto heading = [&](const QString& text) -> QWidget* {
        for (QLabel* label : panel->findChildren<QLabel*>()) {
            if (label->text() == text)
                return label;
        }
        return nullptr;
    };
    auto left = [&](QWidget* widget) { return widget->mapTo(panel, QPoint()).x(); };
    auto right = [&](QWidget* widget) { return left(widget) + widget->width(); };
    const std::pair<const char*, QStringList> columns[] = {
        {"Esedékesség", {"DateTimePicker6", "DateTimePicker7"}},
        {"Összeg", {"PBNumEdit72", "PBNumEdit73"}},
    };
    for (const auto& [text, fields] : columns) {
        QWidget* over = heading(QString::fromUtf8(text));
        QVERIFY(over);
        for (const QString& name : fields) {
            QWidget* field = r.fieldWidget(name);
            // The heading starts within the field's horizontal span, with one pixel of slack at
            // the left.
            QVERIFY2(left(over) >= left(field) - 1 && left(over) < right(field), qPrintable(name));
            // And it stands above each field of its column.
            QVERIFY(over->mapTo(panel, QPoint()).y() < field->mapTo(panel, QPoint()).y());
        }
    }
}

void TestMainWindow::resultsAreLegible()
{
    FormWindow& r = *m_form;
    const Catalogue& catalogue = r.model.catalogue();
    // Fields are picked by catalogue key rather than by object name; require resolves the key to
    // an index into catalogue.fields.
    auto* result = qobject_cast<QLineEdit*>(r.fieldWidget(catalogue.fields.at(catalogue.require(u"main:7")).name));
    auto* input = qobject_cast<QLineEdit*>(r.fieldWidget(catalogue.fields.at(catalogue.require(u"main:2")).name));
    // A result takes no input but the focus: Tab reaches it.
    QVERIFY(result->isEnabled() && result->isReadOnly() && (result->focusPolicy() & Qt::TabFocus));
    QVERIFY(input->isEnabled() && !input->isReadOnly());
    // WCAG AA for normal text: 4.5:1.
    for (QWidget* field : {result, input}) {
        const auto [text, base] = drawnColours(field);
        // Checks the drawn text and background of each field against the AA ratio, and prints the
        // ratio reached in the failure message.
        QVERIFY2(contrast(text, base) >= 4.5,
                 qPrintable(field->objectName() + QStringLiteral(": %1").arg(contrast(text, base))));
    }
    QVERIFY(QFontInfo(result->font()).bold());
    QVERIFY(!QFontInfo(input->font()).bold());
    // A result and an input look different; a line that the rules fill
    // looks like a result, in the weight of an input; opened for input it
    // looks like one.
    auto* filled = qobject_cast<QLineEdit*>(r.fieldWidget(catalogue.fields.at(catalogue.require(u"main:12")).name));
    QVERIFY(filled->isReadOnly());
    QVERIFY(drawnColours(result) != drawnColours(input));
    QCOMPARE(drawnColours(filled), drawnColours(result));
    QVERIFY(!QFontInfo(filled->font()).bold());
    // Item 4 of this group opens the line for input, per the comment above.
    r.model.setItemIndex(u"LMDRadioGroup4", 4);
    QVERIFY(!filled->isReadOnly());
    QCOMPARE(drawnColours(filled), drawnColours(input));
}

void TestMainWindow::resultsAreGreyedWithTheirGroup()
{
    FormWindow& r = *m_form;
    // Sheet "H" and its groups are switched off at start: a result there
    // looks like the input beside it, not like a live result.
    QWidget* result = r.fieldWidget(QStringLiteral("PBNumEdit80"));
    QWidget* input = r.fieldWidget(QStringLiteral("PBNumEdit81"));
    QWidget* mainResult = r.fieldWidget(QStringLiteral("PBNumEdit6"));
    // Brings sheet "H" to the front first, so the palettes compared are those of a shown, laid-out
    // sheet.
    showSheetOf(r, r.model.info(r.model.field(u"PBNumEdit80")));
    QVERIFY(!input->isEnabled());
    QCOMPARE(drawnColours(result), drawnColours(input));
    QVERIFY(drawnColours(result) != drawnColours(mainResult));
    // Group I switched on: the result stands out again.
    r.model.setItemIndex(u"LMDRadioGroup5", 1);
    QVERIFY(input->isEnabled());
    QVERIFY(qobject_cast<QLineEdit*>(result)->isReadOnly());
    QCOMPARE(drawnColours(result), drawnColours(mainResult));
    // Group III stays off.
    QCOMPARE(drawnColours(r.fieldWidget(QStringLiteral("PBNumEdit85"))),
             drawnColours(r.fieldWidget(QStringLiteral("PBNumEdit86"))));
}

void TestMainWindow::frameFitsTheAvailableArea_data()
{
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QMargins>("frame");
    // A panel above, a task bar below, the frame a window manager draws.
    QTest::newRow("strips at top and bottom") << QRect(0, 24, 1280, 1024 - 24 - 40) << QMargins(1, 20, 1, 5);
    QTest::newRow("second screen, task bar at the left")
        << QRect(1280 + 48, 0, 1024 - 48, 768) << QMargins(4, 24, 4, 4);
    // With no frame at all, the inner rectangle must be the available area itself.
    QTest::newRow("no window manager") << QRect(0, 0, 1024, 768) << QMargins();
}

void TestMainWindow::frameFitsTheAvailableArea()
{
    QFETCH(QRect, available);
    QFETCH(QMargins, frame);
    // fittedGeometry returns the client rectangle; adding the frame back must give exactly the
    // area, with nothing left over and nothing spilling out.
    const QRect inner = WindowFit::fittedGeometry(available, frame);
    // The whole frame, title bar included, fills the area and no more.
    QCOMPARE(inner.marginsAdded(frame), available);
}

void TestMainWindow::horizontalBarOnlyWhenTheFormIsWider()
{
    FormWindow& r = *m_form;
    MainWindow& w = r.window;
    QScrollBar* bar = r.scrollArea()->horizontalScrollBar();
    QWidget* form = r.scrollArea()->widget();
    // Two hundred pixels wider than the form: the bar must disappear and the viewport hold the
    // whole form.
    w.resize(form->width() + 200, 700);
    QTRY_VERIFY(!bar->isVisible());
    QVERIFY(r.scrollArea()->viewport()->width() >= form->width());
    // Half the form's width forces the horizontal bar to appear.
    w.resize(form->width() / 2, 700);
    QTRY_VERIFY(bar->isVisible());
    // The amounts at the right can be reached.
    QWidget* amount = r.fieldWidget(QStringLiteral("PBNumEdit2"));
    // With the bar at its far end, the right edge of the amount column must be inside the
    // viewport.
    bar->setValue(bar->maximum());
    const int right = amount->mapTo(r.scrollArea()->viewport(), QPoint(amount->width(), 0)).x();
    QVERIFY(right <= r.scrollArea()->viewport()->width());
}

void TestMainWindow::formFitsANarrowWindow()
{
    // A screen of 1024 x 768 at scale 1.5 leaves the window about 680
    // pixels: every line's number and amount are on screen together.
    FormWindow& r = *m_form;
    MainWindow& w = r.window;
    // Narrower than the 680 pixels from the comment above, yet still wide enough that no
    // horizontal bar may appear.
    w.resize(660, 500);
    QScrollBar* bar = r.scrollArea()->horizontalScrollBar();
    QWidget* viewport = r.scrollArea()->viewport();
    QTRY_VERIFY(!bar->isVisible());
    auto checkSheetsInUse = [&] {
        const Catalogue& catalogue = r.model.catalogue();
        for (const FieldInfo& f : catalogue.fields) {
            // Skips fields that are not on screen, that have no container, that have no label and
            // are not amounts, or that are on a switched-off sheet.
            if (f.hidden || f.container.isEmpty() || (f.label.isEmpty() && f.kind != FieldKind::Amount)
                || !w.sheets()->isTabEnabled(catalogue.sheetOf(f.container)))
                continue;
            showSheetOf(r, f);
            QWidget* field = r.fieldWidget(f.name);
            const QRect onScreen(field->mapTo(viewport, QPoint()), field->size());
            // The whole field lies within the viewport horizontally, and so does the left edge of
            // its label.
            QVERIFY2(onScreen.left() >= 0 && onScreen.right() < viewport->width(), qPrintable(f.name));
            for (QLabel* label : w.findChildren<QLabel*>()) {
                if (label->buddy() == field)
                    QVERIFY2(label->mapTo(viewport, QPoint()).x() >= 0, qPrintable(f.name));
            }
        }
    };
    checkSheetsInUse();
    // Sheet "H" takes input once the simplified base is chosen.
    r.model.setItemIndex(u"LMDRadioGroup5", 1);
    checkSheetsInUse();
    // Only a still narrower window scrolls sideways.
    w.resize(400, 500);
    QTRY_VERIFY(bar->isVisible());
}

void TestMainWindow::fieldsAreNamedForScreenReaders()
{
    FormWindow& r = *m_form;
    for (const FieldInfo& f : r.model.catalogue().fields) {
        if (f.hidden)
            continue;
        // Every visible field must expose an accessibility interface.
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(r.fieldWidget(f.name));
        QVERIFY(accessible);
        const QString name = accessible->text(QAccessible::Name);
        QVERIFY2(!name.isEmpty(), qPrintable(f.name));
        // A label takes precedence over a caption as the spoken name. A field with neither must
        // still have some name, which the check above enforces.
        if (!f.label.isEmpty())
            QCOMPARE(name, f.label);
        else if (!f.caption.isEmpty())
            QCOMPARE(name, f.caption);
        // A line the rules fill is read only and nothing else, as is the
        // field that holds the focus at start; an input line is editable.
        const bool result = (f.kind == FieldKind::Amount && !r.model.isEnabled(f.name)) || f.role == u"focusHolder";
        QVERIFY2(accessible->state().readOnly == result, qPrintable(f.name));
        // Editable is checked only for amounts and text lines, where it must be the opposite of
        // read-only.
        if (f.kind == FieldKind::Amount || f.kind == FieldKind::Text)
            QVERIFY2(accessible->state().editable == !result, qPrintable(f.name));
        // Which section it stands in: the nearest group above it is named
        // after the section's caption.
        const PanelInfo* panel = r.model.catalogue().panel(r.model.catalogue().panelOf(f.container));
        if (!panel)
            continue;
        QAccessibleInterface* section = accessible->parent();
        // Walks up the accessibility parents to the nearest grouping whose object carries the
        // panel's name.
        while (section
               && !(section->role() == QAccessible::Grouping && section->object()
                    && section->object()->objectName() == panel->name))
            section = section->parent();
        QVERIFY2(section, qPrintable(f.name));
        // That group is spoken with the panel's caption, trimmed of the blanks around it.
        QCOMPARE(section->text(QAccessible::Name), panel->caption.trimmed());
    }
}

void TestMainWindow::tabStopsAllSayWhatTheyAre()
{
    // Round the whole Tab cycle of the main sheet: every stop has a name,
    // results included; the field that holds the focus at start is no stop.
    FormWindow& r = *m_form;
    MainWindow& w = r.window;
    QWidget* holder = r.fieldWidget(QStringLiteral("Edit11"));
    QTRY_COMPARE(QApplication::focusWidget(), holder);
    QSet<QString> results;
    // Capped at 200 steps, so a chain that never reaches the tab bar ends the loop instead of
    // hanging the test.
    for (int step = 0; step < 200; ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* now = QApplication::focusWidget();
        QVERIFY(now != holder);
        // Reaching the tab bar ends the round. No stop on the way may be the holder.
        if (now == w.sheets()->tabBar())
            break;
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(now);
        QVERIFY2(!accessible->text(QAccessible::Name).isEmpty(), qPrintable(now->objectName()));
        // Read-only stops are collected, so that the computed lines listed below can be shown to
        // be reachable with Tab.
        if (accessible->state().readOnly)
            results.insert(now->objectName());
    }
    for (const char* line : {"PBNumEdit1", "PBNumEdit6", "PBNumEdit9", "PBNumEdit15", "PBNumEdit18", "PBNumEdit21"})
        QVERIFY2(results.contains(QLatin1String(line)), line);
}

void TestMainWindow::theNoticeTellsWhatTheFocusDoesNot_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("told");

    // Each row pairs an action with the notice text that must appear; the text is compared whole.
    QTest::newRow("Ctrl+Tab to a sheet") << "ctrl+tab"
                                         << "„A” lap: 2. A számviteli törvény szerinti nettó árbevétel";
    QTest::newRow("a choice switches sheets")
        << "simplified"
        << "Kitölthető lett: „H” lap. Nem tölthető ki: „A” lap, „B” lap, „C” lap, „D” lap, „E” lap. "
           "FIGYELEM!!! A \"H\" JELŰ KIEGÉSZITŐ LAP KITÖLTÉSE KÖTELEZŐ!!!";
    QTest::newRow("Ctrl+Tab past a switched-off sheet") << "ctrl+shift+tab"
                                                        << "Most nem tölthető ki, ezért kimaradt: „H” lap.";
    QTest::newRow("Tab into a result the rules just changed")
        << "line 6"
        << "7. Htv. szerinti - vállalkozási szintű - adóalap [1-(2+3+5+6)]: 895";
}

void TestMainWindow::theNoticeTellsWhatTheFocusDoesNot()
{
    QFETCH(QString, action);
    QFETCH(QString, told);
    FormWindow& r = *m_form;
    MainWindow& w = r.window;
    QWidget* name = r.fieldWidget(QStringLiteral("Edit1"));
    // Every row starts from the same field, so Ctrl+Tab and Ctrl+Shift+Tab move relative to the
    // main sheet.
    focus(name);
    if (action == u"ctrl+tab") {
        QTest::keyClick(name, Qt::Key_Tab, Qt::ControlModifier);
    } else if (action == u"ctrl+shift+tab") {
        QTest::keyClick(name, Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier);
    } else if (action == u"simplified") {
        r.model.setItemIndex(u"LMDRadioGroup5", 1);
    } else {
        r.model.setValue(u"PBNumEdit1", 900);
        QWidget* line6 = r.fieldWidget(QStringLiteral("PBNumEdit30"));
        focus(line6);
        QTest::keyClicks(line6, QStringLiteral("5"));
        QTest::keyClick(line6, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), r.fieldWidget(QStringLiteral("PBNumEdit6")));
    }
    // The line at the foot, which screen readers read as it appears.
    NoticeLabel* notice = w.notice();
    // The notice is shown through the event loop, so the check polls for it.
    QTRY_VERIFY(notice->isVisible());
    QCOMPARE(notice->text(), told);
    QCOMPARE(QAccessible::queryAccessibleInterface(notice)->role(), QAccessible::Notification);
}

void TestMainWindow::sheetTabsSayWhetherTheyTakeInput()
{
    FormWindow& r = *m_form;
    MainWindow& w = r.window;
    QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(w.sheets()->tabBar());
    QVERIFY(bar);
    // One accessible child per tab.
    QCOMPARE(bar->childCount(), w.sheets()->count());
    auto check = [&] {
        for (int sheet = 0; sheet < w.sheets()->count(); ++sheet) {
            QAccessibleInterface* tab = bar->child(sheet);
            QVERIFY(tab);
            QCOMPARE(tab->role(), QAccessible::PageTab);
            QCOMPARE(tab->text(QAccessible::Name), r.model.catalogue().sheetName(sheet));
            // A tab's disabled state mirrors the model's sheet flag, and its selected state marks
            // the current sheet.
            QCOMPARE(tab->state().disabled, !r.model.isSheetEnabled(sheet));
            QCOMPARE(tab->state().selected, sheet == w.sheets()->currentIndex());
        }
    };
    check();
    // Index 8 is sheet "H", switched off at start.
    QVERIFY(bar->child(8)->state().disabled); // "H" at start
    r.model.setItemIndex(u"LMDRadioGroup5", 1);
    QVERIFY(bar->child(1)->state().disabled); // "A" to "E" with the simplified base
    QVERIFY(!bar->child(8)->state().disabled);
    check();
    // A tab pressed by a screen reader brings its sheet to the front; a
    // switched-off one does not.
    bar->child(8)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(w.sheets()->currentIndex(), 8);
    // Pressing switched-off tab 2 leaves sheet 8 in front.
    bar->child(2)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(w.sheets()->currentIndex(), 8);
}

void TestMainWindow::debtCellsAreNamedEmptyOrNot()
{
    FormWindow& r = *m_form;
    auto* grid = qobject_cast<GridField*>(r.fieldWidget(QStringLiteral("AdvStringGrid1")));
    r.model.setCell(r.model.field(u"AdvStringGrid1"), 1, 2, QStringLiteral("NAV"));
    QAccessibleTableInterface* table = QAccessible::queryAccessibleInterface(grid)->tableInterface();
    QVERIFY(table);
    // No cell may be nameless, whether empty or filled.
    for (int row = 0; row < grid->rowCount(); ++row) {
        for (int column = 0; column < grid->columnCount(); ++column) {
            const QString name = table->cellAt(row, column)->text(QAccessible::Name);
            QVERIFY2(!name.isEmpty(), qPrintable(QStringLiteral("%1, %2").arg(row).arg(column)));
        }
    }
    // An empty cell by its column and row; a filled one by what it holds.
    QCOMPARE(table->cellAt(0, 1)->text(QAccessible::Name), QStringLiteral("Köztartozás fajtája, 1. sor"));
    QCOMPARE(table->cellAt(1, 0)->text(QAccessible::Name), QStringLiteral("NAV"));
    // A cell holding "0" counts as filled and is named by that value.
    QCOMPARE(table->cellAt(4, 2)->text(QAccessible::Name), QStringLiteral("0"));
}

void TestMainWindow::clickIntoADateSelectsTheSection()
{
    FormWindow& r = *m_form;
    auto* date = qobject_cast<QDateEdit*>(r.fieldWidget(QStringLiteral("DateTimePicker1")));
    QLineEdit* editor = date->findChild<QLineEdit*>();
    // Hungarian dates begin with the year: click into its middle.
    QVERIFY(editor->text().startsWith(QStringLiteral("2011")));
    // The rectangle in which the editor draws its text, so that x is measured from where the
    // characters begin.
    const QRect text = editor->style()->subElementRect(QStyle::SE_LineEditContents, nullptr, editor);
    // Two characters into the text, the middle of "2011", so the click lands in the year section.
    const int x = text.left() + editor->fontMetrics().horizontalAdvance(QStringLiteral("20"));
    QTest::mouseClick(editor, Qt::LeftButton, {}, QPoint(x, editor->height() / 2));
    QTRY_VERIFY(date->hasFocus());
    // Four digits typed into the selected section replace the year, leaving the day and month as
    // they were.
    QTest::keyClicks(editor, QStringLiteral("1985"));
    QCOMPARE(r.model.date(u"DateTimePicker1"), QDate(1985, 1, 1));
}

void TestMainWindow::focusAfterAnErrorBoxIsInAField_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("expected"); // a field, or empty for the first one of the sheet shown
    QTest::newRow("Tab to the next line") << int(Qt::Key_Tab) << int(Qt::NoModifier) << "PBNumEdit5";
    QTest::newRow("Ctrl+Tab to the next sheet") << int(Qt::Key_Tab) << int(Qt::ControlModifier) << "";
}

void TestMainWindow::focusAfterAnErrorBoxIsInAField()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, expected);
    FormWindow& r = *m_form;
    MainWindow& w = r.window;
    // The real box, so that it takes the focus as it does for a user.
    AppDialogs::setRecording(false);
    QStringList shown;
    QTimer closer;
    // Every 20 ms, looks for a modal message box; when one is showing, records its text and
    // accepts it, as a user dismissing it would.
    connect(&closer, &QTimer::timeout, this, [&shown] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown << box->text();
            box->accept();
        }
    });
    closer.start(20);
    QWidget* field = r.fieldWidget(QStringLiteral("PBNumEdit4"));
    focus(field);
    // The field uppercases the "e", which is why the message quotes "12E".
    QTest::keyClicks(field, QStringLiteral("12e"));
    QTest::keyClick(field, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QTRY_COMPARE(shown, QStringList{QStringLiteral("'12E' is not a valid floating point value.")});
    QWidget* page = w.sheets()->currentWidget();
    QWidget* target = expected.isEmpty() ? nullptr : r.fieldWidget(expected);
    // With no field named, the expected widget is the first one in the window's Tab chain that is
    // on the current sheet, enabled and not a read-only line.
    if (!target) {
        for (QWidget* candidate : w.tabChain()) {
            auto* line = qobject_cast<QLineEdit*>(candidate);
            if (page->isAncestorOf(candidate) && candidate->isEnabled() && !(line && line->isReadOnly())) {
                target = candidate;
                break;
            }
        }
    }
    QVERIFY(target);
    // The window's focus: the keyboard's once the window is active again.
    QTRY_COMPARE(w.focusWidget(), target);
}

void TestMainWindow::startState()
{
    FormWindow& r = *m_form;
    MainWindow& w = r.window;
    QTRY_COMPARE(QApplication::focusWidget(), r.fieldWidget(QStringLiteral("Edit11")));
    // Hidden relative to the window, which is not the same as merely being off screen.
    QVERIFY(!r.fieldWidget(QStringLiteral("PBNumEdit29"))->isVisibleTo(&w));
    QVERIFY(!r.fieldWidget(QStringLiteral("LMDRadioGroup2"))->isEnabled());
    // The group has no chosen item at start: -1.
    QCOMPARE(r.model.itemIndex(u"LMDRadioGroup2"), -1);
    // Sheet 8 is the only one switched off at start.
    QVERIFY(!w.sheets()->isTabEnabled(8));
    for (int sheet = 0; sheet < 8; ++sheet)
        QVERIFY(w.sheets()->isTabEnabled(sheet));
    for (const char* box : {"GroupBox1", "GroupBox2", "GroupBox3"})
        QVERIFY(!r.model.isGroupBoxEnabled(QLatin1String(box)));
    auto* grid = qobject_cast<GridField*>(r.fieldWidget(QStringLiteral("AdvStringGrid1")));
    for (int row = 0; row < 5; ++row) {
        QCOMPARE(grid->item(row, 2)->text(), QStringLiteral("0"));
        QCOMPARE(grid->item(row, 0)->text(), QString());
    }
    // The window's file, the desktop way, and nothing typed yet to save.
    QCOMPARE(w.windowTitle(),
             QStringLiteral("EZP11009.txt[*] – Elektronikus nyomtatvány - Ezüstpatak Polgármesteri Hivatal"));
    QVERIFY(!w.isWindowModified());
    // Neither minimize nor maximize buttons are requested.
    QVERIFY(!(w.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
#ifndef Q_OS_WIN
    // X11 window managers drop those buttons for a tool window only.
    QCOMPARE(w.windowType(), Qt::Tool);
#endif
    QStringList menu;
    for (QAction* a : w.menuBar()->actions())
        menu << a->text();
    // The five commands first, other files after them.
    QCOMPARE(menu, (QStringList{"Nyomtatás", "Űrlap mentése", "Kitöltött űrlap betöltése", "Kitöltési útmutató",
                                "Kilépés", "&Fájl"}));
}

void TestMainWindow::typingBeforeTheFirstClickGoesToTheFirstField_data()
{
    QTest::addColumn<int>("path");
    QTest::addColumn<int>("sheet");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");

    // The first character typed moves the focus to the first field, and that field receives all
    // the text.
    QTest::newRow("keys, main sheet") << int(InputPath::Keys) << 0 << "Edit1"
                                      << "Kiss Pal";
    QTest::newRow("input method, main sheet") << int(InputPath::InputMethod) << 0 << "Edit1"
                                              << "Kiss Pál";
    QTest::newRow("keys, sheet A") << int(InputPath::Keys) << 1 << "PBNumEdit22"
                                   << "1000";
    // The holder takes nothing itself.
    QTest::newRow("Ctrl+V") << int(InputPath::CtrlV) << 0 << ""
                            << "Kiss";
    QTest::newRow("drop") << int(InputPath::Drop) << 0 << ""
                          << "Kiss";
}

void TestMainWindow::typingBeforeTheFirstClickGoesToTheFirstField()
{
    QFETCH(int, path);
    QFETCH(int, sheet);
    QFETCH(QString, field);
    QFETCH(QString, typed);

    FormWindow& r = *m_form;
    MainWindow& w = r.window;
    auto* holder = qobject_cast<QLineEdit*>(r.fieldWidget(QStringLiteral("Edit11")));
    // The sheet is chosen first, and then the holder takes the focus, as it does at start.
    w.sheets()->setCurrentIndex(sheet);
    holder->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(holder->hasFocus());
    // The holder is both the target of the keys and the line that receives pastes and drops.
    enterThrough(InputPath(path), holder, holder, typed);
    // It shows nothing and takes nothing; the form's own value stays.
    QCOMPARE(holder->text(), QString());
    // The model keeps its own value for the holder, whatever arrives in the widget.
    QCOMPARE(r.model.text(u"Edit11"), QStringLiteral("Edit11"));
    if (field.isEmpty())
        return;
    QWidget* target = r.fieldWidget(field);
    QCOMPARE(QApplication::focusWidget(), target);
    // Amount lines group digits with no-break spaces; removing them lets "1000" compare with the
    // grouped text.
    QCOMPARE(r.model.text(field).remove(u'\u00a0'), typed);
}

void TestMainWindow::tabOrderOfSectionOne()
{
    FormWindow& r = *m_form;
    QTRY_COMPARE(QApplication::focusWidget(), r.fieldWidget(QStringLiteral("Edit11")));
    // As the fields stand on the screen: the check box first, the bank
    // account right after the e-mail address.
    const QStringList expected = {"CheckBox1", "Edit1", "Edit4", "DateTimePicker1", "Edit3", "Edit5",
                                  "Edit7",     "Edit2", "Edit9", "Edit6",           "Edit8", "Edit14"};
    // One Tab per expected name, starting from the holder.
    for (const QString& name : expected) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* now = QApplication::focusWidget();
        QWidget* field = r.fieldWidget(name);
        // The focus may land on a child of the field, such as a date's editor line, rather than on
        // the field itself.
        QVERIFY2(now == field || field->isAncestorOf(now),
                 qPrintable(name + QStringLiteral(" expected, got ") + (now ? now->objectName() : QString())));
    }
}

void TestMainWindow::tabOrderOfSectionTwo()
{
    FormWindow& r = *m_form;
    // Item 1 opens the second choice, so the Tab stops after the kind group include it.
    r.model.setItemIndex(u"LMDRadioGroup4", 1); // enables the closing reasons
    focus(r.fieldWidget(QStringLiteral("Edit14")));
    auto next = [&] {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        return QApplication::focusWidget();
    };
    // The kind of return first, as it stands; a choice opened by it is
    // reached next.
    QWidget* kind = r.fieldWidget(QStringLiteral("LMDRadioGroup4"));
    // The first Tab from Edit14 enters the kind group.
    QVERIFY(kind->isAncestorOf(next()));
    QWidget* closing = r.fieldWidget(QStringLiteral("LMDRadioGroup2"));
    QWidget* after = next();
    // Skips the rest of the group's buttons, however many the focus passes through.
    while (kind->isAncestorOf(after))
        after = next();
    QVERIFY(closing->isAncestorOf(after));
    // Tab leaves the group, whichever of its buttons it entered on.
    after = next();
    while (closing->isAncestorOf(after))
        after = next();
    // Past the closing reasons comes the date, either the widget itself or one of its children.
    QVERIFY(r.fieldWidget(QStringLiteral("DateTimePicker2"))->isAncestorOf(after)
            || after == r.fieldWidget(QStringLiteral("DateTimePicker2")));
}

void TestMainWindow::theFirstScreenComesFirstAndTheRestOnceItIsPainted()
{
    auto names = [](const QList<QWidget*>& widgets) {
        QStringList list;
        for (const QWidget* w : widgets)
            list.append(w->objectName());
        return list;
    };
    // The panels of the first sheet and the window's full Tab chain, both taken from the already
    // built m_form window as references.
    const QStringList panels = m_form->model.catalogue().sheets.first().panels;
    const QStringList wholeChain = names(m_form->window.tabChain());

    // Before the window is painted: the first sections, and no more.
    FormWindow shown;
    QVERIFY(!shown.window.isSheetBuilt(0));
    QVERIFY(shown.panelWidget(panels.first()));
    QVERIFY(!shown.panelWidget(panels.last()));
    const QStringList firstChain = names(shown.window.tabChain());
    QVERIFY(firstChain.size() < wholeChain.size());
    // The partial chain is an exact prefix of the full one, so building the rest later appends to
    // it and does not reorder it.
    QCOMPARE(firstChain, wholeChain.first(firstChain.size()));

    // Painted, the rest follows, in the form's order, and Tab goes through it.
    shown.window.resize(900, 700);
    shown.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&shown.window));
    QTRY_VERIFY(shown.window.isSheetBuilt(0));
    QCoreApplication::processEvents();
    int bottom = 0;
    // Every panel is visible, and each starts no higher than the bottom of the one before it, in
    // catalogue order.
    for (const QString& panel : panels) {
        QWidget* frame = shown.panelWidget(panel);
        QVERIFY2(frame && frame->isVisible(), qPrintable(panel));
        const int top = frame->mapTo(&shown.window, QPoint()).y();
        QVERIFY2(top >= bottom, qPrintable(panel));
        bottom = top + frame->height();
    }
    QCOMPARE(names(shown.window.tabChain()), wholeChain);

    // A field of the rest asked for before the first painting builds it then.
    FormWindow asked;
    QVERIFY(asked.fieldWidget(m_form->model.info(m_form->model.catalogue().require(u"secondInstalment")).name));
    QVERIFY(asked.window.isSheetBuilt(0));
    QCOMPARE(names(asked.window.tabChain()), wholeChain);
}

void TestMainWindow::aSheetShowsTheSameWhenBuiltAndWhenShownAgain()
{
    FormWindow& r = *m_form;
    MainWindow& w = r.window;
    QScrollBar* bar = r.scrollArea()->verticalScrollBar();
    QWidget* viewport = r.scrollArea()->viewport();
    QWidget* deep = r.fieldWidget(QStringLiteral("PBNumEdit28")); // line 22, far down the main sheet
    struct Seen
    {
        QWidget* focus;
        int scroll;
    };
    // From a field far down the main sheet, with the page scrolled, Ctrl+Tab goes to sheet 1.
    auto toSheetA = [&] {
        focus(deep);
        QVERIFY(bar->value() > 0);
        QTest::keyClick(deep, Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(w.sheets()->currentIndex(), 1);
        QCoreApplication::processEvents();
    };
    toSheetA();
    QVERIFY(w.isSheetBuilt(1));
    // The first arrival builds sheet "A", and what it shows then becomes the reference.
    const Seen first{QApplication::focusWidget(), bar->value()};
    // Its first input line, line 2 (line 1 is computed), with the tabs in view.
    QCOMPARE(first.focus, r.fieldWidget(QStringLiteral("PBNumEdit22")));
    QWidget* tabs = w.sheets()->tabBar();
    // The tab bar stays in view, and so does the whole of the focused field.
    QVERIFY(tabs->mapTo(viewport, QPoint()).y() >= 0);
    QVERIFY(first.focus->mapTo(viewport, QPoint()).y() + first.focus->height() <= viewport->height());
    // Back to the main sheet, then to "A" again, where the focus and the scroll must be as they
    // were the first time.
    QTest::keyClick(r.fieldWidget(QStringLiteral("PBNumEdit22")), Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(w.sheets()->currentIndex(), 0);
    toSheetA();
    QCOMPARE(QApplication::focusWidget(), first.focus);
    QCOMPARE(bar->value(), first.scroll);
    // Tab goes on along the sheet.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), r.fieldWidget(QStringLiteral("PBNumEdit23")));
}

void TestMainWindow::sheetKeysWorkInEveryKindOfField_data()
{
    QTest::addColumn<QString>("field"); // a field, or a choice group's button
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("sheet"); // the sheet the key brings to the front
    const int ctrl = Qt::ControlModifier;
    const int ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
    // Each pair gives a row-name prefix and the object name of the widget that takes the focus.
    // The choice entry names one of the group's buttons.
    const std::pair<const char*, const char*> fields[] = {
        {"text", "Edit1"},          {"amount", "PBNumEdit2"},       {"date", "DateTimePicker1"},
        {"check box", "CheckBox1"}, {"choice", "LMDRadioGroup4_0"},
    };
    for (const auto& [kind, name] : fields) {
        QTest::addRow("%s, Ctrl+Tab", kind) << name << int(Qt::Key_Tab) << ctrl << 1;
        QTest::addRow("%s, Ctrl+PgDn", kind) << name << int(Qt::Key_PageDown) << ctrl << 1;
        // Backwards past the first sheet and the switched-off "H" to "G".
        QTest::addRow("%s, Ctrl+Shift+Tab", kind) << name << int(Qt::Key_Backtab) << ctrlShift << 7;
        QTest::addRow("%s, Ctrl+PgUp", kind) << name << int(Qt::Key_PageUp) << ctrl << 7;
    }
}

void TestMainWindow::sheetKeysWorkInEveryKindOfField()
{
    QFETCH(QString, field);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, sheet);
    FormWindow& r = *m_form;
    MainWindow& w = r.window;
    // Looked up directly by object name, so a choice group's button can be the target as well as a
    // field.
    QWidget* target = w.findChild<QWidget*>(field);
    QVERIFY(target);
    focus(target);
    // The date before the key; an unchanged date afterwards shows that no field, the date
    // included, took the key.
    const QDate date = r.model.date(u"DateTimePicker1");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(w.sheets()->currentIndex(), sheet);
    // The key went to the sheets, not into the field.
    QCOMPARE(r.model.date(u"DateTimePicker1"), date);
}

void TestMainWindow::wheelScrollsTwentyPixelsAndClamps()
{
    FormWindow& r = *m_form;
    QScrollBar* bar = r.scrollArea()->verticalScrollBar();
    QVERIFY(bar->maximum() > 100);
    QWidget* target = r.fieldWidget(QStringLiteral("PBNumEdit2"));
    focus(target);
    // Starts at the top, so that a turn away from the user has no room to scroll.
    bar->setValue(0);
    sendWheel(target, 120); // away from the user, at the top
    QCOMPARE(bar->value(), 0);
    sendWheel(target, -120);
    // One full notch of -120 moves the page by one wheelStep.
    QCOMPARE(bar->value(), FormFocus::wheelStep);
    sendWheel(target, -60); // half a notch does nothing yet
    QCOMPARE(bar->value(), FormFocus::wheelStep);
    sendWheel(target, -60);
    // Two half notches add up to one full step, so the page is now at two steps.
    QCOMPARE(bar->value(), 2 * FormFocus::wheelStep);
    bar->setValue(bar->maximum());
    // At the bottom, a further notch leaves the value at the maximum. The date under the pointer
    // must not take the notch either.
    sendWheel(r.fieldWidget(QStringLiteral("DateTimePicker4")), -120);
    QCOMPARE(bar->value(), bar->maximum());
    // A date under the mouse keeps its date: the wheel is the window's.
    QCOMPARE(r.model.date(u"DateTimePicker4"), QDate(2012, 7, 1));
}

void TestMainWindow::wheelMovesTheGridRowWhileItHasTheFocus()
{
    FormWindow& r = *m_form;
    MainWindow& w = r.window;
    // The grid is on sheet 7.
    w.sheets()->setCurrentIndex(7);
    auto* grid = qobject_cast<GridField*>(r.fieldWidget(QStringLiteral("AdvStringGrid1")));
    focus(grid);
    grid->setCurrentCell(0, 0);
    QScrollBar* bar = r.scrollArea()->verticalScrollBar();
    const int before = bar->value();
    // Two notches, -240, move the current row from 0 to 2 while the page's scroll stays where it
    // was.
    sendWheel(grid->viewport(), -240);
    QCOMPARE(grid->currentRow(), 2);
    QCOMPARE(bar->value(), before);
}

void TestMainWindow::amountTyping_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<bool>("selected"); // the whole text, else the caret at its end
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("beeps");
    // Amount lines group digits with this no-break space.
    const QString nb(QChar(0x00a0));
    QTest::newRow("digits are regrouped") << "0" << true << "1234567"
                                          << "1" + nb + "234" + nb + "567" << 0;
    QTest::newRow("decimal comma") << "0" << true << "1234,5"
                                   << "1" + nb + "234,5" << 0;
    // Two minus signs toggle the sign twice, so the number ends up positive.
    QTest::newRow("minus toggles the sign") << "0" << true << "12-3-"
                                            << "123" << 0;
    QTest::newRow("minus after E toggles the exponent") << "0" << true << "15e-3"
                                                        << "15E-3" << 0;
    // The letter and the decimal point are the two refused keys, each counted once.
    QTest::newRow("letters and a decimal point are refused") << "0" << true << "1a.2"
                                                             << "12" << 2;
    QTest::newRow("blank is refused") << "0" << true << "1 000"
                                      << "1" + nb + "000" << 1;
    // "-" keeps a selection: it signs the number instead of replacing it.
    QTest::newRow("minus over the selected amount") << "500" << true << "-"
                                                    << "-500" << 0;
    QTest::newRow("minus with the caret at the end") << "500" << false << "-"
                                                     << "-500" << 0;
    QTest::newRow("minus after E signs the exponent") << "1,5E" << false << "-"
                                                      << "1,5E-" << 0;
    QTest::newRow("minus over a negative selection") << "-1" + nb + "200" << true << "-"
                                                     << "1" + nb + "200" << 0;
    QTest::newRow("a digit replaces the selection") << "0" << true << "7"
                                                    << "7" << 0;
    QTest::newRow("a refused key keeps the selection's text") << "500" << true << "x"
                                                              << "500" << 1;
}

void TestMainWindow::amountTyping()
{
    QFETCH(QString, start);
    QFETCH(bool, selected);
    QFETCH(QString, keys);
    QFETCH(QString, expected);
    QFETCH(int, beeps);
    FormWindow& r = *m_form;
    auto* field = qobject_cast<AmountField*>(r.fieldWidget(QStringLiteral("PBNumEdit2")));
    r.model.setText(u"PBNumEdit2", start);
    focus(field);
    if (selected)
        field->selectAll();
    else
        field->end(false);
    // Counts the validator's refused signals, one per key it turns away.
    QSignalSpy refused(field->amountValidator(), &FieldValidator::refused);
    // The keys are typed one by one, without leaving the field.
    QTest::keyClicks(field, keys);
    QCOMPARE(field->text(), expected);
    QCOMPARE(refused.size(), beeps);
    // Every change reaches the model as it is typed.
    QCOMPARE(r.model.text(u"PBNumEdit2"), expected);
}

void TestMainWindow::amountCopyAndPasteGoThroughTheFilter()
{
    FormWindow& r = *m_form;
    auto* field = qobject_cast<AmountField*>(r.fieldWidget(QStringLiteral("PBNumEdit3")));
    focus(field);
    // The x is dropped on the way in, and what remains is grouped.
    QApplication::clipboard()->setText(QStringLiteral("12x34,5"));
    QTest::keySequence(field, QKeySequence::Paste);
    QCOMPARE(field->text(), QStringLiteral("1\u00a0234,5"));
    field->selectAll();
    QTest::keySequence(field, QKeySequence::Copy);
    // Copying drops the grouping spaces, so the clipboard holds the plain number.
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("1234,5"));
}

void TestMainWindow::everyInputPathTakesTheAmountRules_data()
{
    QTest::addColumn<int>("path");
    QTest::addColumn<QString>("entered");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("refusals");
    const QString nb(QChar(0x00a0));
    const InputPath paths[] = {
        InputPath::Keys,        InputPath::AltKeys, InputPath::AltGrKeys,   InputPath::KeypadKeys, InputPath::CtrlV,
        InputPath::ShiftInsert, InputPath::Drop,    InputPath::InputMethod, InputPath::Insert,
    };
    // The field holds "12" with the caret at its end.
    for (const InputPath path : paths) {
        const char* name = pathName(path);
        // The key paths type a single "3", while the paths that bring text in one go bring "34".
        const bool oneKey = path == InputPath::Keys || path == InputPath::AltKeys || path == InputPath::AltGrKeys
                            || path == InputPath::KeypadKeys;
        QTest::addRow("%s, accepted", name)
            << int(path) << (oneKey ? "3" : "34") << (oneKey ? QStringLiteral("123") : "1" + nb + "234") << 0;
        // The keypad row is refused a "+", which no amount takes; every other row is refused an
        // "n".
        QTest::addRow("%s, refused", name) << int(path) << (path == InputPath::KeypadKeys ? "+" : "n") << "12" << 1;
    }
    // A paste goes in one character at a time.
    QTest::newRow("Ctrl+V, partly refused") << int(InputPath::CtrlV) << "3x4"
                                            << "1" + nb + "234" << 1;
    QTest::newRow("drop, partly refused") << int(InputPath::Drop) << "3 4"
                                          << "1" + nb + "234" << 1;
}

void TestMainWindow::everyInputPathTakesTheAmountRules()
{
    QFETCH(int, path);
    QFETCH(QString, entered);
    QFETCH(QString, expected);
    QFETCH(int, refusals);
    FormWindow& r = *m_form;
    // Line 2 of the main sheet; line 1 comes from sheet "A", so the model's
    // own reading of the field shows in line 7.
    auto* field = qobject_cast<AmountField*>(r.fieldWidget(QStringLiteral("PBNumEdit2")));
    // Every row starts from "12", with the caret placed at its end below.
    r.model.setText(u"PBNumEdit2", QStringLiteral("12"));
    focus(field);
    field->end(false);
    QSignalSpy refused(field->amountValidator(), &FieldValidator::refused);
    enterThrough(InputPath(path), field, field, entered);
    QCOMPARE(field->text(), expected);
    QCOMPARE(refused.size(), refusals);
    QCOMPARE(r.model.text(u"PBNumEdit2"), expected);
    // What the screen shows after leaving is what the return computes with.
    r.model.setValue(u"PBNumEdit1", 100000);
    QTest::keyClick(field, Qt::Key_Tab);
    QCOMPARE(field->text(), r.model.text(u"PBNumEdit2"));
    QCOMPARE(r.model.value(u"PBNumEdit6"), 100000 - Amount::read(expected, r.model.locale()));
}

void TestMainWindow::everyInputPathTakesTheDateRules_data()
{
    // No drop row and no keypad row for dates.
    addPathRows({InputPath::Keys, InputPath::AltKeys, InputPath::AltGrKeys, InputPath::CtrlV, InputPath::ShiftInsert,
                 InputPath::InputMethod, InputPath::Insert});
}

void TestMainWindow::everyInputPathTakesTheDateRules()
{
    QFETCH(int, path);
    FormWindow& r = *m_form;
    auto* date = qobject_cast<QDateEdit*>(r.fieldWidget(QStringLiteral("DateTimePicker1")));
    QLineEdit* editor = date->findChild<QLineEdit*>();
    const QString shownBefore = editor->text();
    focus(date);
    // A letter is no part of a date; the year typed over the year is.
    date->setSelectedSection(QDateTimeEdit::YearSection);
    enterThrough(InputPath(path), date, editor, QStringLiteral("x"));
    QCOMPARE(editor->text(), shownBefore);
    // After the refused "x", the date is the 2011-01-01 shown at start.
    QCOMPARE(r.model.date(u"DateTimePicker1"), QDate(2011, 1, 1));
    date->setSelectedSection(QDateTimeEdit::YearSection);
    enterThrough(InputPath(path), date, editor, QStringLiteral("1985"));
    QCOMPARE(r.model.date(u"DateTimePicker1"), QDate(1985, 1, 1));
    // The editor shows the new date in the locale's form and the widget's display format.
    QCOMPARE(editor->text(), date->locale().toString(QDate(1985, 1, 1), date->displayFormat()));
}

void TestMainWindow::everyInputPathTakesTheCodePage_data()
{
    addPathRows({InputPath::Keys, InputPath::AltKeys, InputPath::AltGrKeys, InputPath::CtrlV, InputPath::ShiftInsert,
                 InputPath::Drop, InputPath::InputMethod, InputPath::Insert});
}

void TestMainWindow::everyInputPathTakesTheCodePage()
{
    QFETCH(int, path);
    FormWindow& r = *m_form;
    auto* name = qobject_cast<QLineEdit*>(r.fieldWidget(QStringLiteral("Edit1")));
    focus(name);
    // The validator is reached through the line's const pointer and cast back, so that its refused
    // signal can be spied on.
    QSignalSpy refused(const_cast<FieldValidator*>(qobject_cast<const FieldValidator*>(name->validator())),
                       &FieldValidator::refused);
    // "ő" is in the code page, the snowman and the rupee sign are not.
    enterThrough(InputPath(path), name, name, QStringLiteral("Kő\u2603\u20b9"));
    QCOMPARE(name->text(), QStringLiteral("Kő"));
    QCOMPARE(refused.size(), 2);
    QCOMPARE(r.model.text(u"Edit1"), QStringLiteral("Kő"));
    // Nothing but refused characters leaves the text, selection and all.
    name->selectAll();
    enterThrough(InputPath(path), name, name, QStringLiteral("\u2603"));
    QCOMPARE(name->text(), QStringLiteral("Kő"));
    QCOMPARE(r.model.text(u"Edit1"), QStringLiteral("Kő"));
}

void TestMainWindow::leavingASectionFourFieldRecomputes()
{
    FormWindow& r = *m_form;
    r.model.setValue(u"PBNumEdit1", 10000000);
    auto* field = r.fieldWidget(QStringLiteral("PBNumEdit2"));
    focus(field);
    QTest::keyClicks(field, QStringLiteral("1000000"));
    QCOMPARE(r.model.value(u"PBNumEdit6"), 0.0L); // not before leaving
    QTest::keyClick(field, Qt::Key_Tab);
    QCOMPARE(r.model.value(u"PBNumEdit6"), 9000000.0L);
    QCOMPARE(r.model.value(u"PBNumEdit15"), 180000.0L);
}

void TestMainWindow::losingFocusToAnotherWindowIsNotLeaving()
{
    FormWindow& r = *m_form;
    r.model.setValue(u"PBNumEdit1", 10000000);
    auto* field = r.fieldWidget(QStringLiteral("PBNumEdit2"));
    focus(field);
    // Focus lost to another window or to a popup is not leaving the field, so nothing is
    // recomputed.
    for (Qt::FocusReason reason : {Qt::ActiveWindowFocusReason, Qt::PopupFocusReason}) {
        QFocusEvent out(QEvent::FocusOut, reason);
        QApplication::sendEvent(field, &out);
        QCOMPARE(r.model.value(u"PBNumEdit6"), 0.0L);
    }
    QFocusEvent out(QEvent::FocusOut, Qt::MouseFocusReason);
    QApplication::sendEvent(field, &out);
    QCOMPARE(r.model.value(u"PBNumEdit6"), 10000000.0L);
}

void TestMainWindow::unreadableAmountShowsTheErrorBox()
{
    FormWindow& r = *m_form;
    auto* field = r.fieldWidget(QStringLiteral("PBNumEdit2"));
    focus(field);
    QTest::keyClicks(field, QStringLiteral("12e"));
    QTest::keyClick(field, Qt::Key_Tab);
    // The recorded dialog carries its kind as a prefix.
    QCOMPARE(AppDialogs::takeShown(), QStringList{QStringLiteral("error: '12E' is not a valid floating point value.")});
    // The unreadable text stays in the model as typed, uppercased.
    QCOMPARE(r.model.text(u"PBNumEdit2"), QStringLiteral("12E"));
}

void TestMainWindow::clickingTheChosenMethodRunsNothing()
{
    FormWindow& r = *m_form;
    MainWindow& w = r.window;
    r.model.setValue(u"PBNumEdit1", 8000000);
    QTest::mouseClick(w.findChild<QWidget*>(QStringLiteral("LMDRadioGroup3_0")), Qt::LeftButton);
    QCOMPARE(r.model.value(u"PBNumEdit6"), 0.0L);
    QTest::mouseClick(w.findChild<QWidget*>(QStringLiteral("LMDRadioGroup3_1")), Qt::LeftButton);
    QCOMPARE(r.model.itemIndex(u"LMDRadioGroup3"), 1);
    QCOMPARE(r.model.value(u"PBNumEdit6"), 8000000.0L);
}

void TestMainWindow::enteringSectionsRecoloursCaptionBars()
{
    FormWindow& r = *m_form;
    MainWindow& w = r.window;
    auto bar = [&w](const char* name) { return w.findChild<CaptionBar*>(QLatin1String(name))->colors(); };
    focus(r.fieldWidget(QStringLiteral("PBNumEdit5")));
    // Focusing a field highlights its section's bar and puts the others at rest.
    QCOMPARE(r.model.highlightedSection(), QStringLiteral("Panel51"));
    QCOMPARE(bar("LMDFill5"), Colors::highlightedBar);
    QCOMPARE(bar("LMDFill1"), Colors::restingBar);
    // Within the same section the handler does not run again.
    r.model.setHighlightedSection(QStringLiteral("Panel3"));
    focus(r.fieldWidget(QStringLiteral("PBNumEdit7")));
    QCOMPARE(r.model.highlightedSection(), QStringLiteral("Panel3"));
    focus(r.fieldWidget(QStringLiteral("DateTimePicker2")));
    QCOMPARE(bar("LMDFill5"), Colors::restingBar);
    QCOMPARE(bar("LMDFill2"), Colors::highlightedBar);
    // A supplementary sheet's bar keeps the design's colours.
    r.fieldWidget(QStringLiteral("PBNumEdit63")); // builds sheet "F"
    QCOMPARE(bar("LMDFill12"), Colors::highlightedBar);
}

void TestMainWindow::disabledSheetBlocksInputButKeepsFieldFlags()
{
    FormWindow& r = *m_form;
    // The widget is disabled by its sheet while its own flag in the model stays on.
    QWidget* h = r.fieldWidget(QStringLiteral("PBNumEdit81"));
    QVERIFY(!h->isEnabled());
    QVERIFY(r.model.isEnabled(u"PBNumEdit81"));
    r.model.setItemIndex(u"LMDRadioGroup5", 1);
    QVERIFY(h->isEnabled());
    QVERIFY(!r.fieldWidget(QStringLiteral("PBNumEdit86"))->isEnabled()); // group III stays off
    // Once the simplified base is chosen, sheet "A" is off too, but its field keeps its own flag.
    QVERIFY(!r.fieldWidget(QStringLiteral("PBNumEdit22"))->isEnabled());
    QVERIFY(r.model.isEnabled(u"PBNumEdit22"));
    // Computed, whatever its box.
    QVERIFY(qobject_cast<QLineEdit*>(r.fieldWidget(QStringLiteral("PBNumEdit80")))->isReadOnly());
}

void TestMainWindow::menuBarIsWalkedFromTheKeyboard_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Alt alone") << int(Qt::Key_Alt) << int(Qt::AltModifier);
    QTest::newRow("F10") << int(Qt::Key_F10) << int(Qt::NoModifier);
}

void TestMainWindow::menuBarIsWalkedFromTheKeyboard()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    FormWindow& r = *m_form;
    MainWindow& w = r.window;
    QMenuBar* bar = w.menuBar();
    // How many pixels of an entry are drawn in the highlight colour.
    auto highlighted = [bar](const char* name) {
        const QImage image = bar->grab().toImage();
        const qreal ratio = image.devicePixelRatio();
        const QRect entry = bar->actionGeometry(bar->findChild<QAction*>(QLatin1String(name)));
        const QRgb highlight = bar->palette().color(QPalette::Highlight).rgb();
        int count = 0;
        // The entry's rectangle is scaled by the image's device pixel ratio. Its right and bottom
        // are inclusive, hence the + 1.
        for (int y = int(entry.top() * ratio); y < int((entry.bottom() + 1) * ratio); ++y) {
            for (int x = int(entry.left() * ratio); x < int((entry.right() + 1) * ratio); ++x)
                count += image.pixel(x, y) == highlight;
        }
        return count;
    };
    r.model.setValue(u"PBNumEdit1", 10000000);
    QWidget* field = r.fieldWidget(QStringLiteral("PBNumEdit2"));
    focus(field);
    QTest::keyClicks(field, QStringLiteral("1000000"));
    auto walk = [&] { QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers)); };

    walk();
    QTRY_VERIFY(bar->hasFocus());
    QCOMPARE(bar->activeAction(), w.menuAction(QStringLiteral("Nyomtats1")));
    QVERIFY(highlighted("Nyomtats1") > 0);
    QCOMPARE(highlighted("Kitltsitmutat1"), 0);
    // Three steps to the right move from the first entry to the fourth.
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(bar, Qt::Key_Right);
    QCOMPARE(bar->activeAction(), w.menuAction(QStringLiteral("Kitltsitmutat1")));
    QVERIFY(highlighted("Kitltsitmutat1") > 0);
    QCOMPARE(highlighted("Nyomtats1"), 0);
    // The walk ends where it began, in a field that was never left.
    QTest::keyClick(bar, Qt::Key_Escape);
    QTRY_COMPARE(QApplication::focusWidget(), field);
    QCOMPARE(r.model.value(u"PBNumEdit6"), 0.0L);
    // The same key ends the walk it began.
    walk();
    QTRY_VERIFY(bar->hasFocus());
    // The same key pressed again ends the walk.
    walk();
    QTRY_COMPARE(QApplication::focusWidget(), field);
    // Return chooses the entry.
    walk();
    QTRY_VERIFY(bar->hasFocus());
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(bar, Qt::Key_Right);
    // Return on the fourth entry opens the guide, again without recomputing.
    QTest::keyClick(bar, Qt::Key_Return);
    QTRY_VERIFY(m_guide->isVisible());
    QCOMPARE(r.model.value(u"PBNumEdit6"), 0.0L);
}

void TestMainWindow::guideOpensOnceAndChangesNoField()
{
    FormWindow& r = *m_form;
    MainWindow& w = r.window;
    r.model.setText(u"Edit1", QStringLiteral("Kovács Kft."));
    QStringList before;
    // Every field's text before the guide opens; they must all be the same afterwards.
    for (int f = 0; f < r.model.fieldCount(); ++f)
        before << r.model.text(f);
    QAction* guide = w.menuAction(QStringLiteral("Kitltsitmutat1"));
    guide->trigger();
    QTRY_VERIFY(m_guide->isVisible());
    // Centred on the screen, not over the main window's menu bar.
    const QPoint offCentre = m_guide->frameGeometry().center() - w.screen()->availableGeometry().center();
    QVERIFY(offCentre.manhattanLength() <= 2);
    QVERIFY(m_guide->textView()->toPlainText().startsWith(QStringLiteral("KITÖLTÉSI ÚTMUTATÓ\n")));
    // A second trigger must not open a second guide: exactly one visible top-level window has its
    // title.
    guide->trigger();
    int guides = 0;
    for (QWidget* top : QApplication::topLevelWidgets())
        guides += top->windowTitle() == QStringLiteral("Kitöltési útmutató") && top->isVisible();
    QCOMPARE(guides, 1);
    QStringList after;
    for (int f = 0; f < r.model.fieldCount(); ++f)
        after << r.model.text(f);
    QCOMPARE(after, before);
}

void TestMainWindow::guideClosesWithEscape()
{
    m_form->window.menuAction(QStringLiteral("Kitltsitmutat1"))->trigger();
    QTRY_VERIFY(m_guide->isVisible());
    QPlainTextEdit* text = m_guide->textView();
    // The text view takes the focus first, so Escape goes where a user's would.
    text->setFocus();
    QTRY_VERIFY(text->hasFocus());
    QTest::keyClick(text, Qt::Key_Escape);
    QTRY_VERIFY(!m_guide->isVisible());
    // The program goes on.
    QVERIFY(m_form->window.isVisible());
}

void TestMainWindow::closeBoxEndsTheProgramWithTheGuideOpen()
{
    m_form->window.menuAction(QStringLiteral("Kitltsitmutat1"))->trigger();
    QTRY_VERIFY(m_guide->isVisible());
    // The event loop runs here as in the program: closing the main window
    // must end it although the guide is still open.
    QTimer::singleShot(0, &m_form->window, [this] { m_form->window.close(); });
    QTimer stillRunning;
    stillRunning.setSingleShot(true);
    // A watchdog: if the loop is still running after five seconds, exec returns 1 and the
    // comparison fails.
    connect(&stillRunning, &QTimer::timeout, this, [] { QCoreApplication::exit(1); });
    stillRunning.start(5000);
    // A 0 means that closing the main window ended the loop.
    QCOMPARE(QApplication::exec(), 0);
}

void TestMainWindow::qtsOwnTextsAreHungarian()
{
    // Under English regional settings too (see CMakeLists), as the program
    // starts them (initTestCase), from the texts compiled into it.
    QVERIFY(QFile::exists(QStringLiteral(":/translations/qtbase_hu.qm")));
    QMessageBox box(QMessageBox::Question, QStringLiteral("x"), QStringLiteral("y"),
                    QMessageBox::Ok | QMessageBox::Cancel);
    // The Cancel button's text is translated.
    QCOMPARE(box.button(QMessageBox::Cancel)->text(), QStringLiteral("Mégse"));
    QPrinter printer;
    QPrintDialog dialog(&printer);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Nyomtatás"));
    // createStandardContextMenu hands over a new menu, which the unique_ptr then owns and deletes.
    const std::unique_ptr<QMenu> menu(
        qobject_cast<QLineEdit*>(m_form->fieldWidget(QStringLiteral("Edit1")))->createStandardContextMenu());
    QVERIFY(menu->actions().first()->text().startsWith(QStringLiteral("&Visszavonás")));
}

void TestMainWindow::endingAsksAboutUnsavedInputOnly_data()
{
    QTest::addColumn<bool>("closeBox");       // else "Kilépés"
    QTest::addColumn<QString>("before");      // what the user did before ending
    QTest::addColumn<QStringList>("answers"); // to the question, then to the password prompt
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("ends");
    QTest::addColumn<bool>("saved");
    const QStringList none;
    const QString save = QStringLiteral("Mentés");
    const QString discard = QStringLiteral("Kilépés mentés nélkül");
    const QString cancel = QStringLiteral("Mégse");
    // Rows with no answers listed expect no question at all.
    QTest::newRow("fresh form, Kilépés") << false << "" << none << false << true << false;
    QTest::newRow("fresh form, close box") << true << "" << none << false << true << false;
    QTest::newRow("typed, Mégse") << false << "type" << QStringList{cancel} << true << false << false;
    QTest::newRow("typed, close box, Mégse") << true << "type" << QStringList{cancel} << true << false << false;
    QTest::newRow("typed, without saving") << false << "type" << QStringList{discard} << true << true << false;
    QTest::newRow("typed, saved with a password")
        << true << "type" << QStringList{save, QStringLiteral("titok"), QStringLiteral("titok")} << true << true
        << true;
    // A null answer to the password prompt cancels it, so nothing is written and the window stays.
    QTest::newRow("typed, password prompt cancelled")
        << false << "type" << QStringList{save, QString()} << true << false << false;
    QTest::newRow("typed and saved") << false << "type, save" << none << false << true << true;
    // Saved, changed, then loaded again without saving, so the form equals the file and nothing is
    // unsaved.
    QTest::newRow("typed and loaded") << false << "type, load" << none << false << true << true;
    QTest::newRow("typed and typed away") << true << "type, erase" << none << false << true << false;
    QTest::newRow("typed after the save")
        << false << "type, save, type" << QStringList{discard} << true << true << true;
}

void TestMainWindow::endingAsksAboutUnsavedInputOnly()
{
    QFETCH(bool, closeBox);
    QFETCH(QString, before);
    QFETCH(QStringList, answers);
    QFETCH(bool, asked);
    QFETCH(bool, ends);
    QFETCH(bool, saved);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // The file goes into a temporary folder, so its presence afterwards says whether a save
    // happened.
    const QString path = folder.filePath(QStringLiteral("EZP11009.txt"));
    FormWindow& r = *m_form;
    MainWindow& w = r.window;
    w.setSavedFormPath(path);
    auto* name = qobject_cast<QLineEdit*>(r.fieldWidget(QStringLiteral("Edit1")));
    // Runs each named step in order; an empty before runs none.
    for (const QString& step : before.split(QStringLiteral(", "), Qt::SkipEmptyParts)) {
        if (step == u"type") {
            focus(name);
            QTest::keyClicks(name, QStringLiteral("Kiss"));
        } else if (step == u"erase") {
            for (int i = 0; i < 4; ++i)
                QTest::keyClick(name, Qt::Key_Backspace);
        } else if (step == u"save") {
            // Saving asks for the password twice.
            AppDialogs::setNextAnswers({QStringLiteral("titok"), QStringLiteral("titok")});
            w.menuAction(QStringLiteral("Kitltsmentse1"))->trigger();
        } else if (step == u"load") {
            AppDialogs::setNextAnswers({QStringLiteral("titok"), QStringLiteral("titok")});
            w.menuAction(QStringLiteral("Kitltsmentse1"))->trigger();
            // The change is made through the model; loading then, with "Betöltés mentés nélkül",
            // must bring back the saved "Kiss".
            r.model.setText(u"Edit1", QStringLiteral("Nagy"));
            AppDialogs::setNextAnswers({QStringLiteral("Betöltés mentés nélkül"), QStringLiteral("titok")});
            w.menuAction(QStringLiteral("Kitltttrlapbetltse1"))->trigger();
            QCOMPARE(name->text(), QStringLiteral("Kiss"));
        }
    }
    // Throws away whatever the steps showed, so that only the ending's dialogs are counted below.
    AppDialogs::takeShown();
    AppDialogs::setNextAnswers(answers);
    if (closeBox)
        w.close();
    else
        w.menuAction(QStringLiteral("Kilps1"))->trigger();
    const QStringList shown = AppDialogs::takeShown();
    // Asked once, in Hungarian, or not at all.
    QCOMPARE(shown.count(QStringLiteral("question: A kitöltött adatok nincsenek elmentve. Menti őket kilépés előtt?")),
             asked ? 1 : 0);
    QCOMPARE(!w.isVisible(), ends);
    // The file exists only if some step or answer saved it.
    QCOMPARE(QFile::exists(path), saved);
}

void TestMainWindow::saveAndLoadThroughTheMenu()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("EZP11009.txt"));
    FormWindow& r = *m_form;
    MainWindow& w = r.window;
    w.setSavedFormPath(path);
    auto* name = qobject_cast<QLineEdit*>(r.fieldWidget(QStringLiteral("Edit1")));
    focus(name);
    QTest::keyClicks(name, QStringLiteral("Kiss Pal"));
    r.model.setItemIndex(u"LMDRadioGroup5", 1);
    r.model.setText(u"PBNumEdit84", QStringLiteral("3500000"));

    AppDialogs::setNextAnswers({QStringLiteral("titok"), QStringLiteral("titok")});
    w.menuAction(QStringLiteral("Kitltsmentse1"))->trigger();
    QVERIFY(QFile::exists(path));
    // Saving a form produces no dialog at all.
    QVERIFY(AppDialogs::takeShown().isEmpty()); // no message confirms a save

    // A second window, with nothing typed, loads the file.
    FormWindow fresh;
    fresh.window.setSavedFormPath(path);
    // A wrong password is said, and asked for again: here, cancelled.
    AppDialogs::setNextAnswers({QStringLiteral("Titok"), QString()});
    fresh.window.menuAction(QStringLiteral("Kitltttrlapbetltse1"))->trigger();
    QCOMPARE(AppDialogs::takeShown(), QStringList{QStringLiteral("information: Hibás jelszó!           .")});
    AppDialogs::setNextAnswers({QStringLiteral("titok")});
    fresh.window.menuAction(QStringLiteral("Kitltttrlapbetltse1"))->trigger();
    QVERIFY(AppDialogs::takeShown().isEmpty());
    QCOMPARE(qobject_cast<QLineEdit*>(fresh.fieldWidget(QStringLiteral("Edit1")))->text(), QStringLiteral("Kiss Pal"));
    // The computed line comes from the loaded inputs, not from the file alone.
    QCOMPARE(fresh.model.value(u"PBNumEdit6"), 2800000.0L);
    // The enabling rules ran after the load: the simplified base is in use.
    QVERIFY(fresh.window.sheets()->isTabEnabled(8));
    QVERIFY(!fresh.window.sheets()->isTabEnabled(1));
}

void TestMainWindow::sheetsBuiltLaterShowTheLoadedReturn()
{
    // A return with something on every sheet but "H" (whose choice would
    // switch "A" to "E" off), saved from a model alone.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("EZP11009.txt"));
    {
        // A model with no window; the braces make it go away once the file is written.
        StartedForm saved(TestLocales::hungarian());
        FormModel& m = saved.model;
        m.setText(u"Edit1", QStringLiteral("Kiss Pál"));
        m.setItemIndex(u"LMDRadioGroup4", 4);
        m.setText(u"PBNumEdit22", QStringLiteral("5000000"));
        m.setText(u"PBNumEdit23", QStringLiteral("1250"));
        m.setText(u"PBNumEdit63", QStringLiteral("777"));
        m.setItemIndex(u"LMDRadioGroup1", 3);
        m.setText(u"PBNumEdit76", QStringLiteral("12"));
        m.setCell(m.field(u"AdvStringGrid1"), 1, 2, QStringLiteral("NAV"));
        m.setDate(u"DateTimePicker1", QDate(1980, 5, 15));
        RecordingSaveLoadUi ui({QStringLiteral("titok"), QStringLiteral("titok")});
        // The save is driven directly through SavedFormCommands, with ui answering the two
        // password prompts.
        SavedFormCommands::save(m, ui, path);
    }

    FormWindow& r = *m_form;
    MainWindow& w = r.window;
    w.setSavedFormPath(path);
    AppDialogs::setNextAnswers({QStringLiteral("titok")});
    w.menuAction(QStringLiteral("Kitltttrlapbetltse1"))->trigger();
    QVERIFY(AppDialogs::takeShown().isEmpty());

    const Catalogue& catalogue = r.model.catalogue();
    for (int sheet = 0; sheet < catalogue.sheets.size(); ++sheet) {
        // Switched-off sheets are skipped; bringing each remaining sheet to the front builds it
        // after the load.
        if (!w.sheets()->isTabEnabled(sheet))
            continue;
        w.sheets()->setCurrentIndex(sheet);
        QVERIFY(w.isSheetBuilt(sheet));
        for (int field = 0; field < r.model.fieldCount(); ++field) {
            const FieldInfo& info = r.model.info(field);
            if (info.container.isEmpty() || catalogue.sheetOf(info.container) != sheet)
                continue;
            QWidget* widget = r.fieldWidget(info.name);
            // Its own flag, whatever the sheet or group box around it says;
            // an amount the rules fill is read only instead.
            if (auto* amount = qobject_cast<AmountField*>(widget))
                QCOMPARE(!amount->isReadOnly(), r.model.isEnabled(field));
            else
                QCOMPARE(!widget->testAttribute(Qt::WA_ForceDisabled), r.model.isEnabled(field));
            // A line's text and a date's value must match the model's.
            if (auto* line = qobject_cast<QLineEdit*>(widget))
                QCOMPARE(line->text(), r.model.text(field));
            else if (auto* date = qobject_cast<QDateEdit*>(widget))
                QCOMPARE(date->date(), r.model.date(field));
        }
    }
    QCOMPARE(qobject_cast<QLineEdit*>(r.fieldWidget(QStringLiteral("PBNumEdit13")))->text(),
             QStringLiteral("4\u00a0998\u00a0750"));
    auto* grid = qobject_cast<GridField*>(r.fieldWidget(QStringLiteral("AdvStringGrid1")));
    QCOMPARE(grid->item(1, 0)->text(), QStringLiteral("NAV"));
    // The in-year starter's lines 12 to 14 were enabled by the load's rules.
    QVERIFY(r.fieldWidget(QStringLiteral("PBNumEdit14"))->isEnabled());
}

void TestMainWindow::theReturnOutlivesItsWindowUntouched()
{
    // As the program holds them, the window on a return made before it. Its
    // end, with an edit under way, runs nothing on the return: leaving the
    // field is the user's doing, and the window no longer sees the result.
    OpenReturn kept(TestLocales::hungarian());
    // The window is made on a return that already exists; the unique_ptr lets the test destroy the
    // window while the return lives on.
    auto window = std::make_unique<MainWindow>(kept);
    window->show();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    kept.model.setValue(u"PBNumEdit1", 10000000);
    QWidget* field = window->widgetOf(kept.model.field(u"PBNumEdit2"));
    focus(field);
    QTest::keyClicks(field, QStringLiteral("1000000"));
    // The record written while the edit is still under way; it must stay the same after the window
    // is gone.
    const QStringList typed = SavedFormRecord::write(kept.model);
    window.reset();
    QCOMPARE(SavedFormRecord::write(kept.model), typed);
    // The typed text reached the model as it was typed, already grouped.
    QCOMPARE(kept.model.text(u"PBNumEdit2"), QStringLiteral("1\u00a0000\u00a0000"));
    QCOMPARE(kept.model.value(u"PBNumEdit6"), 0.0L);
}

// QTEST_MAIN creates the QApplication and runs every private slot. The moc include is needed
// because Q_OBJECT is used in this .cpp file.
QTEST_MAIN(TestMainWindow)
#include "TestMainWindow.moc"
