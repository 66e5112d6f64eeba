#include "ReportTemplate.h"

#include "base/Failure.h"
#include "base/JsonObjectReader.h"

#include "base/Bracketed.h"
#include "model/Catalogue.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPageSize>
#include <QSet>

namespace {

// Reads one file; keeps the first error, as every step below does.
class Reader
{
public:
    explicit Reader(QString directory)
        : m_directory(std::move(directory))
    {
    }

    ReportTemplate read();
    const QString& error() const { return m_error; }

private:
    QJsonObject readJson(const QString& fileName);
    ReportPage readPage(const JsonObjectReader& json);
    void readStrip(const QJsonValue& json, const ReportPage& page, QList<ReportObject>* objects);
    ReportObject readObject(const JsonObjectReader& json, const ReportPage& page);
    void readText(const JsonObjectReader& json, ReportObject* object);
    // Refuses the keys of an object that no reading asked for.
    void refuseUnread(const JsonObjectReader& json, const QString& what);
    void fail(const QString& message)
    {
        if (m_error.isEmpty())
            m_error = message;
    }

    QString m_directory;
    QString m_file;
    QString m_error;
    // The header and footer strips' columns, left to right; the one marked
    // "pageLabel" takes the page's label and is left out where it has none.
    QList<std::pair<ReportObject, bool>> m_stripColumns;
};

QJsonObject Reader::readJson(const QString& fileName)
{
    m_file = fileName;
    QFile file(QDir(m_directory).filePath(fileName));
    if (!file.open(QIODevice::ReadOnly)) {
        fail(QStringLiteral("%1: %2").arg(fileName, file.errorString()));
        return {};
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isObject()) {
        fail(QStringLiteral("%1: %2").arg(fileName, parseError.errorString()));
        return {};
    }
    return document.object();
}

ReportTemplate Reader::read()
{
    ReportTemplate report;
    const JsonObjectReader root(readJson(QStringLiteral("pages.json")));
    const JsonObjectReader options(root.value(u"options").toObject());
    report.previewZoom = options.value(u"previewZoom").toDouble(1.0);
    for (const QJsonValue& command : options.value(u"previewCommands").toArray())
        report.previewCommands.append(command.toString());
    refuseUnread(options, QStringLiteral("the options"));
    report.barcodeObject = root.value(u"barcodeObject").toString();
    const JsonObjectReader strip(root.value(u"strip").toObject());
    const qreal stripHeight = strip.value(u"height").toDouble();
    for (const QJsonValue& value : strip.value(u"columns").toArray()) {
        const JsonObjectReader json(value.toObject());
        ReportObject column;
        column.kind = ReportObjectKind::Text;
        column.left = json.value(u"left").toDouble();
        column.width = json.value(u"width").toDouble();
        column.height = stripHeight;
        readText(json, &column);
        m_stripColumns.append({column, json.value(u"pageLabel").toBool()});
        refuseUnread(json, QStringLiteral("a strip column"));
    }
    refuseUnread(strip, QStringLiteral("the strip"));

    const QJsonArray files = root.value(u"pages").toArray();
    refuseUnread(root, QStringLiteral("the template"));
    if (m_error.isEmpty() && files.isEmpty())
        fail(QStringLiteral("pages.json: no pages"));
    for (const QJsonValue& file : files) {
        const JsonObjectReader json(readJson(file.toString()));
        if (!m_error.isEmpty())
            break;
        report.pages.append(readPage(json));
    }
    // The value table and the page rules are optional: a template without
    // them prints only what its own texts say.
    if (QFile::exists(QDir(m_directory).filePath(QStringLiteral("variables.json"))))
        report.variables = ReportVariables::fromJson(readJson(QStringLiteral("variables.json")), &m_error);
    if (QFile::exists(QDir(m_directory).filePath(QStringLiteral("selection.json"))))
        report.selection = PageSelectionRules::fromJson(readJson(QStringLiteral("selection.json")), &m_error);

    // Look-up by name ignores case, so names must differ in more than case.
    QSet<QString> seen;
    for (const ReportPage& page : std::as_const(report.pages)) {
        for (const ReportObject& object : page.objects) {
            if (object.name.isEmpty())
                continue;
            const QString key = object.name.toCaseFolded();
            if (seen.contains(key))
                fail(QStringLiteral("%1: the name %2 is used twice").arg(page.name, object.name));
            seen.insert(key);
        }
    }
    return m_error.isEmpty() ? report : ReportTemplate();
}

void Reader::refuseUnread(const JsonObjectReader& json, const QString& what)
{
    if (const QString unknown = json.unread(); !unknown.isEmpty())
        fail(QStringLiteral("%1: %2: %3").arg(m_file, what, unknown));
}

ReportPage Reader::readPage(const JsonObjectReader& json)
{
    ReportPage page;
    page.name = json.value(u"name").toString();
    if (json.value(u"paper").toString() != u"A4")
        fail(QStringLiteral("%1: only A4 paper is supported").arg(m_file));
    const QString orientation = json.value(u"orientation").toString();
    if (orientation != u"portrait" && orientation != u"landscape")
        fail(QStringLiteral("%1: unknown orientation \"%2\"").arg(m_file, orientation));
    const JsonObjectReader margins(json.value(u"margins").toObject());
    page.layout = QPageLayout(QPageSize(QPageSize::A4),
                              orientation == u"landscape" ? QPageLayout::Landscape : QPageLayout::Portrait,
                              QMarginsF(margins.value(u"left").toDouble(), margins.value(u"top").toDouble(),
                                        margins.value(u"right").toDouble(), margins.value(u"bottom").toDouble()),
                              QPageLayout::Millimeter);
    page.visible = json.value(u"visible").toBool(true);
    page.pageLabel = json.value(u"pageLabel").toString();

    refuseUnread(margins, QStringLiteral("the margins"));
    readStrip(json.value(u"header"), page, &page.objects);
    for (const QJsonValue& value : json.value(u"objects").toArray())
        page.objects.append(readObject(JsonObjectReader(value.toObject()), page));
    readStrip(json.value(u"footer"), page, &page.objects);
    refuseUnread(json, QStringLiteral("the page"));
    return page;
}

void Reader::readStrip(const QJsonValue& json, const ReportPage& page, QList<ReportObject>* objects)
{
    if (json.isNull() || json.isUndefined())
        return;
    QList<ReportObject> columns;
    for (const auto& [column, isPageLabel] : std::as_const(m_stripColumns)) {
        if (!isPageLabel) {
            columns.append(column);
        } else if (!page.pageLabel.isEmpty()) {
            columns.append(column);
            columns.last().text = page.pageLabel;
        }
    }
    const JsonObjectReader strip(json.toObject());
    const QJsonArray names = strip.value(u"objects").toArray();
    if (names.size() != columns.size()) {
        fail(QStringLiteral("%1: a strip of %2 objects where %3 are needed")
                 .arg(m_file)
                 .arg(names.size())
                 .arg(columns.size()));
        return;
    }
    const qreal top = strip.value(u"top").toDouble();
    for (int i = 0; i < names.size(); ++i) {
        ReportObject text = columns.at(i);
        text.name = names.at(i).toString();
        text.top = top;
        objects->append(text);
    }
    ReportObject rule;
    rule.kind = ReportObjectKind::Line;
    rule.top = strip.value(u"rule").toDouble();
    rule.width = page.printableWidth();
    objects->append(rule);
    refuseUnread(strip, QStringLiteral("a strip"));
}

Qt::Alignment alignmentFromCode(const QString& code, bool* ok)
{
    *ok = code.size() == 2;
    if (!*ok)
        return {};
    Qt::Alignment alignment;
    switch (code.at(0).unicode()) {
    case u'L':
        alignment = Qt::AlignLeft;
        break;
    case u'C':
        alignment = Qt::AlignHCenter;
        break;
    case u'R':
        alignment = Qt::AlignRight;
        break;
    case u'J':
        alignment = Qt::AlignJustify;
        break;
    default:
        *ok = false;
    }
    switch (code.at(1).unicode()) {
    case u'T':
        alignment |= Qt::AlignTop;
        break;
    case u'M':
        alignment |= Qt::AlignVCenter;
        break;
    case u'B':
        alignment |= Qt::AlignBottom;
        break;
    default:
        *ok = false;
    }
    return alignment;
}

ReportObject Reader::readObject(const JsonObjectReader& json, const ReportPage& page)
{
    ReportObject object;
    const QString type = json.value(u"type").toString();
    object.name = json.value(u"name").toString();
    object.left = json.value(u"left").toDouble();
    object.top = json.value(u"top").toDouble();
    object.width = json.value(u"width").toDouble();
    object.height = json.value(u"height").toDouble();
    object.visible = json.value(u"visible").toBool(true);
    if (type != u"rule" && object.name.isEmpty())
        fail(QStringLiteral("%1: a %2 object without a name").arg(m_file, type));

    if (type == u"text") {
        object.kind = ReportObjectKind::Text;
        readText(json, &object);
    } else if (type == u"rule") {
        object.kind = ReportObjectKind::Line;
        object.left = 0;
        object.width = page.printableWidth();
        object.height = 0;
    } else if (type == u"line") {
        object.kind = ReportObjectKind::Line;
        const QString direction = json.value(u"dir").toString();
        const qreal length = json.value(u"length").toDouble();
        if (direction == u"horizontal") {
            object.width = length;
            object.height = 0;
        } else if (direction == u"vertical") {
            object.width = 0;
            object.height = length;
        } else if (direction != u"diagonal") {
            fail(QStringLiteral("%1: %2 has an unknown direction").arg(m_file, object.name));
        }
    } else if (type == u"box") {
        object.kind = ReportObjectKind::Box;
        const QString fill = json.value(u"fill").toString();
        if (fill != u"none" && fill != u"grey")
            fail(QStringLiteral("%1: %2 has an unknown fill").arg(m_file, object.name));
        object.greyFill = fill == u"grey";
    } else if (type == u"picture") {
        object.kind = ReportObjectKind::Picture;
        const QString file = json.value(u"image").toString();
        if (!object.image.load(QDir(m_directory).filePath(file)))
            fail(QStringLiteral("%1: the image %2 cannot be read").arg(m_file, file));
    } else if (type == u"barcode") {
        object.kind = ReportObjectKind::Barcode;
        object.text = json.value(u"text").toString();
        if (json.value(u"symbology").toString() != u"Code39")
            fail(QStringLiteral("%1: %2 is not a Code 39 barcode").arg(m_file, object.name));
        // The barcode carries its text without printing it under the bars.
        if (json.value(u"humanReadable").toBool())
            fail(QStringLiteral("%1: %2 would print its text, which is not supported").arg(m_file, object.name));
    } else {
        fail(QStringLiteral("%1: unknown object type \"%2\"").arg(m_file, type));
    }
    // A key of another kind of object means nothing here.
    refuseUnread(json, object.name.isEmpty() ? type : object.name);
    return object;
}

void Reader::readText(const JsonObjectReader& json, ReportObject* object)
{
    object->text = json.value(u"text").toString();
    object->fontFamily = json.value(u"font").toString();
    object->pointSize = json.value(u"size").toDouble();
    object->bold = json.value(u"bold").toBool();
    object->whiteOnBlack = json.value(u"whiteOnBlack").toBool();
    object->sideMargin = json.value(u"indent").toDouble(object->sideMargin);
    object->noSlots = json.value(u"noSlots").toBool();
    object->sizeGroup = json.value(u"sizeGroup").toString();
    bool ok = false;
    object->alignment = alignmentFromCode(json.value(u"align").toString(), &ok);
    if (!ok)
        fail(QStringLiteral("%1: %2 has no valid alignment").arg(m_file, object->name));
    if (object->fontFamily.isEmpty() || object->pointSize <= 0)
        fail(QStringLiteral("%1: %2 has no font").arg(m_file, object->name));
}

} // namespace

qreal ReportPage::printableWidth() const
{
    return layout.paintRect(QPageLayout::Millimeter).width() * ReportUnits::perMillimetre;
}

const ReportTemplate& ReportTemplate::standard()
{
    static const ReportTemplate report = [] {
        QString error;
        ReportTemplate r = read(QStringLiteral(":/report"), &error);
        if (!error.isEmpty())
            throw Failure(QStringLiteral("report/%1").arg(error));
        if (const QStringList problems = r.check(Catalogue::standard()); !problems.isEmpty())
            throw Failure(QStringLiteral("report: %1").arg(problems.join(QStringLiteral("; "))));
        return r;
    }();
    return report;
}

ReportTemplate ReportTemplate::read(const QString& directory, QString* error)
{
    Reader reader(directory);
    ReportTemplate report = reader.read();
    *error = reader.error();
    return report;
}

template <typename Pages> static auto findIn(Pages& pages, QStringView name) -> decltype(&pages.first().objects.first())
{
    for (auto& page : pages) {
        for (auto& object : page.objects) {
            if (!object.name.isEmpty() && object.name.compare(name, Qt::CaseInsensitive) == 0)
                return &object;
        }
    }
    return nullptr;
}

ReportObject* ReportTemplate::findObject(QStringView name)
{
    return findIn(pages, name);
}

const ReportObject* ReportTemplate::findObject(QStringView name) const
{
    return findIn(pages, name);
}

ReportPage* ReportTemplate::pageNamed(QStringView name)
{
    for (ReportPage& page : pages) {
        if (page.name == name)
            return &page;
    }
    return nullptr;
}

QStringList ReportTemplate::check(const Catalogue& catalogue) const
{
    QStringList problems;
    QHash<QString, const ReportVariable*> byName;
    for (const ReportVariable& v : variables.variables) {
        // A second definition would silently take the first one's slots.
        if (byName.contains(v.name))
            problems.append(QStringLiteral("variables.json: %1 is defined twice").arg(v.name));
        byName.insert(v.name, &v);
    }

    // Slots against the value table, page by page.
    QHash<QString, QStringList> pagesOfSlot;
    for (const ReportPage& page : pages) {
        for (const ReportObject& object : page.objects) {
            if (object.kind != ReportObjectKind::Text || object.noSlots)
                continue;
            for (const QString& name : bracketedNames(object.text, u'[', u']')) {
                if (!byName.contains(name))
                    problems.append(QStringLiteral("%1: %2 has the slot [%3], which no variable fills")
                                        .arg(page.name, object.name, name));
                if (!pagesOfSlot[name].contains(page.name))
                    pagesOfSlot[name].append(page.name);
            }
        }
    }
    using Form = ReportVariable::Form;
    for (const ReportVariable& v : variables.variables) {
        QStringList listed = v.pages;
        QStringList found = pagesOfSlot.value(v.name);
        listed.sort();
        found.sort();
        if (listed != found)
            problems.append(QStringLiteral("variables.json: %1 is listed for %2 but has slots on %3")
                                .arg(v.name, v.pages.join(u','), pagesOfSlot.value(v.name).join(u',')));
        const bool needsField = v.form != Form::Today && v.form != Form::Barcode && v.form != Form::FormCode
                                && v.form != Form::FirstNonEmpty;
        if (needsField && v.field.isEmpty())
            problems.append(QStringLiteral("variables.json: %1 reads no field").arg(v.name));
        if (v.form == Form::Period && v.to.isEmpty())
            problems.append(QStringLiteral("variables.json: %1 has no second date").arg(v.name));
        if ((v.form == Form::Cell || v.form == Form::CellAmount) && (v.column < 0 || v.row < 0))
            problems.append(QStringLiteral("variables.json: %1 names no cell").arg(v.name));
    }
    for (const QString& reference : variables.fieldReferences() + selection.fieldReferences()) {
        if (catalogue.find(reference) < 0)
            problems.append(QStringLiteral("the field catalogue has no field %1").arg(reference));
    }
    // Items named by role, in the groups that have them.
    auto itemOf = [&](const QString& file, const QString& reference, const QString& role) {
        const int field = catalogue.find(reference);
        if (field < 0)
            return;
        const FieldKind kind = catalogue.fields.at(field).kind;
        const bool known =
            kind == FieldKind::Check ? (role == u"true" || role == u"false") : catalogue.item(field, role) >= 0;
        if (!known)
            problems.append(QStringLiteral("%1: %2 has no item %3").arg(file, reference, role));
    };
    for (const SelectionMark& mark : selection.marks) {
        for (const SelectionCondition& c : mark.when) {
            if (!c.field.isEmpty())
                itemOf(QStringLiteral("selection.json"), c.field, c.item);
        }
    }
    for (const ReportVariable& v : variables.variables) {
        if (!v.whenField.isEmpty())
            itemOf(QStringLiteral("variables.json"), v.whenField, v.whenIs);
        if (v.form == Form::Statement && !v.noneFor.isEmpty())
            itemOf(QStringLiteral("variables.json"), v.field, v.noneFor);
    }

    QStringList pageNames;
    for (const ReportPage& page : pages)
        pageNames.append(page.name);
    for (const QString& name : selection.hidden) {
        if (!pageNames.contains(name))
            problems.append(QStringLiteral("selection.json: there is no page %1").arg(name));
    }
    for (const SelectionMark& mark : selection.marks) {
        if (!mark.page.isEmpty() && !pageNames.contains(mark.page))
            problems.append(QStringLiteral("selection.json: there is no page %1").arg(mark.page));
        for (const QString& line : mark.lines) {
            if (!findObject(line))
                problems.append(QStringLiteral("selection.json: there is no cross line %1").arg(line));
        }
    }
    if (!barcodeObject.isEmpty() && !findObject(barcodeObject))
        problems.append(QStringLiteral("pages.json: there is no barcode object %1").arg(barcodeObject));
    problems.removeDuplicates();
    return problems;
}
