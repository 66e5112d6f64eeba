#include "WindowFont.h"

#include "print/ReportFonts.h"

#include <QFontDatabase>
#include <QHash>
#include <QSet>

namespace WindowFont {

namespace {

// Whether a family is installed under exactly this name. The list is read
// once: asking the font database family by family runs the font
// configuration's substitution rules for every name, a good part of the
// window's start-up.
bool installed(const QString& name)
{
    static const QSet<QString> families = [] {
        QSet<QString> set;
        for (const QString& family : QFontDatabase::families())
            set.insert(family.toCaseFolded());
        return set;
    }();
    return families.contains(name.toCaseFolded());
}

} // namespace

QString family(const QString& designFamily)
{
    static QHash<QString, QString> resolved;
    const auto it = resolved.constFind(designFamily);
    if (it != resolved.constEnd())
        return *it;
    QString chosen = designFamily;
    // The report's table of faces, less the stand-ins it registers from
    // files: the window reads only what the font configuration lists.
    const ReportFonts::Face* face = ReportFonts::face(designFamily);
    if (face && !installed(designFamily)) {
        for (const ReportFonts::StandIn& standIn : face->regular) {
            if (standIn.file.isEmpty() && installed(standIn.family)) {
                chosen = standIn.family;
                break;
            }
        }
    }
    resolved.insert(designFamily, chosen);
    return chosen;
}

QFont face(const QString& designFamily, int pixelSize, bool bold)
{
    QFont font(family(designFamily));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

QFont font()
{
    return face(QStringLiteral("MS Sans Serif"), 11, false);
}

QFont tahoma(int pixelSize, bool bold)
{
    return face(QStringLiteral("Tahoma"), pixelSize, bold);
}

} // namespace WindowFont
