#include "WindowFont.h"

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
    static const QHash<QString, QStringList> standIns = {
        {QStringLiteral("MS Sans Serif"), {QStringLiteral("Liberation Sans")}},
        {QStringLiteral("Arial"), {QStringLiteral("Liberation Sans")}},
        {QStringLiteral("Tahoma"), {QStringLiteral("Liberation Sans")}},
        {QStringLiteral("Courier New"), {QStringLiteral("Liberation Mono")}},
        {QStringLiteral("Verdana"), {QStringLiteral("DejaVu Sans")}},
    };
    QString chosen = designFamily;
    if (!installed(designFamily)) {
        for (const QString& candidate : standIns.value(designFamily)) {
            if (installed(candidate)) {
                chosen = candidate;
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
