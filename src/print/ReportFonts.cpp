#include "ReportFonts.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QHash>

namespace {

// The advance widths were measured on the template's own Tahoma texts against
// Tahoma's published widths: wine's Tahoma matches them exactly; DejaVu Sans
// Condensed Bold is 1 % wider than Tahoma Bold, Liberation Sans 1 % wider
// than Tahoma, DejaVu Sans Condensed 3 %, DejaVu Sans Bold 12 %. Letter by
// letter the bold stand-ins differ more, so they are drawn a little narrower
// still: at 98 % the design's widest bold label fits its bar as drawn.
QList<ReportFonts::Face> makeFaces()
{
    const QString wineTahoma = QDir(ReportFonts::wineFontDirectory()).filePath(QStringLiteral("tahoma.ttf"));
    const QString liberationSans = QStringLiteral("Liberation Sans");
    const QString dejaVuSans = QStringLiteral("DejaVu Sans");
    const QString condensed = QStringLiteral("DejaVu Sans Condensed");
    return {
        {QStringLiteral("Tahoma"),
         {{QStringLiteral("Tahoma"), wineTahoma, 1.0}, {liberationSans, {}, 0.99}, {condensed, {}, 0.97}},
         {{condensed, {}, 0.98}, {dejaVuSans, {}, 0.88}}},
        {QStringLiteral("Arial"), {{liberationSans, {}, 1.0}}, {}},
        {QStringLiteral("Times New Roman"), {{QStringLiteral("Liberation Serif"), {}, 1.0}}, {}},
        {QStringLiteral("Courier New"), {{QStringLiteral("Liberation Mono"), {}, 1.0}}, {}},
        {QStringLiteral("Verdana"), {{dejaVuSans, {}, 1.0}}, {}},
        {QStringLiteral("Franklin Gothic Medium"), {{condensed, {}, 0.85}, {dejaVuSans, {}, 0.765}}, {}},
        // Windows' own scalable MS Sans Serif, with the bitmap face's widths.
        {QStringLiteral("MS Sans Serif"),
         {{QStringLiteral("Microsoft Sans Serif"), {}, 1.0}, {liberationSans, {}, 1.0}},
         {}},
    };
}

struct Chosen
{
    ReportFonts::StandIn regular;
    ReportFonts::StandIn bold;
};

QHash<QString, Chosen>& chosen()
{
    static QHash<QString, Chosen> table;
    return table;
}

bool registerFont(const QString& path)
{
    if (!QFile::exists(path))
        return false;
    if (QFontDatabase::addApplicationFont(path) < 0) {
        qWarning("Cannot register the font %s", qPrintable(path));
        return false;
    }
    return true;
}

// The first stand-in that is there, registering its file if it has one; the
// last one when none is.
ReportFonts::StandIn pick(const QList<ReportFonts::StandIn>& standIns, const QStringList& present)
{
    for (const ReportFonts::StandIn& s : standIns) {
        if (s.file.isEmpty() ? present.contains(s.family, Qt::CaseInsensitive) : registerFont(s.file))
            return s;
    }
    return standIns.isEmpty() ? ReportFonts::StandIn() : standIns.last();
}

} // namespace

namespace ReportFonts {

QString wineFontDirectory()
{
    return QStringLiteral("/usr/share/wine/fonts");
}

const QList<Face>& faces()
{
    static const QList<Face> table = makeFaces();
    return table;
}

const Face* face(QStringView family)
{
    for (const Face& f : faces()) {
        if (f.family.compare(family, Qt::CaseInsensitive) == 0)
            return &f;
    }
    return nullptr;
}

void install()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;

    // Read before anything is registered: a registered stand-in takes the
    // design's name.
    const QStringList present = QFontDatabase::families();
    for (const Face& f : faces()) {
        if (present.contains(f.family, Qt::CaseInsensitive))
            continue;
        Chosen use;
        use.regular = pick(f.regular, present);
        use.bold = f.bold.isEmpty() ? use.regular : pick(f.bold, present);
        chosen().insert(f.family, use);
        // Widgets that ask for the design's name get the same face.
        if (use.regular.family.compare(f.family, Qt::CaseInsensitive) != 0)
            QFont::insertSubstitution(f.family, use.regular.family);
    }
}

QFont font(const QString& family, qreal pointSize, bool bold)
{
    QFont font(family);
    const auto it = chosen().constFind(family);
    if (it != chosen().constEnd())
        font.setFamily(bold ? it->bold.family : it->regular.family);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

qreal widthScale(const QString& family, bool bold)
{
    const auto it = chosen().constFind(family);
    if (it == chosen().constEnd())
        return 1;
    return bold ? it->bold.widthScale : it->regular.widthScale;
}

} // namespace ReportFonts
