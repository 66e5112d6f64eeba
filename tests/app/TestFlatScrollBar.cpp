// The flat scroll bar draws its parts where the style puts them, so that
// what a user sees is what the mouse hits.
#include "app/Colors.h"
#include "app/FlatScrollBar.h"

#include <QImage>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QtTest>

#include <cmath>

namespace {

// Every part in a colour of its own, disabled arrows apart.
QPalette testPalette()
{
    QPalette palette;
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, Colors::Role::groove, Qt::yellow);
        palette.setColor(group, Colors::Role::handle, Qt::darkGreen);
        palette.setColor(group, Colors::Role::handleFrame, Qt::black);
        palette.setColor(group, Colors::Role::arrow, group == QPalette::Disabled ? Qt::magenta : Qt::blue);
        palette.setColor(group, Colors::Role::buttonPressed, Qt::cyan);
    }
    return palette;
}

} // namespace

class TestFlatScrollBar : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void partsAreWhereTheStylePutsThem_data();
    void partsAreWhereTheStylePutsThem();
    void aDisabledBarShowsNoHandle();
    void designColoursStandOut();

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
    // Colours unlike the design's: the bar draws what its palette says.
    bar.setPalette(testPalette());
    const QImage image = bar.grab().toImage();

    const QRect handle = bar.part(QStyle::SC_ScrollBarSlider);
    QVERIFY(!handle.isEmpty());
    QCOMPARE(image.pixelColor(handle.center()), QColor(Qt::darkGreen));
    // The groove shows beyond the handle, between it and the arrows.
    const QRect groove = bar.part(QStyle::SC_ScrollBarGroove);
    const QPoint beyond = orientation == Qt::Vertical
                              ? QPoint(groove.center().x(), value == 0 ? groove.bottom() - 2 : groove.top() + 2)
                              : QPoint(value == 0 ? groove.right() - 2 : groove.left() + 2, groove.center().y());
    QVERIFY(!handle.contains(beyond));
    QCOMPARE(image.pixelColor(beyond), QColor(Qt::yellow));
    // Each arrow sits in the middle of its button.
    for (QStyle::SubControl button : {QStyle::SC_ScrollBarSubLine, QStyle::SC_ScrollBarAddLine}) {
        const QRect rect = bar.part(button);
        QVERIFY(!rect.isEmpty());
        QCOMPARE(image.pixelColor(rect.center()), QColor(Qt::blue));
    }
}

void TestFlatScrollBar::aDisabledBarShowsNoHandle()
{
    Probe bar(Qt::Vertical);
    bar.resize(16, 300);
    bar.setRange(0, 1000);
    bar.setPageStep(200);
    bar.setEnabled(false);
    bar.setPalette(testPalette());
    const QImage image = bar.grab().toImage();
    QCOMPARE(image.pixelColor(bar.part(QStyle::SC_ScrollBarSlider).center()), QColor(Qt::yellow));
    QCOMPARE(image.pixelColor(bar.part(QStyle::SC_ScrollBarSubLine).center()), QColor(Qt::magenta));
}

void TestFlatScrollBar::designColoursStandOut()
{
    // Drawn in the design's palette, a part must stand out from the groove
    // it lies on: 3:1 at least, as for any control a user must find.
    Probe bar(Qt::Vertical);
    const QPalette colors = bar.palette();
    auto luminance = [](const QColor& c) {
        auto channel = [](qreal v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    auto contrast = [&](const QColor& a, const QColor& b) {
        const qreal la = luminance(a), lb = luminance(b);
        return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
    };
    const QColor groove = colors.color(Colors::Role::groove);
    QVERIFY(contrast(colors.color(Colors::Role::arrow), groove) >= 4.5);
    QVERIFY(contrast(colors.color(Colors::Role::handleFrame), groove) >= 3);
    QVERIFY(contrast(colors.color(QPalette::Disabled, Colors::Role::arrow), groove) < 3); // reads as off
}

QTEST_MAIN(TestFlatScrollBar)
#include "TestFlatScrollBar.moc"
