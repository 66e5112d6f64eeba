#include "FormWindow.h"
#include "TestLocales.h"
#include "app/FieldMarks.h"
#include "model/Catalogue.h"
#include "print/PrintCapacity.h"
#include "print/ReportTemplate.h"

#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

// Texts longer than the printout can show: typed, they are refused; loaded,
// they are kept whole and their field says they will not fit on paper.
class TestLongTexts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void capacities_data();
    void capacities();
    void typingBeyondWhatPrintsIsRefused_data();
    void typingBeyondWhatPrintsIsRefused();
    void aLoadedLongTextIsKeptAndMarked();
    void aLoadedLongCellMarksTheGrid();
};

void TestLongTexts::capacities_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("least");
    QTest::addColumn<int>("most");

    // The name prints in three lines on the supplementary sheets, the e-mail
    // address and a debt institution in one.
    QTest::newRow("taxpayer's name") << "Edit1" << -1 << 600 << 2000;
    QTest::newRow("e-mail address") << "Edit8" << -1 << 150 << 500;
    QTest::newRow("a debt institution") << "AdvStringGrid1" << 1 << 150 << 500;
    QTest::newRow("a field the printout does not show") << "focusHolder" << -1 << 0 << 0;
}

void TestLongTexts::capacities()
{
    QFETCH(QString, field);
    QFETCH(int, column);
    QFETCH(int, least);
    QFETCH(int, most);

    const Catalogue& catalogue = Catalogue::standard();
    int index = catalogue.find(field);
    for (int f = 0; f < catalogue.fields.size() && index < 0; ++f) {
        if (catalogue.fields.at(f).name == field)
            index = f;
    }
    QVERIFY(index >= 0);
    const int capacity = PrintCapacity::standard(index, column);
    QVERIFY2(capacity >= least && capacity <= most, qPrintable(QString::number(capacity)));

    // No printed text field holds so little that a short text needs measuring.
    for (int f = 0; f < catalogue.fields.size(); ++f) {
        if (catalogue.fields.at(f).kind != FieldKind::Text)
            continue;
        const int c = PrintCapacity::standard(f);
        QVERIFY2(c == 0 || c > PrintCapacity::everyFieldHolds, qPrintable(catalogue.fields.at(f).name));
    }
}

void TestLongTexts::typingBeyondWhatPrintsIsRefused_data()
{
    QTest::addColumn<QString>("field");
    QTest::newRow("taxpayer's name") << "Edit1";
    QTest::newRow("e-mail address") << "Edit8";
}

void TestLongTexts::typingBeyondWhatPrintsIsRefused()
{
    QFETCH(QString, field);

    FormWindow r;
    auto* edit = qobject_cast<QLineEdit*>(r.fieldWidget(field));
    QVERIFY(edit);
    const int capacity = PrintCapacity::standard(r.model.indexOf(field));
    QVERIFY(capacity > 0);
    edit->insert(QString(capacity - 1, u'a'));
    QCOMPARE(edit->text().size(), capacity - 1);
    // What a paste brings beyond the limit is refused, as a letter outside
    // the code page is; what fits comes in.
    edit->insert(QStringLiteral("bc"));
    QCOMPARE(edit->text().size(), capacity);
    QVERIFY(edit->text().endsWith(u'b'));
    QTest::keyClick(edit, Qt::Key_X);
    QCOMPARE(edit->text().size(), capacity);
}

void TestLongTexts::aLoadedLongTextIsKeptAndMarked()
{
    FormWindow r;
    FormModel& model = r.model;
    const int name = model.indexOf(u"Edit1");
    const int capacity = PrintCapacity::standard(name);
    auto* edit = qobject_cast<QLineEdit*>(r.fieldWidget(QStringLiteral("Edit1")));
    QVERIFY(!r.window.fieldMarks()->isMarked(name));

    // As a load writes it: nothing is lost.
    const QString long_ = QStringLiteral("Ezüstpataki Termelő és Szolgáltató Kft. ").repeated(100);
    QVERIFY(long_.size() > capacity);
    model.setText(name, long_);
    QCOMPARE(edit->text(), long_);
    QVERIFY(r.window.fieldMarks()->isMarked(name));
    QVERIFY2(edit->toolTip().contains(QStringLiteral("nem fér el a nyomtatványon")), qPrintable(edit->toolTip()));

    // It can be shortened, and once it fits the mark goes.
    edit->setFocus();
    edit->end(false);
    edit->backspace();
    QCOMPARE(edit->text().size(), long_.size() - 1);
    model.setText(name, long_.left(capacity));
    QVERIFY(!r.window.fieldMarks()->isMarked(name));
    QVERIFY(edit->toolTip().isEmpty());
}

void TestLongTexts::aLoadedLongCellMarksTheGrid()
{
    FormWindow r;
    FormModel& model = r.model;
    const int grid = model.indexOf(u"AdvStringGrid1");
    QWidget* widget = r.fieldWidget(QStringLiteral("AdvStringGrid1"));
    const QString long_(PrintCapacity::standard(grid, 2) + 1, u'x');
    model.setCell(grid, 2, 4, long_);
    QVERIFY(r.window.fieldMarks()->isMarked(grid));
    QVERIFY2(widget->toolTip().startsWith(QStringLiteral("4. sor, Köztartozás fajtája: ")),
             qPrintable(widget->toolTip()));

    // Its editor shows it whole: nothing of it is lost by opening the cell.
    auto* table = qobject_cast<QTableWidget*>(widget);
    QVERIFY(table);
    table->editItem(table->item(3, 1));
    auto* editor = table->viewport()->findChild<QLineEdit*>();
    QVERIFY(editor);
    QCOMPARE(editor->text(), long_);
    table->closePersistentEditor(table->item(3, 1));
    QCOMPARE(model.cell(grid, 2, 4), long_);

    model.setCell(grid, 2, 4, QStringLiteral("gépjárműadó"));
    QVERIFY(!r.window.fieldMarks()->isMarked(grid));
}

QTEST_MAIN(TestLongTexts)
#include "TestLongTexts.moc"
