#include "TextBlock.h"

#include "ReportFonts.h"
#include "ReportTemplate.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPaintEngine>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

constexpr qreal verticalMargin = 1;
constexpr qreal lineSpacing = 2;
// Ink keeps this far off the object's edges, so that it never touches a
// 1 unit rule drawn along one.
constexpr qreal inkClearance = 0.5;
// How far a text may shrink to fit, and in what steps.
constexpr qreal smallestShare = 0.6;
constexpr qreal smallestPoints = 6;
constexpr qreal sizeStep = 0.5;
const QString ellipsis = QStringLiteral("…");

// Texts are laid out at this resolution whatever the device, then scaled to
// it: font engines round pixel sizes to whole pixels, so laying out on each
// device would break lines differently on screen and on paper. At 7200 dpi
// every half point size is a whole number of pixels.
constexpr qreal layoutDpi = 7200;
constexpr qreal layoutPerUnit = layoutDpi / ReportUnits::perInch;

QPaintDevice* layoutDevice()
{
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_Mono);
        const int dotsPerMetre = qRound(layoutDpi / 0.0254);
        image.setDotsPerMeterX(dotsPerMetre);
        image.setDotsPerMeterY(dotsPerMetre);
        return image;
    }();
    return &device;
}

QFont textFont(const QString& family, qreal pointSize, bool bold, qreal spacing)
{
    QFont font = ReportFonts::font(family, pointSize, bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    // No ligatures: "fi" stays two letters for whoever copies from a PDF.
    // No kerning either: a line is as wide as its letters added up, so that
    // it is measured letter by letter, once.
    font.setStyleStrategy(QFont::PreferNoShaping);
    font.setKerning(false);
    if (spacing != 1)
        font.setLetterSpacing(QFont::PercentageSpacing, 100 * spacing);
    return font;
}

// One weight of a text at one size: its font and, letter by letter as they
// are met, their advances and ink.
class Measure
{
public:
    Measure(const QFont& font, qreal spacing)
        : m_font(font)
        , m_metrics(font, layoutDevice())
        , m_spacing(spacing)
    {
    }

    struct Letter
    {
        qreal advance = 0;
        qreal top = 0; // ink above the baseline (negative) and below it
        qreal bottom = 0;
        bool ink = false;
    };

    const Letter& letter(QChar ch)
    {
        auto it = m_letters.constFind(ch.unicode());
        if (it == m_letters.constEnd()) {
            Letter l;
            l.advance = m_metrics.horizontalAdvance(ch) * m_spacing;
            if (!ch.isSpace()) {
                const QRectF box = m_metrics.boundingRect(ch);
                l.ink = !box.isEmpty();
                l.top = box.top();
                l.bottom = box.bottom();
            }
            it = m_letters.insert(ch.unicode(), l);
        }
        return *it;
    }

    const QFont& font() const { return m_font; }
    qreal ascent() const { return m_metrics.ascent(); }
    qreal descent() const { return m_metrics.descent(); }

private:
    QFont m_font;
    QFontMetricsF m_metrics;
    qreal m_spacing;
    QHash<char16_t, Letter> m_letters;
};

} // namespace

// The text split into paragraphs with where lines may break; made once per
// text and shared by the layouts at every size tried.
struct TextBlock::Source
{
    struct Paragraph
    {
        QString text;
        std::vector<bool> otherWeight; // per letter, bold in a regular object; empty when none is
        std::vector<qsizetype> breaks; // positions a line may start at, ascending
    };
    std::vector<Paragraph> paragraphs;
    bool anyOtherWeight = false;

    explicit Source(const PreparedText& text)
    {
        qsizetype start = 0;
        const QString all = text.text();
        for (const QString& paragraphText : all.split(u'\n')) {
            Paragraph p;
            p.text = paragraphText;
            // Where the object is not bold itself, its <b> runs are.
            qsizetype position = 0;
            for (const TextRun& run : text.runs) {
                const qsizetype from = std::max(position, start);
                const qsizetype to = std::min(position + run.text.size(), start + paragraphText.size());
                if (run.bold && !text.bold && to > from) {
                    p.otherWeight.resize(paragraphText.size(), false);
                    std::fill(p.otherWeight.begin() + (from - start), p.otherWeight.begin() + (to - start), true);
                    anyOtherWeight = true;
                }
                position += run.text.size();
            }
            // A line may start after blanks, and after a hyphen that joins
            // two words ("Nyugat-dunántúli"), not before a digit ("-2-07").
            // Not Unicode's line breaking (QTextBoundaryFinder): it breaks
            // after the hyphen of a Hungarian suffix ("§-a", "2011-ben").
            for (qsizetype at = 1; at < paragraphText.size(); ++at) {
                const QChar before = paragraphText.at(at - 1);
                const QChar here = paragraphText.at(at);
                const bool afterBlank = before.isSpace() && !here.isSpace();
                const bool afterHyphen =
                    before == u'-' && at >= 2 && paragraphText.at(at - 2).isLetter() && here.isLetter();
                if (afterBlank || afterHyphen)
                    p.breaks.push_back(at);
            }
            paragraphs.push_back(std::move(p));
            start += paragraphText.size() + 1;
        }
    }
};

struct TextBlock::Line
{
    int paragraph = 0;
    qsizetype from = 0;
    qsizetype to = 0;
    bool cut = false; // ends in "…"
    bool lastOfParagraph = false;
    qreal baseline = 0; // from the block's top, layout pixels
    qreal top = 0;      // the line box, layout pixels
    qreal inkTop = 0;   // the ink, layout pixels; inkTop > inkBottom when none
    qreal inkBottom = -1;
};

namespace {

// Sets one text at one size into lines.
class Setter
{
public:
    Setter(const PreparedText& text, qreal pointSize, qreal lineWidth)
        : m_lineWidth(lineWidth)
        , m_own(textFont(text.fontFamily, pointSize, text.bold, 1), 1)
        , m_other(textFont(text.fontFamily, pointSize, !text.bold, otherSpacing(text)), otherSpacing(text))
    {
    }

    // The block's width scale belongs to the object's weight; the other
    // weight keeps its own width through its spacing.
    static qreal otherSpacing(const PreparedText& text)
    {
        return ReportFonts::widthScale(text.fontFamily, !text.bold)
               / ReportFonts::widthScale(text.fontFamily, text.bold);
    }

    Measure& measureAt(const TextBlock::Source::Paragraph& p, qsizetype i)
    {
        return !p.otherWeight.empty() && p.otherWeight[size_t(i)] ? m_other : m_own;
    }
    Measure& own() { return m_own; }
    Measure& other() { return m_other; }

    // Where the line that starts at `from` ends: after the last break that
    // fits, else inside its first word, where it must.
    qsizetype lineEnd(const TextBlock::Source::Paragraph& p, qsizetype from)
    {
        auto next = std::upper_bound(p.breaks.begin(), p.breaks.end(), from);
        qreal x = 0;
        qreal inked = 0; // the width without the blanks at the end
        qsizetype fitted = -1;
        bool blank = false; // the line has a blank between its words
        qsizetype i = from;
        for (;;) {
            const qsizetype end = next == p.breaks.end() ? p.text.size() : *next;
            for (; i < end; ++i) {
                const QChar ch = p.text.at(i);
                x += measureAt(p, i).letter(ch).advance;
                if (!ch.isSpace())
                    inked = x;
                else
                    blank = true;
                if (inked > m_lineWidth) {
                    if (fitted > from && blank)
                        return fitted;
                    // One word without blanks, an e-mail address say, wider
                    // than the line: it fills the line.
                    qsizetype wordEnd = i;
                    while (wordEnd < p.text.size() && !p.text.at(wordEnd).isSpace())
                        ++wordEnd;
                    return breakInside(p, from, wordEnd);
                }
            }
            fitted = end;
            if (end >= p.text.size())
                return end;
            ++next;
        }
    }

    // The longest start of a word that fits the line: up to a punctuation
    // mark where one fits, so that no short run of letters or digits is
    // split; up to the last letter that fits only when the first such run is
    // itself wider than the line.
    qsizetype breakInside(const TextBlock::Source::Paragraph& p, qsizetype from, qsizetype end)
    {
        qreal x = 0;
        qsizetype afterMark = -1;
        qsizetype lastFit = from + 1;
        for (qsizetype i = from; i < end; ++i) {
            x += measureAt(p, i).letter(p.text.at(i)).advance;
            if (x > m_lineWidth)
                break;
            lastFit = i + 1;
            if (!p.text.at(i).isLetterOrNumber() && i + 1 < end)
                afterMark = i + 1;
        }
        return afterMark > from ? afterMark : lastFit;
    }

    // The width of part of a paragraph without the blanks at its end.
    qreal width(const TextBlock::Source::Paragraph& p, qsizetype from, qsizetype to)
    {
        qreal x = 0;
        qreal inked = 0;
        for (qsizetype i = from; i < to; ++i) {
            x += measureAt(p, i).letter(p.text.at(i)).advance;
            if (!p.text.at(i).isSpace())
                inked = x;
        }
        return inked;
    }

    // The ink and the ascent and descent of part of a paragraph.
    void measureLine(const TextBlock::Source::Paragraph& p, TextBlock::Line& line, qreal* ascent, qreal* descent)
    {
        const bool mixed = !p.otherWeight.empty();
        *ascent = m_own.ascent();
        *descent = m_own.descent();
        if (mixed) {
            *ascent = std::max(*ascent, m_other.ascent());
            *descent = std::max(*descent, m_other.descent());
        }
        line.inkTop = 0;
        line.inkBottom = -1;
        bool any = false;
        auto add = [&](const Measure::Letter& l) {
            if (!l.ink)
                return;
            line.inkTop = any ? std::min(line.inkTop, l.top) : l.top;
            line.inkBottom = any ? std::max(line.inkBottom, l.bottom) : l.bottom;
            any = true;
        };
        for (qsizetype i = line.from; i < line.to; ++i)
            add(measureAt(p, i).letter(p.text.at(i)));
        if (line.cut)
            add((line.to > line.from ? measureAt(p, line.to - 1) : m_own).letter(ellipsis.at(0)));
    }

private:
    qreal m_lineWidth;
    Measure m_own;
    Measure m_other;
};

QRectF innerRect(const PreparedText& text, bool useMargins)
{
    const qreal side = useMargins ? inkClearance : text.sideMargin;
    return text.rect.adjusted(side, verticalMargin, -side, -verticalMargin);
}

} // namespace

TextBlock::TextBlock(const PreparedText& text)
    : TextBlock(text, std::make_shared<Source>(text), Fit{text.pointSize, text.useMargins, text.tightLines, true}, true)
{
}

TextBlock::TextBlock(const PreparedText& text, std::shared_ptr<const Source> source, const Fit& how, bool cut)
    : m_source(std::move(source))
    , m_pointSize(how.pointSize > 0 ? how.pointSize : text.pointSize)
    , m_widthScale(ReportFonts::widthScale(text.fontFamily, text.bold))
    , m_justify(text.alignment & Qt::AlignJustify)
{
    const QRectF inner = innerRect(text, how.useMargins);
    m_lineWidth = inner.width() * layoutPerUnit / m_widthScale;
    const qreal spacing = how.tightLines ? 0 : lineSpacing * layoutPerUnit;
    // The ink may fill the object less half a unit at either edge.
    const qreal room = (text.rect.height() - 2 * inkClearance) * layoutPerUnit;
    Setter setter(text, m_pointSize, m_lineWidth);
    m_ownFont = setter.own().font();
    m_otherFont = setter.other().font();
    m_useMargins = how.useMargins;
    m_alignment = text.alignment & Qt::AlignHorizontal_Mask;

    qreal y = 0;
    qreal inkTop = 0;
    bool anyInk = false;
    bool full = false;
    // Sets a line below those set; false when its ink would not fit.
    auto setLine = [&](Line line, const Source::Paragraph& p) {
        qreal ascent = 0;
        qreal descent = 0;
        setter.measureLine(p, line, &ascent, &descent);
        const qreal top = m_set.empty() ? 0 : y + spacing;
        line.top = top;
        line.baseline = top + ascent;
        const bool ink = line.inkTop <= line.inkBottom;
        if (ink) {
            const qreal lineInkTop = line.baseline + line.inkTop;
            const qreal lineInkBottom = line.baseline + line.inkBottom;
            const qreal blockTop = anyInk ? std::min(inkTop, lineInkTop) : lineInkTop;
            // One line is always set, so that a text never vanishes whole.
            if (!m_set.empty() && lineInkBottom - blockTop > room)
                return false;
            inkTop = blockTop;
            m_ink |= QRectF(0, lineInkTop, 1, lineInkBottom - lineInkTop);
            anyInk = true;
        }
        y = line.baseline + descent;
        m_set.push_back(line);
        return true;
    };

    for (int n = 0; n < int(m_source->paragraphs.size()) && !full; ++n) {
        const Source::Paragraph& p = m_source->paragraphs[size_t(n)];
        qsizetype from = 0;
        do {
            Line line;
            line.paragraph = n;
            line.from = from;
            line.to = p.text.isEmpty() ? 0 : setter.lineEnd(p, from);
            line.lastOfParagraph = line.to >= p.text.size();
            if (!setLine(line, p)) {
                full = true;
                break;
            }
            from = line.to;
        } while (from < p.text.size());
    }
    m_fits = !full;

    // The last line that holds ends in "…", the letters it loses to it taken
    // from its end.
    if (full && cut && !m_set.empty()) {
        Line last = m_set.back();
        m_set.pop_back();
        const Source::Paragraph& p = m_source->paragraphs[size_t(last.paragraph)];
        const qreal mark = setter.own().letter(ellipsis.at(0)).advance;
        qsizetype to = last.to;
        while (to > last.from && (p.text.at(to - 1).isSpace() || setter.width(p, last.from, to) + mark > m_lineWidth))
            --to;
        last.to = to;
        last.cut = true;
        last.lastOfParagraph = true;
        // The line keeps its place: it is no taller for losing letters.
        qreal ascent = 0;
        qreal descent = 0;
        const qreal top = last.top;
        setter.measureLine(p, last, &ascent, &descent);
        last.top = top;
        last.baseline = top + ascent;
        y = last.baseline + descent;
        m_set.push_back(last);
    }

    for (const Line& line : m_set) {
        const QString& paragraph = m_source->paragraphs[size_t(line.paragraph)].text;
        m_lines.append(paragraph.mid(line.from, line.to - line.from) + (line.cut ? ellipsis : QString()));
    }
    m_height = y;
    place(text);
}

TextBlock::~TextBlock() = default;

void TextBlock::place(const PreparedText& text)
{
    const QRectF inner = innerRect(text, false);
    const qreal height = m_height / layoutPerUnit;
    qreal top = inner.top();
    if (text.alignment & Qt::AlignVCenter)
        top += (inner.height() - height) / 2;
    else if (text.alignment & Qt::AlignBottom)
        top = inner.bottom() - height;

    // Lines that run into the margins are aligned between them.
    m_origin = QPointF(innerRect(text, m_useMargins).left(), top);
    if (m_ink.isNull())
        return; // nothing to see, nothing to overflow

    // Line boxes leave room above and below the letters; a block whose boxes
    // overflow may still keep its ink inside, moved towards the middle.
    const QRectF allowed = text.rect.adjusted(inkClearance, inkClearance, -inkClearance, -inkClearance);
    const qreal inkTop = top + m_ink.top() / layoutPerUnit;
    const qreal inkBottom = top + m_ink.bottom() / layoutPerUnit;
    if (inkBottom - inkTop > allowed.height())
        m_origin.ry() += allowed.top() - inkTop; // cut at the bottom: the first lines stay readable
    else if (inkBottom > allowed.bottom())
        m_origin.ry() -= inkBottom - allowed.bottom();
    else if (inkTop < allowed.top())
        m_origin.ry() += allowed.top() - inkTop;
}

QPointF TextBlock::unitsPerLayoutPixel() const
{
    return QPointF(m_widthScale / layoutPerUnit, 1 / layoutPerUnit);
}

void TextBlock::draw(QPainter& painter) const
{
    if (m_set.empty())
        return;
    // Windows' print engine sets a run of letters by the printer font's own
    // advances, which drift from the laid-out ones by up to 4 pt along a
    // line: there each letter is drawn on its own, where the layout put it.
    const bool placesLettersItself = painter.paintEngine() && painter.paintEngine()->type() == QPaintEngine::Windows;
    for (const Line& line : m_set) {
        const Source::Paragraph& p = m_source->paragraphs[size_t(line.paragraph)];
        QString text = p.text.mid(line.from, line.to - line.from);
        if (line.cut)
            text += ellipsis;
        // The fonts as measured: the object's weight, its other weight for
        // the runs in it.
        QTextLayout layout(text, m_ownFont, layoutDevice());
        QList<QTextLayout::FormatRange> formats;
        if (!p.otherWeight.empty()) {
            for (qsizetype i = line.from; i < line.to;) {
                const bool other = p.otherWeight[size_t(i)];
                qsizetype j = i;
                while (j < line.to && p.otherWeight[size_t(j)] == other)
                    ++j;
                if (other) {
                    QTextLayout::FormatRange range;
                    range.start = int(i - line.from);
                    range.length = int(j - i);
                    range.format.setFont(m_otherFont);
                    formats.append(range);
                }
                i = j;
            }
        }
        layout.setFormats(formats);
        QTextOption option(m_alignment);
        option.setWrapMode(QTextOption::NoWrap);
        option.setUseDesignMetrics(true);
        layout.setTextOption(option);
        if (m_justify && !line.lastOfParagraph)
            layout.setFlags(Qt::TextJustificationForced);
        layout.beginLayout();
        QTextLine textLine = layout.createLine();
        textLine.setLineWidth(m_lineWidth);
        textLine.setPosition(QPointF(0, line.baseline - textLine.ascent()));
        layout.endLayout();
        if (!placesLettersItself) {
            layout.draw(&painter, QPointF(0, 0));
            continue;
        }
        QTextOption letterOption(Qt::AlignLeft);
        letterOption.setWrapMode(QTextOption::NoWrap);
        letterOption.setUseDesignMetrics(true);
        for (qsizetype i = 0; i < text.size();) {
            const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
            if (!text.at(i).isSpace()) {
                const qsizetype source = line.from + i;
                const bool other = source < line.to && !p.otherWeight.empty() && p.otherWeight[size_t(source)];
                QTextLayout letter(text.mid(i, length), other ? m_otherFont : m_ownFont, layoutDevice());
                letter.setTextOption(letterOption);
                letter.beginLayout();
                QTextLine letterLine = letter.createLine();
                letterLine.setLineWidth(m_lineWidth);
                letterLine.setPosition(QPointF(textLine.cursorToX(int(i)), line.baseline - letterLine.ascent()));
                letter.endLayout();
                letter.draw(&painter, QPointF(0, 0));
            }
            i += length;
        }
    }
}

qreal TextBlock::smallestSize(qreal ownSize)
{
    // Half points down from its own size, to the last that is no smaller
    // than either floor.
    const qreal floor = std::max(smallestPoints, ownSize * smallestShare);
    if (ownSize <= floor)
        return ownSize;
    const int steps = int(std::floor((ownSize - floor) / sizeStep + 1e-9));
    return ownSize - steps * sizeStep;
}

namespace {

const TextBlock::Fit settings[] = {{0, false, false, true}, {0, true, false, true}, {0, true, true, true}};

} // namespace

TextBlock::Fit TextBlock::fit(const PreparedText& text, qreal largest)
{
    if (text.pointSize <= 0)
        return {text.pointSize, false, false, true};
    const auto source = std::make_shared<const Source>(text);
    const qreal smallest = smallestSize(text.pointSize);
    qreal top = largest > 0 ? std::min(largest, text.pointSize) : text.pointSize;
    top = std::max(top, smallest);

    auto tryAt = [&](qreal size) -> std::optional<Fit> {
        for (Fit how : settings) {
            how.pointSize = size;
            if (TextBlock(text, source, how, false).fits())
                return how;
        }
        return std::nullopt;
    };
    // The common case first: the text fits at its own size.
    if (const auto atTop = tryAt(top))
        return *atTop;
    // Sizes below, by halving the range: a text that fits at a size fits at
    // every smaller one.
    const int steps = int(std::round((top - smallest) / sizeStep));
    int low = 1; // steps down from the top
    int high = steps;
    std::optional<Fit> best;
    while (low <= high) {
        const int mid = (low + high) / 2;
        if (const auto found = tryAt(top - mid * sizeStep)) {
            best = found;
            high = mid - 1;
        } else {
            low = mid + 1;
        }
    }
    if (best)
        return *best;
    return {smallest, true, true, false};
}

bool TextBlock::fitsAt(const PreparedText& text, qreal pointSize)
{
    const auto source = std::make_shared<const Source>(text);
    for (Fit how : settings) {
        how.pointSize = pointSize;
        if (TextBlock(text, source, how, false).fits())
            return true;
    }
    return false;
}
