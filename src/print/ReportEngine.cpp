#include "ReportEngine.h"

#include "FieldFailure.h"
#include "ReportFonts.h"
#include "ReportTemplate.h"
#include "ReportValues.h"
#include "TextBlock.h"

#include <QHash>

namespace {

const QString boldOn = QStringLiteral("<b>");
const QString boldOff = QStringLiteral("</b>");

// Splits a template text at its <b> and </b> tags.
QList<TextRun> markupRuns(const QString& text)
{
    QList<TextRun> runs;
    bool bold = false;
    qsizetype from = 0;
    while (from <= text.size()) {
        const QString& tag = bold ? boldOff : boldOn;
        qsizetype at = text.indexOf(tag, from);
        if (at < 0)
            at = text.size();
        if (at > from)
            runs.append({text.mid(from, at - from), bold});
        from = at + tag.size();
        bold = !bold;
    }
    return runs;
}

// Lays out pages one after another, collecting the errors of unresolved
// slots and the warnings of texts that do not fit.
class Preparation
{
public:
    Preparation(const ReportEngine::ValueSource& values, PreparedReport* report)
        : m_values(values)
        , m_errors(&report->errors)
        , m_warnings(&report->warnings)
    {
    }

    PreparedPage layOut(const ReportPage& page);

private:
    QString fillSlots(const QString& text, const QString& objectName, QStringList* names);

    const ReportEngine::ValueSource& m_values;
    QStringList* m_errors;
    QList<ReportNotice>* m_warnings;
};

QString Preparation::fillSlots(const QString& text, const QString& objectName, QStringList* names)
{
    QString result;
    qsizetype from = 0;
    for (;;) {
        const qsizetype open = text.indexOf(u'[', from);
        const qsizetype close = open < 0 ? -1 : text.indexOf(u']', open + 1);
        if (close < 0) {
            result += QStringView(text).mid(from);
            return result;
        }
        result += QStringView(text).mid(from, open - from);
        const QString name = text.mid(open + 1, close - open - 1);
        names->append(name);
        if (const std::optional<QString> value = m_values(name))
            result += *value;
        else
            m_errors->append(ReportEngine::unresolvedSlotError(objectName, name));
        from = close + 1;
    }
}

void setFit(PreparedText& text, const TextBlock::Fit& fit)
{
    text.pointSize = fit.pointSize;
    text.useMargins = fit.useMargins;
    text.tightLines = fit.tightLines;
    text.cut = !fit.fits;
}

PreparedPage Preparation::layOut(const ReportPage& page)
{
    PreparedPage prepared;
    // Texts by size group: where each stands and its own size.
    QHash<QString, QList<std::pair<qsizetype, qreal>>> groups;
    prepared.name = page.name;
    prepared.layout = page.layout;
    for (const ReportObject& object : page.objects) {
        if (!object.visible)
            continue;
        const QRectF rect(object.left, object.top, object.width, object.height);
        switch (object.kind) {
        case ReportObjectKind::Text: {
            PreparedText text;
            text.name = object.name;
            text.rect = rect;
            text.runs = markupRuns(object.text);
            if (!object.noSlots) {
                for (TextRun& run : text.runs)
                    run.text = fillSlots(run.text, object.name, &text.slotNames);
            }
            text.fontFamily = object.fontFamily;
            text.pointSize = object.pointSize;
            text.bold = object.bold;
            text.whiteOnBlack = object.whiteOnBlack;
            text.sideMargin = object.sideMargin;
            text.alignment = object.alignment;
            setFit(text, TextBlock::fit(text));
            if (!object.sizeGroup.isEmpty())
                groups[object.sizeGroup].append({prepared.texts.size(), object.pointSize});
            prepared.texts.append(text);
            break;
        }
        case ReportObjectKind::Line:
            prepared.lines.append(
                {object.name, QLineF(object.left, object.top, object.left + object.width, object.top + object.height)});
            break;
        case ReportObjectKind::Box:
            prepared.boxes.append({object.name, rect, object.greyFill});
            break;
        case ReportObjectKind::Picture:
            // A picture is drawn at its own size.
            prepared.pictures.append({object.name, QRectF(rect.topLeft(), QSizeF(object.image.size())), object.image});
            break;
        case ReportObjectKind::Barcode:
            break;
        }
    }
    // A column prints at one size: the smallest its texts were fitted to.
    for (const auto& members : std::as_const(groups)) {
        qreal smallest = 0;
        for (const auto& [at, own] : members) {
            const qreal size = prepared.texts.at(at).pointSize;
            smallest = smallest > 0 ? std::min(smallest, size) : size;
        }
        for (const auto& [at, own] : members) {
            PreparedText& text = prepared.texts[at];
            if (text.pointSize == smallest)
                continue;
            text.pointSize = own;
            setFit(text, TextBlock::fit(text, smallest));
        }
    }
    for (const PreparedText& text : std::as_const(prepared.texts)) {
        if (text.cut)
            m_warnings->append({{}, text.cutWarning()});
    }
    return prepared;
}

} // namespace

namespace ReportEngine {

PreparedReport prepare(const ReportTemplate& report, const ValueSource& values, const BeforePrint& beforePrint)
{
    // Fitting texts to their objects measures them in the fonts they print in.
    ReportFonts::install();
    PreparedReport prepared;
    ReportTemplate working = report;
    try {
        if (beforePrint)
            beforePrint(working);
        Preparation preparation(values, &prepared);
        for (const ReportPage& page : std::as_const(working.pages)) {
            if (page.visible)
                prepared.pages.append(preparation.layOut(page));
        }
    } catch (const FieldFailure& failure) {
        prepared.errors.append(failure.message());
        prepared.errorTarget = failure.target();
    } catch (const Failure& failure) {
        prepared.errors.append(failure.message());
    }
    return prepared;
}

PreparedReport prepare(const ReportTemplate& report, const ReportValues& values, const BeforePrint& beforePrint)
{
    PreparedReport prepared = prepare(
        report,
        [&values](const QString& name) {
            std::optional<QString> value = values.value(name);
            // A choice the return needs and lacks stops the print in words
            // the taxpayer reads.
            if (!value) {
                if (const std::optional<ReportNotice> missing = values.missing(name))
                    throw FieldFailure(missing->message, missing->target);
            }
            return value;
        },
        beforePrint);
    // Cut texts named by the fields they print.
    prepared.warnings = values.cutTexts(prepared);
    return prepared;
}

QString errorHeading()
{
    return QStringLiteral("A nyomtatvány előkészítése nem sikerült");
}

QString unresolvedSlotError(const QString& objectName, const QString& slot)
{
    return QStringLiteral("%1: a(z) [%2] mezőnek nincs értéke").arg(objectName, slot);
}

} // namespace ReportEngine
