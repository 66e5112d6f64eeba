// The flat scroll bar draws its parts where the style puts them, so that
// what a user sees is what the mouse hits.
#include "app/Colors.h"
#include "app/FlatScrollBar.h"

#include <QImage>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QtTest>

class TestFlatScrollBar : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void partsAreWhereTheStylePutsThem_data();
    void partsAreWhereTheStylePutsThem();
    void aDisabledBarShowsNoHandle();

private:
    // The bar's own style option exposes the geometry a test compares with.
    class Probe : public FlatScrollBar
    {
    public:
        using FlatScrollBar::FlatScrollBar;
        QRect part(QStyle::SubControl control)
        {
            QStyleOptionSlider option;
            initStyleOption(&option);
            return style()->subControlRect(QStyle::CC_ScrollBar, &option, control, this);
        }
    };
};

void TestFlatScrollBar::partsAreWhereTheStylePutsThem_data()
{
    QTest::addColumn<Qt::Orientation>("orientation");
    QTest::addColumn<int>("value");
    QTest::newRow("vertical, at the top") << Qt::Vertical << 0;
    QTest::newRow("vertical, half way") << Qt::Vertical << 500;
    QTest::newRow("horizontal, at the end") << Qt::Horizontal << 1000;
}

void TestFlatScrollBar::partsAreWhereTheStylePutsThem()
{
    QFETCH(Qt::Orientation, orientation);
    QFETCH(int, value);
    Probe bar(orientation);
    bar.resize(orientation == Qt::Vertical ? QSize(16, 300) : QSize(300, 16));
    bar.setRange(0, 1000);
    bar.setPageStep(200);
    bar.setValue(value);
    const QImage image = bar.grab().toImage();
    const Colors::ScrollBar& colors = Colors::scrollBar;

    const QRect handle = bar.part(QStyle::SC_ScrollBarSlider);
    QVERIFY(!handle.isEmpty());
    QCOMPARE(image.pixelColor(handle.center()), colorFromBgr(colors.handle));
    // The groove shows beyond the handle, between it and the arrows.
    const QRect groove = bar.part(QStyle::SC_ScrollBarGroove);
    const QPoint beyond = orientation == Qt::Vertical
                              ? QPoint(groove.center().x(), value == 0 ? groove.bottom() - 2 : groove.top() + 2)
                              : QPoint(value == 0 ? groove.right() - 2 : groove.left() + 2, groove.center().y());
    QVERIFY(!handle.contains(beyond));
    QCOMPARE(image.pixelColor(beyond), colorFromBgr(colors.groove));
    // Each arrow sits in the middle of its button.
    for (QStyle::SubControl button : {QStyle::SC_ScrollBarSubLine, QStyle::SC_ScrollBarAddLine}) {
        const QRect rect = bar.part(button);
        QVERIFY(!rect.isEmpty());
        QCOMPARE(image.pixelColor(rect.center()), colorFromBgr(colors.arrow));
    }
}

void TestFlatScrollBar::aDisabledBarShowsNoHandle()
{
    Probe bar(Qt::Vertical);
    bar.resize(16, 300);
    bar.setRange(0, 1000);
    bar.setPageStep(200);
    bar.setEnabled(false);
    const QImage image = bar.grab().toImage();
    QCOMPARE(image.pixelColor(bar.part(QStyle::SC_ScrollBarSlider).center()), colorFromBgr(Colors::scrollBar.groove));
    QCOMPARE(image.pixelColor(bar.part(QStyle::SC_ScrollBarSubLine).center()),
             colorFromBgr(Colors::scrollBar.arrowDisabled));
}

QTEST_MAIN(TestFlatScrollBar)
#include "TestFlatScrollBar.moc"
