#include "ReportPainter.h"

#include "ReportTemplate.h"
#include "TextBlock.h"

#include <QPagedPaintDevice>
#include <QPaintEngine>
#include <QPainter>

namespace {

const QColor greyFill(240, 240, 240);

// Report units to device pixels.
struct Scale
{
    explicit Scale(const QPaintDevice* device)
        : x(device->logicalDpiX() / ReportUnits::perInch)
        , y(device->logicalDpiY() / ReportUnits::perInch)
    {
    }

    QRectF rect(const QRectF& r) const { return QRectF(r.x() * x, r.y() * y, r.width() * x, r.height() * y); }
    QPointF point(const QPointF& p) const { return QPointF(p.x() * x, p.y() * y); }

    qreal x;
    qreal y;
};

void paintText(QPainter& painter, const PreparedText& text, const Scale& scale)
{
    if (text.whiteOnBlack)
        painter.fillRect(scale.rect(text.rect), Qt::black);

    const TextBlock block(text);
    const QPointF perPixel = block.unitsPerLayoutPixel();
    painter.save();
    // The preparation picked a size at which the text fits; what still does
    // not fit is cut at the object's edges rather than drawn over its
    // neighbours or off a black fill.
    painter.setClipRect(scale.rect(text.rect), Qt::IntersectClip);
    painter.translate(scale.point(block.origin()));
    painter.scale(scale.x * perPixel.x(), scale.y * perPixel.y());
    painter.setPen(text.whiteOnBlack ? Qt::white : Qt::black);
    block.draw(painter);
    painter.restore();
}

} // namespace

namespace ReportPainter {

void paintPage(QPainter& painter, const PreparedPage& page)
{
    const Scale scale(painter.device());
    painter.save();

    QPen pen(Qt::black, scale.x, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    painter.setPen(pen);
    for (const PreparedBox& box : page.boxes) {
        painter.setBrush(box.greyFill ? QBrush(greyFill) : QBrush(Qt::NoBrush));
        painter.drawRect(scale.rect(box.rect));
    }
    painter.setBrush(Qt::NoBrush);

    for (const PreparedLine& line : page.lines) {
        const bool diagonal = line.line.dx() != 0 && line.line.dy() != 0;
        painter.setRenderHint(QPainter::Antialiasing, diagonal);
        painter.drawLine(scale.point(line.line.p1()), scale.point(line.line.p2()));
    }
    painter.setRenderHint(QPainter::Antialiasing, false);

    for (const PreparedPicture& picture : page.pictures)
        painter.drawImage(scale.rect(picture.rect), picture.image);

    for (const PreparedText& text : page.texts)
        paintText(painter, text, scale);

    painter.restore();
}

bool printReport(const PreparedReport& report, QPagedPaintDevice& device, QString* reason, Layouts layouts)
{
    auto refused = [reason](const char* what) {
        if (reason)
            *reason = QString::fromUtf8(what);
        return false;
    };
    if (report.pages.isEmpty())
        return true;
    if (layouts == Layouts::AsTheDeviceTakes) {
        const QPaintEngine* engine = device.paintEngine();
        layouts = engine && engine->type() == QPaintEngine::Pdf ? Layouts::PerPage : Layouts::OncePerJob;
    }
    const bool perPage = layouts == Layouts::PerPage;
    // One job's sheet: the first page's paper upright, its origin at the
    // sheet's corner, whatever the printer cannot reach at its edges.
    const QPageLayout& first = report.pages.first().layout;
    QPageLayout sheet(first.pageSize(), QPageLayout::Portrait, QMarginsF(), first.units());
    sheet.setMode(QPageLayout::FullPageMode);
    if (!device.setPageLayout(perPage ? first : sheet))
        return refused("a nyomtató nem fogadja a lap beállítását");
    QPainter painter;
    if (!painter.begin(&device))
        return refused("a nyomtató nem fogadja a nyomtatást");
    for (qsizetype i = 0; i < report.pages.size(); ++i) {
        const PreparedPage& page = report.pages.at(i);
        if (i > 0) {
            // The new layout applies from the page that newPage() starts.
            if (perPage && !device.setPageLayout(page.layout))
                return refused("a nyomtató nem fogadja a lap beállítását");
            if (!device.newPage())
                return refused("a nyomtató nem kezdett új lapot");
        }
        if (perPage) {
            paintPage(painter, page);
            continue;
        }
        const int dpi = device.logicalDpiX();
        painter.save();
        if (page.layout.orientation() == QPageLayout::Landscape) {
            // Its top along the sheet's left edge, as printers turn a page.
            painter.translate(0, sheet.fullRectPixels(dpi).height());
            painter.rotate(-90);
        }
        painter.translate(page.layout.paintRectPixels(dpi).topLeft());
        paintPage(painter, page);
        painter.restore();
    }
    if (!painter.end())
        return refused("a nyomtatás nem fejeződött be");
    return true;
}

QImage renderPage(const PreparedPage& page, int dotsPerInch)
{
    QImage image(page.layout.fullRectPixels(dotsPerInch).size(), QImage::Format_RGB32);
    const int dotsPerMetre = qRound(dotsPerInch / 0.0254);
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.translate(page.layout.paintRectPixels(dotsPerInch).topLeft());
    paintPage(painter, page);
    return image;
}

QStringList wrappedLines(const PreparedText& text)
{
    return TextBlock(text).lines();
}

} // namespace ReportPainter
