#include "DataFiles.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>

namespace DataFiles {

QByteArray resource(const QString& name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeDamaged(const QString& folder, const QString& file, const QString& from, const QString& to)
{
    QHash<QString, QByteArray> files = {
        {QStringLiteral("catalogue.json"), resource(QStringLiteral(":/catalogue.json"))},
        {QStringLiteral("checks.json"), resource(QStringLiteral(":/checks.json"))}};
    const QDir stored(QStringLiteral(":/report"));
    for (const QString& name : stored.entryList(QDir::Files))
        files.insert(QStringLiteral("report/") + name, resource(stored.filePath(name)));
    if (!file.isEmpty()) {
        QByteArray& damaged = files[file];
        const qsizetype at = damaged.indexOf(from.toUtf8());
        if (at < 0)
            return false;
        damaged.replace(at, from.toUtf8().size(), to.toUtf8());
    }
    if (!QDir(folder).mkpath(QStringLiteral("report")))
        return false;
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        QFile out(QDir(folder).filePath(it.key()));
        if (!out.open(QIODevice::WriteOnly) || out.write(it.value()) != it.value().size())
            return false;
    }
    return true;
}

QSet<QString> words(const QString& text)
{
    QString folded;
    for (const QChar ch : text.normalized(QString::NormalizationForm_D)) {
        if (!ch.isMark())
            folded.append(ch.toLower());
    }
    static const QRegularExpression separators(QStringLiteral("[^a-z0-9]+"));
    const QStringList list = folded.split(separators, Qt::SkipEmptyParts);
    return QSet<QString>(list.cbegin(), list.cend());
}

qreal likeness(const QSet<QString>& a, const QSet<QString>& b)
{
    const qsizetype both = QSet<QString>(a).intersect(b).size();
    const qsizetype either = QSet<QString>(a).unite(b).size();
    return either == 0 ? 0 : qreal(both) / qreal(either);
}

} // namespace DataFiles
