#include "WindowFont.h"

#include "print/ReportFonts.h"

#include <QFontDatabase>
#include <QFontMetrics>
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

// Whether an installed family can draw the window's Hungarian texts. A
// bitmap face (Windows' MS Sans Serif is one) has a few sizes and, in a
// Western code page, no ő or ű: the system draws those as the nearest letter
// it has, Ö for Ő, and no fallback face is asked. A scalable face without
// them is passed over too.
bool drawsHungarian(const QString& name)
{
    if (!installed(name) || !QFontDatabase::isSmoothlyScalable(name))
        return false;
    const QFontMetrics metrics{QFont(name)};
    for (char32_t letter : {U'ő', U'ű', U'Ő', U'Ű'}) {
        if (!metrics.inFontUcs4(letter))
            return false;
    }
    return true;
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
    if (face && !drawsHungarian(designFamily)) {
        for (const ReportFonts::StandIn& standIn : face->regular) {
            if (standIn.file.isEmpty() && drawsHungarian(standIn.family)) {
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
