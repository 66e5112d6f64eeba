#include "Windows1250.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>

namespace Windows1250 {

QByteArray encode(const QString& text)
{
    QStringEncoder encoder("windows-1250");
    Q_ASSERT(encoder.isValid());
    QByteArray bytes = encoder.encode(text);
    return bytes;
}

QString decode(const QByteArray& bytes)
{
    QStringDecoder decoder("windows-1250");
    Q_ASSERT(decoder.isValid());
    QString text = decoder.decode(bytes);
    return text;
}

bool canEncode(const QString& text)
{
    // Plain ASCII is in the code page as it is; every field checks its text
    // as it is made, most of them empty, and a converter is dear to open.
    if (std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; }))
        return true;
    // Encoding is lossy; a character survives only if it comes back unchanged.
    return decode(encode(text)) == text;
}

} // namespace Windows1250
