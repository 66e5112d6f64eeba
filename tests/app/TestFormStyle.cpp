// The form's tall frames: drawn where the application's style draws them,
// and filled in place rather than handed to the raster engine's threads.
#include "app/Colors.h"
#include "app/FormStyle.h"

#include <QGroupBox>
#include <QImage>
#include <QScopeGuard>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

namespace {

// A sheet's worth of frames: a tall pane and a tall titled group box in it.
struct Form
{
    explicit Form(QStyle* style)
    {
        window.resize(400, 700);
        auto* layout = new QVBoxLayout(&window);
        tabs = new QTabWidget;
        auto* page = new QWidget;
        auto* pageLayout = new QVBoxLayout(page);
        box = new QGroupBox(QStringLiteral("Bevallás jellege"));
        box->setMinimumHeight(400);
        pageLayout->addWidget(box);
        pageLayout->addStretch(1);
        tabs->addTab(page, QStringLiteral("1. oldal"));
        layout->addWidget(tabs);
        if (style) {
            tabs->setStyle(style);
            box->setStyle(style);
        }
        window.show();
    }

    QImage picture()
    {
        QImage image(window.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::magenta);
        window.render(&image);
        return image;
    }

    QWidget window;
    QTabWidget* tabs = nullptr;
    QGroupBox* box = nullptr;
};

// The first row, from the top down a column, whose colour differs from the one above it.
int firstEdgeDown(const QImage& image, int x, int fromY)
{
    for (int y = fromY + 1; y < image.height(); ++y) {
        if (image.pixel(x, y) != image.pixel(x, fromY))
            return y;
    }
    return -1;
}

// The first column, from the left along a row, whose colour differs from the one before it.
int firstEdgeRight(const QImage& image, int y, int fromX)
{
    for (int x = fromX + 1; x < image.width(); ++x) {
        if (image.pixel(x, y) != image.pixel(fromX, y))
            return x;
    }
    return -1;
}

} // namespace

class TestFormStyle : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void framesStandWhereTheStyleDrawsThem();
};

void TestFormStyle::initTestCase()
{
    if (QApplication::style()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) != 0)
        QSKIP("the frames are redrawn for the fusion style only");
}

void TestFormStyle::framesStandWhereTheStyleDrawsThem()
{
    // Colours unlike the design's: the frames are drawn in the style's palette.
    FormStyle* style = FormStyle::instance();
    const QPalette design = style->colors();
    const auto restore = qScopeGuard([&] { style->setColors(design); });
    QPalette colors = design;
    colors.setColor(Colors::Role::groupLine, Qt::red);
    colors.setColor(Colors::Role::groupFill, Qt::green);
    colors.setColor(Colors::Role::pane, Qt::yellow);
    style->setColors(colors);

    Form plain(nullptr);
    Form ours(style);
    const QImage before = plain.picture();
    const QImage after = ours.picture();

    // The group box's frame starts on the same row, below its title.
    const QRect box = ours.box->geometry().translated(ours.box->parentWidget()->mapTo(&ours.window, QPoint()));
    const int column = box.right() - 20;
    const int top = firstEdgeDown(before, column, box.top());
    QVERIFY(top > box.top());
    QCOMPARE(firstEdgeDown(after, column, box.top()), top);
    QCOMPARE(after.pixelColor(column, top), QColor(Qt::red));
    // And on the same column.
    const int middle = box.center().y();
    const int left = firstEdgeRight(before, middle, box.left() - 1);
    QVERIFY(left >= box.left());
    QCOMPARE(firstEdgeRight(after, middle, box.left() - 1), left);
    QCOMPARE(after.pixelColor(column, top + 10), QColor(Qt::green));

    // The pane's outline is where the style puts it, in the style's colour.
    const QRect tabs = ours.tabs->geometry();
    const int row = tabs.top() + tabs.height() / 2;
    for (const int x : {tabs.left(), tabs.right()})
        QCOMPARE(after.pixelColor(x, row), before.pixelColor(x, row));
    QCOMPARE(after.pixelColor(tabs.left() + 4, row), QColor(Qt::yellow));
    const int bottom = tabs.bottom() - 1;
    QCOMPARE(after.pixelColor(tabs.center().x(), bottom), before.pixelColor(tabs.center().x(), bottom));
}

QTEST_MAIN(TestFormStyle)
#include "TestFormStyle.moc"
