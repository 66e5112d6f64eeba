/*
 * Tests the print preview window built from a prepared report, and the print command that opens
 * it. One filled report is prepared in initTestCase and shared by most tests. The tests cover the
 * toolbar, zoom by combo box and wheel, each page's paper in the graphics scene, the window's
 * geometry, the warnings panel and its links, printing page ranges to a PDF printer, the print
 * dialog, and the failure message box. Tests that open a modal window register a whenModal
 * callback before triggering the command, so their checks run while the window is up.
 */
#include "FormWindow.h"
#include "ModalWindows.h"
#include "PdfReader.h"
#include "StartedReturn.h"
#include "TestLocales.h"
#include "app/preview/ReportPreview.h"
#include "app/printer/PrinterChoice.h"
#include "print/ReportFonts.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGraphicsItem>
#include <QGraphicsView>
#include <QLabel>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QWheelEvent>

namespace {

// Always returns the same digit string, so the barcode text is repeatable; with Edit1 set to "A",
// the print-command tests expect the barcode text "50065782".
const auto fixedDigits = [] { return QStringLiteral("419430400209715217811189500657"); };

} // namespace

// The preview window and the print command around it.
class TestReportPreview : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void previewOffersPrintAndZoom();
    void opensWithTheWidestPageFillingTheWidth();
    void controlAndTheWheelZoom();
    void pagesKeepTheirOwnPaper();
    void fillsTheWorkAreaWithoutAWindowManager();
    void listsTheTextsThatPrintCut();
    void printsToAPdfPrinter_data();
    void printsToAPdfPrinter();
    void printAsksForThePrinterThroughTheModule();
    void printCommandShowsThePreview();
    void failedPreparationShowsItsErrors_data();
    void failedPreparationShowsItsErrors();
    void errorsAreShownOnePerLine();

private:
    // Prepared once and only read afterwards; listsTheTextsThatPrintCut copies it before adding
    // warnings. Its index 9, the tenth page, is the one landscape page the tests expect.
    PreparedReport m_filled;
};

void TestReportPreview::initTestCase()
{
    ReportFonts::install();
    StartedReturn r(TestLocales::hungarian());
    r.fill();
    // Preparation can fail with errors, as failedPreparationShowsItsErrors shows, and every test
    // using m_filled relies on this preparation having succeeded.
    m_filled = r.prepare();
    QVERIFY(m_filled.succeeded());
}

void TestReportPreview::previewOffersPrintAndZoom()
{
    ReportPreview preview(m_filled);
    const QList<QToolBar*> toolBars = preview.findChildren<QToolBar*>();
    // Exactly one toolbar with exactly two actions: the print action first, then the action
    // holding the zoom combo box as its widget.
    QCOMPARE(toolBars.size(), 1);
    const QList<QAction*> commands = toolBars.first()->actions();
    QCOMPARE(commands.size(), 2);
    QCOMPARE(commands.at(0), preview.printAction());
    QCOMPARE(toolBars.first()->widgetForAction(commands.at(1)), preview.zoomBox());

    // Steps large enough to read 6 point texts by.
    for (qreal step : {1.0, 1.5, 2.0})
        QVERIFY(preview.zoomBox()->findData(step) >= 0);
    // Combo entries carry their zoom factor as item data, so selecting by data 2.0 sets zoom() to
    // 2.0 and scales the view's transform uniformly by 2.
    preview.zoomBox()->setCurrentIndex(preview.zoomBox()->findData(2.0));
    QCOMPARE(preview.zoom(), 2.0);
    QCOMPARE(preview.view()->transform(), QTransform::fromScale(2, 2));
}

void TestReportPreview::opensWithTheWidestPageFillingTheWidth()
{
    // The landscape page "G" is the widest; at the top the first page shows.
    ReportPreview preview(m_filled);
    preview.show();
    QVERIFY(QTest::qWaitForWindowExposed(&preview));
    // The default entry is the page-width one rather than a percentage.
    QCOMPARE(preview.zoomBox()->currentText(), QStringLiteral("Oldalszélesség"));
    const int dpi = preview.view()->viewport()->logicalDpiX();
    // "Page10" is the landscape page, so it is the widest. At a room of 1000 px its scaled width
    // must fall between 900 and 1000, and the view must then need no horizontal scroll range.
    const qreal widest = m_filled.page(u"Page10")->layout.fullRectPixels(dpi).width() * preview.zoom();
    const int room = preview.view()->viewport()->width();
    QVERIFY2(widest <= room && widest > room * 0.9, qPrintable(QStringLiteral("%1 in %2").arg(widest).arg(room)));
    QVERIFY(preview.view()->horizontalScrollBar()->maximum() == 0);
    // The view starts scrolled to the top, where the first page is.
    QCOMPARE(preview.view()->verticalScrollBar()->value(), preview.view()->verticalScrollBar()->minimum());
}

void TestReportPreview::controlAndTheWheelZoom()
{
    // The third argument starts the preview at 100 % rather than at page width, so the wheel steps
    // below begin from 1.0.
    ReportPreview preview(m_filled, nullptr, 1.0);
    preview.show();
    QVERIFY(QTest::qWaitForWindowExposed(&preview));
    QWidget* viewport = preview.view()->viewport();
    auto wheel = [viewport](int delta, Qt::KeyboardModifiers modifiers) {
        const QPointF at(viewport->width() / 2.0, viewport->height() / 2.0);
        QWheelEvent event(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, modifiers,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &event);
    };
    // One notch of 120 with Ctrl held moves the zoom by 0.25: 1.0 → 1.25 → 1.5, and the combo box
    // then shows the matching "150 %" entry.
    wheel(120, Qt::ControlModifier);
    QCOMPARE(preview.zoom(), 1.25);
    wheel(120, Qt::ControlModifier);
    QCOMPARE(preview.zoom(), 1.5);
    QCOMPARE(preview.zoomBox()->currentText(), QStringLiteral("150 %"));
    wheel(-120, Qt::ControlModifier);
    QCOMPARE(preview.zoom(), 1.25);
    // Without Ctrl the wheel scrolls.
    wheel(-120, Qt::NoModifier);
    // The plain wheel event went to scrolling, so the zoom stays at 1.25.
    QCOMPARE(preview.zoom(), 1.25);
}

void TestReportPreview::pagesKeepTheirOwnPaper()
{
    ReportPreview preview(m_filled);
    // The scene holds one item per page, 11 in all. Items come back in stacking order, so they are
    // sorted by y to match the report's page order.
    QList<QGraphicsItem*> items = preview.view()->scene()->items(Qt::AscendingOrder);
    QCOMPARE(items.size(), 11);
    std::sort(items.begin(), items.end(), [](QGraphicsItem* a, QGraphicsItem* b) { return a->y() < b->y(); });
    const int dpi = preview.view()->viewport()->logicalDpiX();
    // The sheets, one under the other, each its own A4 at 100 %.
    for (int i = 0; i < items.size(); ++i) {
        const QSizeF paper = m_filled.pages.at(i).layout.fullRectPixels(dpi).size();
        QVERIFY(items.at(i)->boundingRect().contains(QRectF(QPointF(0, 0), paper)));
        // Only the tenth page is wider than tall, and its item must be laid out that way too.
        QCOMPARE(paper.width() > paper.height(), i == 9);
        // Each sheet starts at or below the bottom of the one above it, so no two pages overlap.
        if (i > 0)
            QVERIFY(items.at(i)->y() >= items.at(i - 1)->y() + items.at(i - 1)->boundingRect().height());
    }
}

void TestReportPreview::fillsTheWorkAreaWithoutAWindowManager()
{
    // The maximized state alone leaves a window at its own size where no
    // window manager acts on it; the preview asks for the work area itself.
    QWidget parent;
    // The geometry is checked without show(): the constructor itself maximizes the window and
    // sizes it to the parent's screen's available area.
    const ReportPreview preview(m_filled, &parent);
    QVERIFY(preview.windowState() & Qt::WindowMaximized);
    QCOMPARE(preview.geometry(), parent.screen()->availableGeometry());
}

void TestReportPreview::listsTheTextsThatPrintCut()
{
    // With no warnings in the report, the panel stays hidden.
    const ReportPreview clean(m_filled);
    QVERIFY(clean.warningsPanel()->isHidden());

    FormWindow r;
    FormModel& model = r.model;
    const int email = model.indexOf(u"Edit8");
    PreparedReport cut = m_filled;
    // The first warning targets a whole field (column and row -1); the second targets cell column
    // 1, row 2 of the grid.
    cut.warnings = {{{email, -1, -1}, QStringLiteral("E-mail címe: a beírt szöveg nem fér el")},
                    {{model.indexOf(u"AdvStringGrid1"), 1, 2}, QStringLiteral("G lap, 02. sor")}};
    ReportPreview preview(cut, &r.window);
    QVERIFY(!preview.warningsPanel()->isHidden());
    QCOMPARE(preview.warningLinks().size(), 2);
    QVERIFY(preview.warningLinks().at(0)->text().contains(QStringLiteral("E-mail címe: a beírt szöveg nem fér el")));

    // A link closes the preview and names its field, as the check list's do.
    QList<QList<int>> chosen;
    connect(&preview, &ReportPreview::fieldChosen, this, [&chosen](int field, int column, int row) {
        chosen.append({field, column, row});
    });
    preview.show();
    // The link target is taken as the text between the first pair of double quotes in the label.
    // Emitting linkActivated with it stands for a click on the second warning.
    Q_EMIT preview.warningLinks().at(1)->linkActivated(preview.warningLinks().at(1)->text().section(u'"', 1, 1));
    // The signal carries exactly the second warning's field, column and row, and the preview has
    // hidden itself.
    QCOMPARE(chosen, QList<QList<int>>({{model.indexOf(u"AdvStringGrid1"), 1, 2}}));
    QVERIFY(!preview.isVisible());
}

void TestReportPreview::printsToAPdfPrinter_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QList<bool>>("landscape");

    // Page numbers 0 and 0 print the whole report: 11 pages, only the tenth in landscape.
    QList<bool> all(11, false);
    all[9] = true;
    QTest::newRow("every page") << 0 << 0 << all;
    // The 1-based range 9 to 11 gives three pages, the middle one being the report's landscape
    // tenth page.
    QTest::newRow("pages 9 to 11") << 9 << 11 << QList<bool>({false, true, false});
}

void TestReportPreview::printsToAPdfPrinter()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QList<bool>, landscape);

    QVERIFY2(PdfReader::toolsPresent(), "pdfinfo and pdftotext (poppler-utils) are needed");
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("printed.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    const ReportPreview preview(m_filled);
    preview.printTo(printer, from, to);

    const QList<QSizeF> sizes = PdfReader::pageSizes(file);
    QCOMPARE(sizes.size(), landscape.size());
    for (int i = 0; i < sizes.size(); ++i)
        QCOMPARE(sizes.at(i).width() > sizes.at(i).height(), landscape.at(i));
    // The first printed page's text tells which page the print began with: the taxpayer's name
    // label is on page 1, the apportioning-method label on page 9.
    const QString first = PdfReader::pageText(file, 1);
    QVERIFY2(first.contains(from > 0 ? QStringLiteral("Az alkalmazott adóalap megosztás módszere:")
                                     : QStringLiteral("Adóalany neve (cégneve):")),
             qPrintable(first));
}

// The print dialog lives in a module of its own, loaded on the first print.
void TestReportPreview::printAsksForThePrinterThroughTheModule()
{
    ReportPreview preview(m_filled);
    preview.show();
    bool asked = false;
    // Registered before the trigger, because the dialog blocks inside trigger(). Rejecting ends
    // the print, and asked proves the dialog was a QPrintDialog offering pages 1 to 11.
    whenModal(this, [&asked](QWidget* modal) {
        auto* dialog = qobject_cast<QPrintDialog*>(modal);
        QVERIFY(dialog);
        asked = true;
        QCOMPARE(dialog->minPage(), 1);
        QCOMPARE(dialog->maxPage(), 11);
        dialog->reject();
    });
    preview.printAction()->trigger();
    QVERIFY(asked);
}

void TestReportPreview::printCommandShowsThePreview()
{
    FormWindow r;
    // Edit1 is the only field set, so the prepared report has just the three pages listed below
    // rather than the filled report's 11.
    r.print = PrintCommand(nullptr, fixedDigits);
    r.model.setText(u"Edit1", QStringLiteral("A"));

    bool shown = false;
    whenModal(this, [&shown](QWidget* modal) {
        auto* preview = qobject_cast<ReportPreview*>(modal);
        QVERIFY(preview);
        shown = true;
        QVERIFY(preview->isModal());
        QVERIFY(preview->windowState() & Qt::WindowMaximized);
        QCOMPARE(preview->zoomBox()->currentText(), QStringLiteral("Oldalszélesség"));
        QCOMPARE(preview->report().pageNames(), QStringList({"Page1", "Page2", "Page2b"}));
        // Memo177 on the first page carries the barcode text in brackets.
        QCOMPARE(preview->report().pages.at(0).text(u"Memo177")->text(), QStringLiteral("(50065782)"));
    });
    r.window.Nyomtats1Click();
    QVERIFY(shown);
    // After the preview closes, the command keeps the barcode text and has also written it into
    // the report's BarCode1 object.
    QCOMPARE(r.print.barcodeText(), QStringLiteral("50065782"));
    QCOMPARE(r.print.report().findObject(u"BarCode1")->text, QStringLiteral("50065782"));
}

void TestReportPreview::failedPreparationShowsItsErrors_data()
{
    QTest::addColumn<std::function<void(FormModel&)>>("setup");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focused");
    QTest::addColumn<QPoint>("cell"); // column and row of the grid's current cell, from 0

    // Each row sets fields so that preparation fails. "focused" names the field that must get
    // focus, and "cell" is the grid's expected current cell, or (-1, -1) where the focus is not on
    // a grid.
    QTest::newRow("a closing return without its reason") << std::function<void(FormModel&)>([](FormModel& m) {
        m.setItemIndex(u"LMDRadioGroup4", 1);
        m.setItemIndex(u"LMDRadioGroup2", -1);
    }) << "Záró bevallásnál meg kell jelölni a záró bevallás okát."
                                                         << "LMDRadioGroup2" << QPoint(-1, -1);
    QTest::newRow("sheet G with no statement and an amount")
        << std::function<void(FormModel&)>([](FormModel& m) {
               m.setItemIndex(u"LMDRadioGroup1", 0);
               m.setValueQuietly(u"PBNumEdit74", 1000);
           })
        << "A „G” lapon összeg szerepel, de a nyilatkozatnál nincs megjelölve, mit kér a túlfizetéssel: a „Nem "
           "választom” mellett nem adható meg összeg."
        << "LMDRadioGroup1" << QPoint(-1, -1);
    QTest::newRow("a debt amount that is no number") << std::function<void(FormModel&)>([](FormModel& m) {
        m.setItemIndex(u"LMDRadioGroup1", 5);
        // The grid's current cell is expected one lower in each coordinate than the column and row
        // passed to setCell, hence QPoint(2, 2) for cell 3, 3.
        m.setCell(m.field(u"AdvStringGrid1"), 3, 3, QStringLiteral("12 345 Ft"));
    }) << "A köztartozások táblázatában a 3. sor összege nem szám: „12 345 Ft”."
                                                     << "AdvStringGrid1" << QPoint(2, 2);
}

void TestReportPreview::failedPreparationShowsItsErrors()
{
    QFETCH(std::function<void(FormModel&)>, setup);
    QFETCH(QString, message);
    QFETCH(QString, focused);
    QFETCH(QPoint, cell);

    FormWindow r;
    r.print = PrintCommand(nullptr, fixedDigits);
    MainWindow& window = r.window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    FormModel& model = r.model;
    // A name is set in every row, so the barcode text is formed before the failure in setup is
    // reached.
    model.setText(u"Edit1", QStringLiteral("A"));
    setup(model);

    bool shown = false;
    // The checks run while the error box is open. Closing the box lets Nyomtats1Click return to
    // the focus checks.
    whenModal(this, [&shown, &message](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        QVERIFY(box);
        shown = true;
        QCOMPARE(box->icon(), QMessageBox::Critical);
        QCOMPARE(box->windowTitle(), QStringLiteral("A nyomtatvány előkészítése nem sikerült"));
        QCOMPARE(box->text(), message);
    });
    window.Nyomtats1Click();
    QVERIFY(shown);
    // The barcode text was formed before the preparation failed.
    QCOMPARE(r.print.barcodeText(), QStringLiteral("50065782"));
    // Once the box is closed, the focus is where the return is mended.
    QWidget* field = r.fieldWidget(focused);
    QVERIFY(field);
    QWidget* focus = window.focusWidget();
    // A grid-like field may pass focus to a child widget, so a descendant of the field also
    // counts.
    QVERIFY2(focus && (focus == field || field->isAncestorOf(focus)),
             qPrintable(focus ? focus->objectName() : QStringLiteral("no focus")));
    // Only rows aimed at a grid cell check the current cell.
    if (cell.x() >= 0) {
        auto* grid = qobject_cast<QTableWidget*>(field);
        QVERIFY(grid);
        QCOMPARE(QPoint(grid->currentColumn(), grid->currentRow()), cell);
    }
}

void TestReportPreview::errorsAreShownOnePerLine()
{
    bool shown = false;
    whenModal(this, [&shown](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        QVERIFY(box);
        shown = true;
        QCOMPARE(box->text(), QStringLiteral("first error\nsecond error"));
    });
    // The errors are joined into the box text with one newline between them and none at the end.
    ReportPreview::showErrors({"first error", "second error"}, nullptr);
    QVERIFY(shown);
}

QTEST_MAIN(TestReportPreview)
#include "TestReportPreview.moc"
