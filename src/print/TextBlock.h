#pragma once

#include "PreparedReport.h"

#include <QFont>
#include <QPointF>
#include <QRectF>
#include <QStringList>

#include <memory>
#include <vector>

class QPainter;

// A text object laid out into lines, the same on every device: at a fixed
// layout resolution, then scaled to the device. The preparation measures it
// to pick the size a text is printed at, the painter draws it; both go
// through this one layout, so what was measured is what is drawn.
//
// Lines break where the language allows (after a blank, after a hyphen)
// within the object's width less the inner margins (2 units, 10 with indent,
// left and right; 1 unit top and bottom), with 2 units between lines. A word
// wider than the line (an e-mail address, say) is broken only there: after a
// punctuation mark where one fits, inside a run of letters or digits only
// when that run alone is wider than the line. Lines are set one under the
// other until the object is full; a line whose letters would leave the
// object is not set, and the last line set then ends in "…". The block is
// aligned within the inner margins; where its line boxes are taller than
// that, it moves back towards the middle just as far as keeps its ink inside
// the object.
//
// Measuring stops once the object is full, so a text of any length costs
// about as much as the part of it that prints.
class TextBlock
{
public:
    struct Source;
    struct Line;

    // Lays the text out as the preparation fitted it: at its point size, with
    // its margins and line spacing.
    explicit TextBlock(const PreparedText& text);
    ~TextBlock();
    TextBlock(const TextBlock&) = delete;
    TextBlock& operator=(const TextBlock&) = delete;

    // The lines as printed, without the line breaks; a cut text's last line
    // ends in "…".
    const QStringList& lines() const { return m_lines; }
    // True when the whole text is shown.
    bool fits() const { return m_fits; }
    // Where the block's top-left corner stands, in report units.
    QPointF origin() const { return m_origin; }
    // Report units per layout pixel, across and down; across includes the
    // narrowing of a stand-in font.
    QPointF unitsPerLayoutPixel() const;
    // Draws the block with its top-left corner at the painter's origin, in
    // layout pixels.
    void draw(QPainter& painter) const;

    // How a text is set to fit its object.
    struct Fit
    {
        qreal pointSize = 0;
        bool useMargins = false;
        bool tightLines = false;
        bool fits = true;
    };
    // The largest size, from the text's own (or `largest`, if smaller) down by
    // half points to no less than 6 points and 60 % of its own size, at which
    // the whole text fits its object: as the template sets it, else with its
    // lines running into the side margins, else also without the space
    // between lines. When even the smallest does not hold it, the smallest,
    // not fitting: the text prints cut. Needs ReportFonts::install() to have
    // run.
    static Fit fit(const PreparedText& text, qreal largest = 0);
    // Whether the whole text fits at a size in any of those settings.
    static bool fitsAt(const PreparedText& text, qreal pointSize);
    // The smallest size a text of this size may shrink to.
    static qreal smallestSize(qreal ownSize);

private:
    TextBlock(const PreparedText& text, std::shared_ptr<const Source> source, const Fit& how, bool cut);
    void place(const PreparedText& text);

    std::shared_ptr<const Source> m_source;
    std::vector<Line> m_set;
    QStringList m_lines;
    qreal m_pointSize = 0;
    qreal m_widthScale = 1;
    qreal m_lineWidth = 0; // the width lines break at, layout pixels
    qreal m_height = 0;    // of the line boxes, layout pixels
    QRectF m_ink;          // the glyphs' extent, layout pixels from the block's corner
    QPointF m_origin;
    bool m_fits = true;
    bool m_justify = false;
    bool m_useMargins = false;
    Qt::Alignment m_alignment;
    QFont m_ownFont;
    QFont m_otherFont;
};
