#pragma once

#include <QJsonObject>
#include <QSet>
#include <QString>

// A JSON object of a data file as its reader reads it: every key asked for
// is noted, so that what is left afterwards is what the reader does not
// understand (a misspelt key, one that has no effect where it stands) and
// can be refused rather than silently ignored.
class JsonObjectReader
{
public:
    explicit JsonObjectReader(QJsonObject object)
        : m_object(std::move(object))
    {
    }

    QJsonValue value(QStringView key) const
    {
        m_read.insert(key.toString());
        return m_object.value(key);
    }
    QJsonValue value(QLatin1StringView key) const { return value(QStringView(QString(key))); }
    bool contains(QStringView key) const
    {
        m_read.insert(key.toString());
        return m_object.contains(key);
    }
    bool contains(QLatin1StringView key) const { return contains(QStringView(QString(key))); }
    // Keys read only in some objects (a date's limits) may be let pass where
    // they mean nothing but do no harm.
    void allow(std::initializer_list<const char16_t*> keys) const
    {
        for (const char16_t* key : keys)
            m_read.insert(QString::fromUtf16(key));
    }

    // The first key never read, as `unknown key "colour" (value "red")`;
    // empty when every key was read.
    QString unread() const;

private:
    QJsonObject m_object;
    mutable QSet<QString> m_read;
};

// A JSON value as a message shows it: a text in quotes, anything else as
// JSON, cut short when long.
QString shownJsonValue(const QJsonValue& value);
