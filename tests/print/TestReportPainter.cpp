/*
 * Checks how ReportPainter puts prepared report pages on a device: which face each template font
 * resolves to and how wide it runs, where text wraps, how it aligns, and where fills, rules and
 * crosses land. It also checks that ink stays inside its object, the page sizes, and where
 * blankless words break. initTestCase prepares one filled Hungarian return into m_filled, which
 * most tests only read; inkStaysInsideItsObject prepares its own after applying a row's Setup. The
 * anonymous-namespace helpers render pages to images and measure ink back in report units (96 per
 * inch), or print a single object to PDF and read back its text layer.
 */
#include "PdfReader.h"
#include "StartedReturn.h"
#include "TestLocales.h"
#include "print/ReportEngine.h"
#include "print/ReportFonts.h"
#include "print/ReportPainter.h"
#include "print/TextBlock.h"

#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTest>

using Setup = std::function<void(FormModel&)>;
// Registering the callable type lets a Setup be a QTest data column; a default-constructed Setup
// means the row leaves the filled return unchanged.
Q_DECLARE_METATYPE(Setup)

namespace {

// Report coordinates are 96 per inch, so at 192 dpi a report unit of 10 becomes 20 device pixels.
constexpr int dpi = 192; // two device pixels per report unit

// A rendered page and where its printable area starts.
struct Rendered
{
    // The whole page as rendered, margins included.
    QImage image;
    // Top-left of the printable area in device pixels; report coordinates are measured from here,
    // not from the sheet's corner.
    QPointF origin;
    // Resolution the image was rendered at, used to convert between report units and pixels both
    // ways.
    int dpi;

    // Scales report units by dpi/96 and adds the origin; e.g. at 192 dpi, (10, 5) maps to origin +
    // (20, 10), rounded to the nearest pixel.
    QPoint pixel(qreal x, qreal y) const
    {
        return QPointF(origin.x() + x * dpi / 96.0, origin.y() + y * dpi / 96.0).toPoint();
    }
    QRgb at(qreal x, qreal y) const { return image.pixel(pixel(x, y)); }

    // Bounding box, in report units, of the dark pixels inside a rectangle.
    QRectF inkWithin(const QRectF& units) const
    {
        // Both corners go through pixel(), so the rectangle is snapped to the same rounding the
        // test points use.
        const QRect area(pixel(units.left(), units.top()), pixel(units.right(), units.bottom()));
        // Sentinels: if no pixel is dark, left stays above right and the function returns an empty
        // rectangle.
        int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
        // The loops stop before the rectangle's bottom row and right column, so the far edge
        // pixels are not scanned.
        for (int y = area.top(); y < area.bottom(); ++y) {
            for (int x = area.left(); x < area.right(); ++x) {
                // Grey below 128 counts as ink here, a looser threshold than isDark's 100, so
                // antialiased glyph edges widen the box.
                if (qGray(image.pixel(x, y)) < 128) {
                    left = std::min(left, x);
                    // Right and bottom are exclusive, so a single dark pixel yields a box one
                    // pixel wide and high.
                    right = std::max(right, x + 1);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y + 1);
                }
            }
        }
        if (left > right)
            return {};
        // Converts pixels back to report units; at 192 dpi each pixel is half a unit, at 600 dpi
        // 0.16 of a unit.
        const qreal scale = 96.0 / this->dpi;
        return QRectF((left - origin.x()) * scale, (top - origin.y()) * scale, (right - left) * scale,
                      (bottom - top) * scale);
    }
};

Rendered render(const PreparedPage& page, int dotsPerInch = dpi)
{
    // The origin comes from the same layout at the same resolution as the image, so pixel() and
    // inkWithin() line up with what renderPage drew.
    return {ReportPainter::renderPage(page, dotsPerInch), page.layout.paintRectPixels(dotsPerInch).topLeft(),
            dotsPerInch};
}

bool isDark(QRgb rgb)
{
    // Stricter than inkWithin's threshold, so single-point checks need near-black pixels and are
    // not met by the sheet grey or light fills.
    return qGray(rgb) < 100;
}

// One text object alone on its page, on a grey sheet, so that anything it
// paints shows, white included.
const QRgb sheetGrey = qRgb(128, 128, 128);

// Unlike render(), paints onto a grey background instead of white, so white text and fills show up
// as changed pixels.
QImage renderAlone(const PreparedPage& page, const PreparedText& text)
{
    // Only the layout is copied; lines, fills and other objects on the real page stay out, so any
    // painted pixel belongs to this text.
    PreparedPage alone;
    alone.layout = page.layout;
    alone.texts = {text};
    // The image covers the full sheet, margins included, so paint escaping into the margin is
    // still counted.
    QImage image(alone.layout.fullRectPixels(dpi).size(), QImage::Format_RGB32);
    // Sets the image's resolution to 192 dpi (192 / 0.0254 ≈ 7559 dots per metre), so fonts given
    // in points resolve to the same pixel sizes the rectangle arithmetic assumes.
    const int dotsPerMetre = qRound(dpi / 0.0254);
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    image.fill(sheetGrey);
    QPainter painter(&image);
    // Moves the painter's origin to the printable area's corner, the same origin render() and the
    // caller use.
    painter.translate(alone.layout.paintRectPixels(dpi).topLeft());
    ReportPainter::paintPage(painter, alone);
    return image;
}

// The painted pixels outside and inside a rectangle of device pixels.
struct Painted
{
    // Non-grey pixels outside the rectangle, antialiasing included; any nonzero count is a
    // failure.
    int outside = 0;
    // Pixels inside the rectangle whose grey level equals the ink's exactly, proving that
    // something solid was drawn.
    int inside = 0;
    // First outside pixel in scan order, reported so a failure can be located.
    QPoint firstOutside;
};

Painted paintedPixels(const QImage& image, const QRect& rect, QRgb ink)
{
    Painted painted;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Alpha is dropped before comparing, so only pixels still at the exact sheet grey
            // count as unpainted.
            if (qRgb(qRed(line[x]), qGreen(line[x]), qBlue(line[x])) == sheetGrey)
                continue;
            if (!rect.contains(x, y)) {
                // The post-increment compares the old count, so only the first escaping pixel's
                // position is kept.
                if (painted.outside++ == 0)
                    painted.firstOutside = QPoint(x, y);
            } else if (qGray(line[x]) == qGray(ink)) {
                ++painted.inside;
            }
        }
    }
    return painted;
}

// The text a single object leaves in a PDF's text layer, without blanks.
QString pdfText(const PreparedPage& page, const PreparedText& text, const QString& file)
{
    // A one-page report holding just this text, so the extracted text layer contains nothing else.
    PreparedReport alone;
    alone.pages.append(PreparedPage());
    alone.pages.first().layout = page.layout;
    alone.pages.first().texts = {text};
    QPdfWriter writer(file);
    // Prints at 1200 dpi, the same resolution wrapping() measures line widths at.
    writer.setResolution(1200);
    // When printing fails the caller gets an empty string instead of text.
    if (!ReportPainter::printReport(alone, writer))
        return QString();
    // Reads back page 1, the only page written.
    return PdfReader::pageText(file, 1);
}

// The text's letters, for comparing what was printed with what was extracted:
// a line may break at any blank or after a hyphen, and the reader joins a
// word broken after its hyphen without it.
QString lettersOf(const QString& text)
{
    QString letters;
    for (QChar ch : text) {
        // Drops blanks and hyphens; e.g. "Adó- és Vám" becomes "AdóésVám", so breaks that the
        // reader rejoins without a hyphen compare equal.
        if (!ch.isSpace() && ch != u'-')
            letters += ch;
    }
    return letters;
}

} // namespace

// Painting prepared pages: fonts, word wrap, alignment, fills and lines as
// they come out on a device.
class TestReportPainter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Installs fonts and prepares the shared report; every other slot depends on m_filled being
    // set here.
    void initTestCase();
    void fontsOfTheTemplate_data();
    void fontsOfTheTemplate();
    void tahomaKeepsItsWidths_data();
    void tahomaKeepsItsWidths();
    void wrapping_data();
    void wrapping();
    void screenAndPaperShowTheSameText();
    void alignment_data();
    void alignment();
    void fillsLinesAndCrosses();
    void inkStaysInsideItsObject_data();
    void inkStaysInsideItsObject();
    void sheetSizes();
    void wordsWithoutBlanks_data();
    void wordsWithoutBlanks();

private:
    // The filled Hungarian return prepared once in initTestCase and only read by the tests that
    // use it.
    PreparedReport m_filled;
};

void TestReportPainter::initTestCase()
{
    // Fonts are installed before the return is prepared, so preparation and every later lookup see
    // the same faces.
    ReportFonts::install();
    StartedReturn r(TestLocales::hungarian());
    r.fill();
    m_filled = r.prepare();
    QVERIFY(m_filled.succeeded());
    // Tests below address pages by index and by name; eleven pages is the expected count for the
    // filled return.
    QCOMPARE(m_filled.pages.size(), 11);
}

void TestReportPainter::fontsOfTheTemplate_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<qreal>("widthScale");

    // Regular Tahoma is expected as itself only when tahoma.ttf sits in the Wine font directory;
    // otherwise Liberation Sans stands in, narrowed to 0.99.
    const bool wine = QFile::exists(QDir(ReportFonts::wineFontDirectory()).filePath(QStringLiteral("tahoma.ttf")));
    QTest::newRow("Tahoma") << "Tahoma" << false << (wine ? "Tahoma" : "Liberation Sans") << (wine ? 1.0 : 0.99);
    QTest::newRow("Tahoma bold") << "Tahoma" << true << "DejaVu Sans Condensed" << 0.98;
    QTest::newRow("Arial") << "Arial" << false << "Liberation Sans" << 1.0;
    QTest::newRow("Arial bold") << "Arial" << true << "Liberation Sans" << 1.0;
    QTest::newRow("Times New Roman") << "Times New Roman" << false << "Liberation Serif" << 1.0;
    QTest::newRow("Courier New") << "Courier New" << false << "Liberation Mono" << 1.0;
    QTest::newRow("Verdana bold") << "Verdana" << true << "DejaVu Sans" << 1.0;
    // A width scale below 1 narrows the substitute face's advances; 0.85 is the scale expected for
    // this family and weight.
    QTest::newRow("Franklin Gothic Medium bold") << "Franklin Gothic Medium" << true << "DejaVu Sans Condensed" << 0.85;
}

void TestReportPainter::fontsOfTheTemplate()
{
    QFETCH(QString, family);
    QFETCH(bool, bold);
    QFETCH(QString, shown);
    QFETCH(qreal, widthScale);

    // The point size must survive substitution unchanged, while widthScale handles any difference
    // in width.
    const QFont font = ReportFonts::font(family, 8, bold);
    const QFontInfo info(font);
    QCOMPARE(info.family(), shown);
    QCOMPARE(info.bold(), bold);
    QCOMPARE(ReportFonts::widthScale(family, bold), widthScale);
    QCOMPARE(font.pointSizeF(), 8.0);
    // The Hungarian double acute letters are in the face itself.
    const QFontMetricsF metrics(font);
    QVERIFY(metrics.inFont(QChar(0x0151)) && metrics.inFont(QChar(0x0171)));
    // Widgets asking for the family by name get the same face.
    if (!bold)
        QCOMPARE(QFontInfo(QFont(family)).family(), shown);
}

void TestReportPainter::tahomaKeepsItsWidths_data()
{
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QList<int>>("widths");

    // Tahoma's advance widths in thousandths of an em, as published for PDF
    // writers: the space, then a to z.
    QTest::newRow("regular") << false
                             << QList<int>{313, 525, 553, 461, 553, 526, 318, 553, 558, 229, 282, 498, 229, 840,
                                           558, 543, 553, 553, 360, 446, 334, 558, 498, 742, 495, 498, 444};
    // Each list has 27 entries: index 0 is the space, indexes 1 to 26 are a to z.
    QTest::newRow("bold") << true << QList<int>{293, 599, 632, 527, 629, 594, 382, 629, 640, 302, 363, 603, 302, 954,
                                                640, 617, 629, 629, 434, 515, 416, 640, 579, 890, 604, 576, 526};
}

// Texts break where the design broke them only when the face drawn for
// Tahoma advances as far as Tahoma over a line of the form's words.
void TestReportPainter::tahomaKeepsItsWidths()
{
    QFETCH(bool, bold);
    QFETCH(QList<int>, widths);

    // The sample may contain only lowercase ASCII letters and blanks, because the lookup below has
    // entries for nothing else.
    const QString sample = QStringLiteral("jelolje x szel ha az adohatosaghoz bejelentett a bevallas alairasara "
                                          "jogosult allando meghatalmazott kiegeszito lap vallalkozok netto "
                                          "arbevetelenek kiszamitasa");
    qreal published = 0;
    for (QChar ch : sample)
        published += widths.at(ch == u' ' ? 0 : ch.unicode() - u'a' + 1);

    QImage device(1, 1, QImage::Format_Mono);
    // At 7200 dpi a 10-point em is large enough in pixels that rounding to whole pixels barely
    // moves the advances.
    device.setDotsPerMeterX(qRound(7200 / 0.0254));
    device.setDotsPerMeterY(qRound(7200 / 0.0254));
    QFont font = ReportFonts::font(QStringLiteral("Tahoma"), 10, bold);
    // Without hinting, glyph advances are not snapped to the pixel grid, so they follow the font's
    // own metrics.
    font.setHintingPreference(QFont::PreferNoHinting);
    const QFontMetricsF metrics(font, &device);
    // 10 points at 7200 dpi is 10 × 7200 / 72 = 1000 pixels, so one em equals the 1000 units the
    // published widths are given in.
    const qreal em = 10 * 7200 / 72.0;
    const qreal drawn = metrics.horizontalAdvance(sample) * ReportFonts::widthScale(QStringLiteral("Tahoma"), bold);
    // With em = 1000 the ratio reduces to drawn width over the summed published widths; it must
    // lie within 2% of 1.
    const qreal ratio = drawn / (published * em / 1000);
    QVERIFY2(qAbs(ratio - 1) < 0.02, qPrintable(QString::number(ratio)));
}

void TestReportPainter::wrapping_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("object");
    QTest::addColumn<int>("minLines");
    QTest::addColumn<int>("maxLines");

    QTest::newRow("long statement wraps within Memo63") << "Page10"
                                                        << "Memo63" << 2 << 3;
    QTest::newRow("a type of return and its empty line") << "Page1"
                                                         << "Memo202" << 2 << 2;
    QTest::newRow("title lines wrap in a narrow box") << "Page1"
                                                      << "Memo1" << 5 << 8;
    QTest::newRow("short amount stays on one line") << "Page2"
                                                    << "Memo106" << 1 << 1;
    QTest::newRow("justified declaration") << "Page2b"
                                           << "Memo151" << 1 << 2;
    QTest::newRow("line 13 of Page2 fills its row") << "Page2"
                                                    << "Memo104" << 4 << 6;
}

void TestReportPainter::wrapping()
{
    QFETCH(QString, page);
    QFETCH(QString, object);
    QFETCH(int, minLines);
    QFETCH(int, maxLines);

    const PreparedText* text = m_filled.page(page)->text(object);
    QVERIFY(text);
    // Uses the painter's own line breaking, the same break the page gets.
    const QStringList lines = ReportPainter::wrappedLines(*text);
    QVERIFY2(lines.size() >= minLines && lines.size() <= maxLines, qPrintable(lines.join(u'|')));

    // Nothing is lost or added, and breaks inside a paragraph fall between words.
    const QString full = text->text();
    // Offset into the full text; each line must be the next slice of it, e.g. "ab cd\nef" split as
    // "ab ", "cd", "ef" moves at to 3, then to 6 after skipping the newline, then to 8.
    qsizetype at = 0;
    for (const QString& line : lines) {
        QCOMPARE(full.mid(at, line.size()), line);
        at += line.size();
        // A line ending at a hard newline consumes it; any other break must come after a blank or
        // a hyphen.
        if (at < full.size() && full.at(at) == u'\n')
            ++at;
        else if (at < full.size()) {
            QVERIFY2(line.endsWith(u' ') || line.endsWith(u'-'), qPrintable(line));
            // A hyphen breaks only between two words, never before a
            // Hungarian suffix: line 13 has "§-a".
            if (line.endsWith(u'-'))
                QVERIFY2(line.size() >= 2 && line.at(line.size() - 2).isLetter() && full.at(at).isLetter(),
                         qPrintable(line));
        }
    }
    // Reaching exactly the end shows that no trailing text was dropped or added.
    QCOMPARE(at, full.size());

    // Each line fits the width inside the inner margins.
    QImage device(1, 1, QImage::Format_Mono);
    // Measures at 1200 dpi, the resolution pdfText prints at.
    device.setDotsPerMeterX(qRound(1200 / 0.0254));
    device.setDotsPerMeterY(qRound(1200 / 0.0254));
    const QFontMetricsF metrics(ReportFonts::font(text->fontFamily, text->pointSize, text->bold), &device);
    // Inner width in device pixels: the object width less both side margins, times 12.5; e.g. 100
    // units with margins of 2 gives 96 × 12.5 = 1200 pixels.
    const qreal inner = (text->rect.width() - 2 * text->sideMargin) * 1200 / 96.0;
    for (const QString& line : lines)
        QVERIFY2(metrics.horizontalAdvance(line.trimmed()) * ReportFonts::widthScale(text->fontFamily, text->bold)
                     <= inner * 1.01,
                 qPrintable(line));
}

void TestReportPainter::screenAndPaperShowTheSameText()
{
    // A label that just fits its object: on a screen's coarse pixels as on
    // paper's fine ones it takes one line, at the same place.
    const PreparedPage& page1 = m_filled.pages.at(0);
    const PreparedText* label = page1.text(u"Memo25");
    QCOMPARE(ReportPainter::wrappedLines(*label), QStringList({"Bevallási időszak:"}));
    // Renders the same page at 96 and 600 dpi and compares the label's ink boxes in report units;
    // they must agree within 1.5 units on every side.
    const QRectF screen = render(page1, 96).inkWithin(label->rect);
    const QRectF paper = render(page1, 600).inkWithin(label->rect);
    QVERIFY(!screen.isEmpty());
    QVERIFY2(qAbs(screen.left() - paper.left()) < 1.5 && qAbs(screen.right() - paper.right()) < 1.5
                 && qAbs(screen.bottom() - paper.bottom()) < 1.5 && qAbs(screen.top() - paper.top()) < 1.5,
             qPrintable(QStringLiteral("%1,%2 %3x%4 / %5,%6 %7x%8")
                            .arg(screen.x())
                            .arg(screen.y())
                            .arg(screen.width())
                            .arg(screen.height())
                            .arg(paper.x())
                            .arg(paper.y())
                            .arg(paper.width())
                            .arg(paper.height())));
}

void TestReportPainter::alignment_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("object");
    QTest::addColumn<QString>("align");

    QTest::newRow("left, bottom: taxpayer name") << "Page1"
                                                 << "Memo5"
                                                 << "LB";
    QTest::newRow("centre, middle: column head") << "Page2"
                                                 << "Memo107"
                                                 << "CM";
    QTest::newRow("left, top: type of return") << "Page1"
                                               << "Memo202"
                                               << "LT";
    QTest::newRow("right, middle: an amount") << "Page2"
                                              << "Memo106"
                                              << "RM";
    QTest::newRow("right, bottom: a tall amount cell") << "Page2"
                                                       << "Memo111"
                                                       << "RB";
    QTest::newRow("centre, top: the sheet letter") << "Page3"
                                                   << "Memo172"
                                                   << "CT";
    QTest::newRow("right, bottom: debt account") << "Page10"
                                                 << "Memo446"
                                                 << "RB";
}

void TestReportPainter::alignment()
{
    QFETCH(QString, page);
    QFETCH(QString, object);
    QFETCH(QString, align);

    const PreparedPage* p = m_filled.page(page);
    const PreparedText* text = p->text(object);
    QVERIFY(text);
    const Rendered rendered = render(*p);
    // The search area sits half a unit in from each edge, so ink lying exactly on the object's
    // boundary is left out.
    const QRectF ink = rendered.inkWithin(text->rect.adjusted(0.5, 0.5, -0.5, -0.5));
    QVERIFY2(!ink.isEmpty(), "nothing drawn");
    // Text is expected inside the side margins horizontally and one unit in from top and bottom.
    const QRectF inner = text->rect.adjusted(text->sideMargin, 1, -text->sideMargin, -1);
    // Glyph side bearings, and the room above capitals and below the
    // baseline that the line keeps: a quarter of the type size.
    const qreal em = text->pointSize * 96 / 72;
    const qreal slack = 0.25 * em + 1;
    const QString where = QStringLiteral("ink %1,%2 %3x%4 in %5,%6 %7x%8")
                              .arg(ink.x())
                              .arg(ink.y())
                              .arg(ink.width())
                              .arg(ink.height())
                              .arg(inner.x())
                              .arg(inner.y())
                              .arg(inner.width())
                              .arg(inner.height());

    // The first letter of the code picks the horizontal check (L, R, C), the second the vertical
    // one (T, B, M).
    switch (align.at(0).unicode()) {
    case u'L':
        QVERIFY2(qAbs(ink.left() - inner.left()) < slack, qPrintable(where));
        break;
    case u'R':
        QVERIFY2(qAbs(ink.right() - inner.right()) < slack, qPrintable(where));
        break;
    case u'C':
        QVERIFY2(qAbs(ink.center().x() - inner.center().x()) < slack, qPrintable(where));
        break;
    }
    switch (align.at(1).unicode()) {
    case u'T':
        // Top alignment: the ink may start at most one unit above the inner edge and less than the
        // slack below it.
        QVERIFY2(ink.top() >= inner.top() - 1 && ink.top() - inner.top() < slack, qPrintable(where));
        break;
    case u'B':
        // Bottom alignment mirrors the top check: at most one unit below the inner edge, less than
        // the slack above it.
        QVERIFY2(ink.bottom() <= inner.bottom() + 1 && inner.bottom() - ink.bottom() < slack, qPrintable(where));
        break;
    case u'M':
        QVERIFY2(qAbs(ink.center().y() - inner.center().y()) < slack, qPrintable(where));
        break;
    }
}

void TestReportPainter::fillsLinesAndCrosses()
{
    const Rendered page1 = render(m_filled.pages.at(0));
    // Row "b." is crossed, row "a." is not; supplementary sheet "A" is.
    QVERIFY(isDark(page1.at(559.37 + 5.67, 748.35 + 5.67)));
    QVERIFY(!isDark(page1.at(559.37 + 5.67, 729.45 + 5.67)));
    QVERIFY(isDark(page1.at(147.4 + 15.12, 385.51 + 13.23)));
    // The box around "a." has its border.
    QVERIFY(isDark(page1.at(559.37, 729.45 + 5.67)));
    // The white-on-black bar is black beyond its caption, and its caption white.
    QVERIFY(isDark(page1.at(7.56 + 125, 207.87 + 9)));
    // The bar must read as dark across most of its 128.5-unit width for the ink box to exceed 120
    // units.
    QVERIFY(page1.inkWithin(QRectF(7.56, 207.87, 128.5, 18.9)).width() > 120);
    // A full-width rule reaches the right edge of the printable area.
    QVERIFY(isDark(page1.at(634, 132.28)));
    QVERIFY(!isDark(page1.at(640, 132.28)));
    // The emblem in the top-left corner.
    QVERIFY(page1.inkWithin(QRectF(0, 0, 60, 62)).width() > 30);

    // The grey title box of sheet "A" lies under its texts.
    const Rendered page3 = render(*m_filled.page(u"Page3"));
    // The title box's fill must come out as exactly grey 240, with no text or line covering this
    // point.
    QCOMPARE(QColor(page3.at(20, 110)), QColor(240, 240, 240));
    QVERIFY(isDark(page3.at(11.34, 130)));
    // Shrinks the box by 2 units per side so its border is excluded and only the texts inside
    // count.
    QVERIFY(!page3.inkWithin(QRectF(11.34 + 2, 102.05 + 2, 616.06 - 4, 68.03 - 4)).isEmpty());
}

void TestReportPainter::inkStaysInsideItsObject_data()
{
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QStringList>("objects");
    QTest::addColumn<bool>("fits");

    auto text = [](const char* field, const QString& value) {
        // The field name is converted once and the value captured by copy, so each row's Setup
        // sets its own text when it runs.
        return Setup([field = QString::fromLatin1(field), value](FormModel& m) { m.setText(field, value); });
    };
    // Realistic values at their longest; the lengths are those the texts
    // of the return were seen to overflow at.
    const QString name105 = QStringLiteral("Kovács és Társa Ezüstpataki Termelő, Feldolgozó, Értékesítő és "
                                           "Szolgáltató Korlátolt Felelősségű Társaság");
    const QString name3Lines = QStringLiteral("Ezüstpataki Regionális Mezőgazdasági Termelő, Feldolgozó, "
                                              "Értékesítő, Kereskedelmi, Fuvarozó, Építőipari, Ingatlankezelő "
                                              "és Szolgáltató Korlátolt Felelősségű Társaság");
    const QString address103 = QStringLiteral("9700 Ezüstpatak, Szent Márton-hegyi Dózsa György utca 128/B. "
                                              "III. emelet 12. ajtó (bejárat az udvarról)");
    const QString institution95 = QStringLiteral("Nemzeti Adó- és Vámhivatal Nyugat-dunántúli Regionális Adó "
                                                 "Főigazgatósága – Győri Kirendeltsége");

    QTest::newRow("Memo1: the title as the template has it") << Setup() << "Page1" << QStringList{"Memo1"} << true;
    QTest::newRow("Memo394: a column head of sheet G") << Setup() << "Page10" << QStringList{"Memo394"} << true;
    QTest::newRow("Memo487: white on black") << Setup() << "Page11" << QStringList{"Memo487"} << true;
    QTest::newRow("sheet D and E headings") << Setup() << "Page7" << QStringList{"Memo288"} << true;
    QTest::newRow("a 105-character name") << text("Edit1", name105) << "Page1" << QStringList{"Memo5"} << true;
    QTest::newRow("a 103-character address") << text("Edit2", address103) << "Page1" << QStringList{"Memo49"} << true;
    QTest::newRow("a 44-character mother's name")
        << text("Edit3", QStringLiteral("Szentgyörgyváry-Kovácsné Bárczay Ágnes Mária")) << "Page1"
        << QStringList{"Memo24"} << true;
    QTest::newRow("a 40-character telephone number")
        << text("Edit6", QStringLiteral("+36 94 512 345 (munkaidőben) +36 30 1234")) << "Page1" << QStringList{"Memo61"}
        << true;
    QTest::newRow("an e-mail address with hyphens")
        << text("Edit8", QStringLiteral("penzugy.adougyintezes-kovacs@ezustpataki-mezogazdasagi.hu")) << "Page1"
        << QStringList{"Memo442"} << true;
    auto institutions = [institution95](FormModel& m) {
        // The grid is looked up by name on the model when the Setup runs, then two of its cells
        // are filled.
        const int grid = m.field(u"AdvStringGrid1");
        m.setCell(grid, 1, 2, institution95);
        m.setCell(grid, 1, 3, QStringLiteral("Magyar Államkincstár Vas Megyei Igazgatósága"));
    };
    // fits is false here, so this object must come out cut.
    QTest::newRow("a 95-character institution between two rows is cut")
        << Setup(institutions) << "Page10" << QStringList{"Memo411"} << false;
    QTest::newRow("and the rows around it keep to their own")
        << Setup(institutions) << "Page10" << QStringList{"Memo410", "Memo412"} << true;
    QTest::newRow("h5 at a thousand million")
        << Setup([](FormModel& m) { m.setValueQuietly(u"PBNumEdit83", 1000000000); }) << "Page11"
        << QStringList{"Memo472", "Memo469"} << true;
    QTest::newRow("a three-line name on sheet A")
        << text("Edit1", name3Lines) << "Page3" << QStringList{"Memo429"} << true;
    QTest::newRow("a three-line name on sheet H")
        << text("Edit1", name3Lines) << "Page11" << QStringList{"Memo218"} << true;
    // Six copies of the 105-character name, each followed by a blank (636 characters), must still
    // be cut.
    QTest::newRow("a name too long for any size is cut")
        << text("Edit1", (name105 + u' ').repeated(6)) << "Page1" << QStringList{"Memo5"} << false;
}

void TestReportPainter::inkStaysInsideItsObject()
{
    QFETCH(Setup, setup);
    QFETCH(QString, page);
    QFETCH(QStringList, objects);
    QFETCH(bool, fits);

    StartedReturn r(TestLocales::hungarian());
    r.fill();
    // Rows with an empty Setup test the return as filled by default.
    if (setup)
        setup(r.model);
    const PreparedReport prepared = r.prepare();
    QVERIFY2(prepared.succeeded(), qPrintable(prepared.errors.join(u'\n')));
    const PreparedPage* p = prepared.page(page);
    QVERIFY(p);
    // Holds the PDFs written for the text-layer check; the directory is removed when the test
    // returns.
    QTemporaryDir dir;
    for (const QString& object : objects) {
        const PreparedText* text = p->text(object);
        QVERIFY(text);
        // The painter's cut flag must agree with the row's expectation: set exactly when the text
        // does not fit.
        QCOMPARE(text->cut, !fits);

        // Ink, and a white text's black fill, stay inside the object's
        // rectangle; the pixel at its edge may be partly covered.
        const QImage image = renderAlone(*p, *text);
        const QPointF origin = p->layout.paintRectPixels(dpi).topLeft();
        // The object's rectangle in device pixels: the printable origin plus its report rectangle
        // times two at 192 dpi.
        const QRectF rect(origin + text->rect.topLeft() * dpi / 96, text->rect.size() * dpi / 96);
        // toAlignedRect grows the rectangle to whole pixels, so a partly covered edge pixel still
        // counts as inside.
        const QRect within = rect.toAlignedRect();
        // A white-on-black object's ink is white, so white pixels inside prove its text was drawn.
        const Painted painted = paintedPixels(image, within, text->whiteOnBlack ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
        QVERIFY2(painted.outside == 0,
                 qPrintable(QStringLiteral("%1: %2 pixels outside, the first at %3,%4 (object %5,%6 %7x%8)")
                                .arg(object)
                                .arg(painted.outside)
                                .arg(painted.firstOutside.x())
                                .arg(painted.firstOutside.y())
                                .arg(within.x())
                                .arg(within.y())
                                .arg(within.width())
                                .arg(within.height())));
        QVERIFY2(painted.inside > 0, qPrintable(object + QStringLiteral(": no text drawn")));

        // Every word of a text that fits is in the PDF's text layer; a cut
        // one shows that it is cut.
        if (PdfReader::toolsPresent()) {
            const QString extracted = pdfText(*p, *text, dir.filePath(object + QStringLiteral(".pdf")));
            // Comparing letters only tolerates line breaks and removed hyphens; every letter of
            // the object's text must appear in order.
            if (fits)
                QVERIFY2(lettersOf(extracted).contains(lettersOf(text->text())), qPrintable(extracted));
            else
                QVERIFY2(extracted.trimmed().endsWith(QStringLiteral("…")), qPrintable(extracted));
        }
    }
}

void TestReportPainter::sheetSizes()
{
    // A4 at 192 dpi: 1587 x 2245 pixels; the "G" sheet lies on its side.
    QCOMPARE(ReportPainter::renderPage(m_filled.pages.at(0), dpi).size(), QSize(1587, 2245));
    // The same sheet with width and height swapped, as a landscape page.
    QCOMPARE(ReportPainter::renderPage(*m_filled.page(u"Page10"), dpi).size(), QSize(2245, 1587));
}

void TestReportPainter::wordsWithoutBlanks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qreal>("width");
    QTest::addColumn<bool>("insideARun"); // a run of letters or digits wider than a line must be split

    QTest::newRow("an e-mail address") << "penzugy.adougyintezes-kovacs.es.tarsa@ezustpataki-mezogazdasagi.hu" << 120.0
                                       << false;
    QTest::newRow("a telephone number written without blanks")
        << "+36-94-512-345/1234,+36-30-123-4567" << 60.0 << false;
    QTest::newRow("one run longer than the line") << "Szentgyörgyvárykovácsnébárczayágnes" << 60.0 << true;
}

// A word without blanks wider than its line fills the line and breaks after
// a punctuation mark, never inside a short run of letters or digits.
void TestReportPainter::wordsWithoutBlanks()
{
    QFETCH(QString, text);
    QFETCH(qreal, width);
    QFETCH(bool, insideARun);

    PreparedText object;
    object.name = QStringLiteral("Memo1");
    // A height of 200 units leaves enough vertical room that only the width decides where lines
    // break.
    object.rect = QRectF(0, 0, width, 200);
    object.runs = {{text, false}};
    object.fontFamily = QStringLiteral("Tahoma");
    object.pointSize = 8;
    object.alignment = Qt::AlignLeft | Qt::AlignTop;
    // Builds the line breaker directly from the object, without preparing a report.
    const TextBlock block(object);
    const QStringList lines = block.lines();
    QVERIFY2(lines.size() >= 2, qPrintable(lines.join(u'|')));
    // Joining the lines must give back the text exactly, so breaking neither drops characters nor
    // inserts a hyphen.
    QCOMPARE(lines.join(QString()), text);
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        const QChar last = lines.at(i).back();
        // Unless the row expects a split inside a run, each line but the last must end in
        // punctuation, not a letter or digit.
        QVERIFY2(insideARun || !last.isLetterOrNumber(), qPrintable(lines.join(u'|')));
        // The line is full: the next line's first letter would not fit on it.
        PreparedText longer = object;
        // Appends the next line's first character and lays the line out again; if it still fit on
        // one line, the break came too early.
        longer.runs = {{lines.at(i) + lines.at(i + 1).front(), false}};
        // Checked only for a run split inside letters; the other rows break only at punctuation
        // and may leave room.
        QVERIFY2(TextBlock(longer).lines().size() > 1 || !insideARun, qPrintable(lines.join(u'|')));
    }
}

// Creates the application object and runs every private slot in declaration order, initTestCase
// first.
QTEST_MAIN(TestReportPainter)
#include "TestReportPainter.moc"
