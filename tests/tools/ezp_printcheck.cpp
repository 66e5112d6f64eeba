// The Linux build's printout of a saved return, and a printout from another
// system held against it word by word, for tools/windows/print-check:
//
//   ezp_printcheck pdf FILE PASSWORD OUT.pdf   FILE's return printed to a PDF
//                                              as the program prints it from
//                                              its command line
//   ezp_printcheck compare LINUX.pdf OTHER.pdf every page of LINUX.pdf in
//                                              OTHER.pdf, each word in place
//
// A printer takes every page upright: a page that LINUX.pdf has on its side
// is looked for turned onto an upright sheet, as printers turn it, unless
// OTHER.pdf has it on its side too. A word is in place when its start and
// its foot are within 1 pt of where they stand in LINUX.pdf. Its foot, not
// its top: a PDF writer that embeds the face anew (Ghostscript, behind
// CUPS-PDF) gives it another ascent, which moves the top of every word that
// poppler reports by a point or more, while the descent, and so the foot,
// stays. Under Hungarian regional settings, as the program's users have
// them; needs a platform with fonts (offscreen will do) and poppler-utils.
#include "PdfReader.h"
#include "TestLocales.h"

#include "core/SavedFormPdf.h"
#include "print/ReportFonts.h"

#include <QGuiApplication>

#include <algorithm>
#include <cstdio>

namespace {

constexpr qreal tolerance = 1.0; // points

int printPdf(const QString& file, const QString& password, const QString& out)
{
    // As the program prints from its command line, barcode text included.
    ReportFonts::install();
    const SavedFormPdf::Result result = SavedFormPdf::write(file, password, out, TestLocales::hungarian());
    if (result.outcome != SavedFormPdf::Outcome::Written) {
        std::fprintf(stderr, "%s: not printed (outcome %d)\n%s\n", qPrintable(file), int(result.outcome),
                     qPrintable(result.details.join(u'\n')));
        return 1;
    }
    return 0;
}

// Ghostscript, embedding a face anew, may read a letter beyond Latin-1 back
// by the low byte of its code, moved out of the control characters (ő,
// U+0151, as "Q"; the dash U+2013 as "3"), in one printout and not the
// other. Where the words stand is what is checked: both are read that way.
QString lowBytes(QString text)
{
    for (QChar& c : text) {
        if (c.unicode() <= 0xff)
            continue;
        const char16_t low = c.unicode() & 0xff;
        c = QChar(low < 0x20 ? low + 0x20 : low);
    }
    return text;
}

QString at(const QPointF& point)
{
    return QStringLiteral("%1, %2").arg(point.x(), 0, 'f', 1).arg(point.y(), 0, 'f', 1);
}

int compare(const QString& reference, const QString& other)
{
    const QList<QSizeF> expectedSizes = PdfReader::pageSizes(reference);
    const QList<QSizeF> sizes = PdfReader::pageSizes(other);
    if (expectedSizes.isEmpty() || sizes.isEmpty()) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(expectedSizes.isEmpty() ? reference : other));
        return 2;
    }
    int faults = 0;
    auto fault = [&faults](const QString& text) {
        // The first few say what is wrong; the count says how much.
        if (++faults <= 12)
            std::printf("%s\n", qPrintable(text));
    };
    if (sizes.size() != expectedSizes.size())
        fault(QStringLiteral("%1 pages instead of %2").arg(sizes.size()).arg(expectedSizes.size()));
    for (int page = 1; page <= std::min(sizes.size(), expectedSizes.size()); ++page) {
        const QSizeF expectedSize = expectedSizes.at(page - 1);
        const QSizeF size = sizes.at(page - 1);
        // A PDF writer may turn a page whose lines run up the sheet back
        // onto its side.
        const bool turned = expectedSize.width() > expectedSize.height() && size.width() < size.height();
        const QSizeF upright = turned ? expectedSize.transposed() : expectedSize;
        if (qAbs(size.width() - upright.width()) > tolerance || qAbs(size.height() - upright.height()) > tolerance)
            fault(QStringLiteral("page %1: %2 x %3 pt instead of %4 x %5")
                      .arg(page)
                      .arg(size.width())
                      .arg(size.height())
                      .arg(upright.width())
                      .arg(upright.height()));
        const QList<PdfReader::Word> expected = PdfReader::pageWords(reference, page);
        QList<PdfReader::Word> words = PdfReader::pageWords(other, page);
        // Where a word starts, at its foot; on a page turned onto the sheet
        // the foot is the word's right edge.
        auto anchor = [turned](const QRectF& box) {
            return turned ? QPointF(box.right(), box.top()) : box.bottomLeft();
        };
        QList<QPointF> offsets;
        for (const PdfReader::Word& word : expected) {
            // A point (x, y) of a page on its side stands at (y, height - x)
            // on the upright sheet.
            const QPointF place =
                turned ? QPointF(word.box.bottom(), upright.height() - word.box.right()) : word.box.bottomLeft();
            const QString text = lowBytes(word.text);
            auto same = [&](const PdfReader::Word& w) { return lowBytes(w.text) == text; };
            auto nearest = words.end();
            qreal distance = 0;
            for (auto it = std::find_if(words.begin(), words.end(), same); it != words.end();
                 it = std::find_if(it + 1, words.end(), same)) {
                const QPointF d = anchor(it->box) - place;
                const qreal dist = std::max(qAbs(d.x()), qAbs(d.y()));
                if (nearest == words.end() || dist < distance) {
                    nearest = it;
                    distance = dist;
                }
            }
            if (nearest == words.end()) {
                fault(QStringLiteral("page %1: \"%2\" (at %3) is missing").arg(page).arg(word.text, at(place)));
                continue;
            }
            if (distance > tolerance) {
                offsets.append(anchor(nearest->box) - place);
                fault(QStringLiteral("page %1: \"%2\" at %3 instead of %4")
                          .arg(page)
                          .arg(word.text, at(anchor(nearest->box)), at(place)));
            }
            words.erase(nearest);
        }
        for (const PdfReader::Word& extra : words)
            fault(QStringLiteral("page %1: \"%2\" at %3 is not on the Linux printout")
                      .arg(page)
                      .arg(extra.text, at(anchor(extra.box))));
        if (!offsets.isEmpty()) {
            // A page moved whole shows as one offset shared by its words.
            std::sort(offsets.begin(), offsets.end(), [](const QPointF& a, const QPointF& b) { return a.y() < b.y(); });
            std::printf("page %d: %lld words out of place, the median by %s pt\n", page,
                        static_cast<long long>(offsets.size()), qPrintable(at(offsets.at(offsets.size() / 2))));
        }
    }
    if (faults > 12)
        std::printf("… %d differences in all\n", faults);
    return faults == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 5 && args.at(1) == u"pdf")
        return printPdf(args.at(2), args.at(3), args.at(4));
    if (args.size() == 4 && args.at(1) == u"compare")
        return compare(args.at(2), args.at(3));
    std::fprintf(stderr, "usage: ezp_printcheck pdf FILE PASSWORD OUT.pdf | compare LINUX.pdf OTHER.pdf\n");
    return 2;
}
