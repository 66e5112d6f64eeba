#include "PdfReader.h"
#include "StartedReturn.h"
#include "app/MainWindow.h"
#include "ModalWindows.h"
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
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>

namespace {

const auto fixedDigits = [] { return QStringLiteral("419430400209715217811189500657"); };

} // namespace

// The preview window and the print command around it.
class TestReportPreview : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void previewOffersPrintAndZoomAt100Percent();
    void pagesKeepTheirOwnPaper();
    void fillsTheWorkAreaWithoutAWindowManager();
    void listsTheTextsThatPrintCut();
    void printsToAPdfPrinter_data();
    void printsToAPdfPrinter();
    void printAsksForThePrinterThroughTheModule();
    void printCommandShowsThePreview();
    void failedPreparationShowsItsErrors();

private:
    PreparedReport m_filled;
};

void TestReportPreview::initTestCase()
{
    ReportFonts::install();
    StartedReturn r(TestLocales::hungarian());
    r.fill();
    m_filled = r.prepare();
    QVERIFY(m_filled.succeeded());
}

void TestReportPreview::previewOffersPrintAndZoomAt100Percent()
{
    ReportPreview preview(m_filled);
    const QList<QToolBar*> toolBars = preview.findChildren<QToolBar*>();
    QCOMPARE(toolBars.size(), 1);
    const QList<QAction*> commands = toolBars.first()->actions();
    QCOMPARE(commands.size(), 2);
    QCOMPARE(commands.at(0), preview.printAction());
    QCOMPARE(toolBars.first()->widgetForAction(commands.at(1)), preview.zoomBox());

    QCOMPARE(preview.zoom(), 1.0);
    QCOMPARE(preview.zoomBox()->currentText(), QStringLiteral("100 %"));
    QCOMPARE(preview.view()->transform(), QTransform());

    preview.zoomBox()->setCurrentIndex(preview.zoomBox()->findData(2.0));
    QCOMPARE(preview.zoom(), 2.0);
    QCOMPARE(preview.view()->transform(), QTransform::fromScale(2, 2));
}

void TestReportPreview::pagesKeepTheirOwnPaper()
{
    ReportPreview preview(m_filled);
    QList<QGraphicsItem*> items = preview.view()->scene()->items(Qt::AscendingOrder);
    QCOMPARE(items.size(), 11);
    std::sort(items.begin(), items.end(), [](QGraphicsItem* a, QGraphicsItem* b) { return a->y() < b->y(); });
    const int dpi = preview.view()->viewport()->logicalDpiX();
    // The sheets, one under the other, each its own A4 at 100 %.
    for (int i = 0; i < items.size(); ++i) {
        const QSizeF paper = m_filled.pages.at(i).layout.fullRectPixels(dpi).size();
        QVERIFY(items.at(i)->boundingRect().contains(QRectF(QPointF(0, 0), paper)));
        QCOMPARE(paper.width() > paper.height(), i == 9);
        if (i > 0)
            QVERIFY(items.at(i)->y() >= items.at(i - 1)->y() + items.at(i - 1)->boundingRect().height());
    }
}

void TestReportPreview::fillsTheWorkAreaWithoutAWindowManager()
{
    // The maximized state alone leaves a window at its own size where no
    // window manager acts on it; the preview asks for the work area itself.
    QWidget parent;
    const ReportPreview preview(m_filled, &parent);
    QVERIFY(preview.windowState() & Qt::WindowMaximized);
    QCOMPARE(preview.geometry(), parent.screen()->availableGeometry());
}

void TestReportPreview::listsTheTextsThatPrintCut()
{
    const ReportPreview clean(m_filled);
    QVERIFY(clean.warningsLabel()->isHidden());

    PreparedReport cut = m_filled;
    cut.warnings = {QStringLiteral("Memo5: first"), QStringLiteral("Memo49: second")};
    const ReportPreview preview(cut);
    QVERIFY(!preview.warningsLabel()->isHidden());
    QVERIFY2(preview.warningsLabel()->text().endsWith(QStringLiteral("\nMemo5: first\nMemo49: second")),
             qPrintable(preview.warningsLabel()->text()));
}

void TestReportPreview::printsToAPdfPrinter_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QList<bool>>("landscape");

    QList<bool> all(11, false);
    all[9] = true;
    QTest::newRow("every page") << 0 << 0 << all;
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
    MainWindow window(TestLocales::hungarian());
    window.printCommand().setDigitSource(fixedDigits);
    window.model().setText(u"Edit1", QStringLiteral("A"));

    bool shown = false;
    whenModal(this, [&shown](QWidget* modal) {
        auto* preview = qobject_cast<ReportPreview*>(modal);
        QVERIFY(preview);
        shown = true;
        QVERIFY(preview->isModal());
        QVERIFY(preview->windowState() & Qt::WindowMaximized);
        QCOMPARE(preview->zoom(), 1.0);
        QCOMPARE(preview->report().pageNames(), QStringList({"Page1", "Page2", "Page2b"}));
        QCOMPARE(preview->report().pages.at(0).text(u"Memo177")->text(), QStringLiteral("(50065782)"));
    });
    window.Nyomtats1Click();
    QVERIFY(shown);
    QCOMPARE(window.printCommand().barcodeText(), QStringLiteral("50065782"));
    QCOMPARE(window.printCommand().report().findObject(u"BarCode1")->text, QStringLiteral("50065782"));
}

void TestReportPreview::failedPreparationShowsItsErrors()
{
    MainWindow window(TestLocales::hungarian());
    window.printCommand().setDigitSource(fixedDigits);
    FormModel& model = window.model();
    model.setText(u"Edit1", QStringLiteral("A"));
    model.setItemIndex(u"LMDRadioGroup1", 0);
    model.setValueQuietly(u"PBNumEdit74", 1000); // Page10 prints without a statement
    model.setItemIndex(u"LMDRadioGroup3", -1);   // and Page9 does not print: no failure

    bool shown = false;
    whenModal(this, [&shown](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        QVERIFY(box);
        shown = true;
        QCOMPARE(box->icon(), QMessageBox::Critical);
        QCOMPARE(box->windowTitle(), QStringLiteral("A nyomtatvány előkészítése nem sikerült"));
        QCOMPARE(box->text(), QStringLiteral("Memo63: a(z) [g11] mezőnek nincs értéke"));
    });
    window.Nyomtats1Click();
    QVERIFY(shown);
    // The barcode text was formed before the preparation failed.
    QCOMPARE(window.printCommand().barcodeText(), QStringLiteral("50065782"));

    shown = false;
    whenModal(this, [&shown](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        QVERIFY(box);
        shown = true;
        QCOMPARE(box->text(), QStringLiteral("first error\nsecond error"));
    });
    ReportPreview::showErrors({"first error", "second error"}, nullptr);
    QVERIFY(shown);
}

QTEST_MAIN(TestReportPreview)
#include "TestReportPreview.moc"
