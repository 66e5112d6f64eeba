#include "JsonObjectReader.h"

#include <QJsonArray>
#include <QJsonDocument>

QString JsonObjectReader::unread() const
{
    for (auto it = m_object.begin(); it != m_object.end(); ++it) {
        if (!m_read.contains(it.key()))
            return QStringLiteral("unknown key \"%1\" (value %2)").arg(it.key(), shownJsonValue(it.value()));
    }
    return {};
}

QString shownJsonValue(const QJsonValue& value)
{
    if (value.isString())
        return u'"' + value.toString() + u'"';
    QString text = QString::fromUtf8(QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact));
    text = text.mid(1, text.size() - 2); // without the list around it
    return text.size() > 60 ? text.left(57) + QStringLiteral("...") : text;
}
