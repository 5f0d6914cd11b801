#pragma once
// Qt 4 decoded C strings with the codec the host set for them; Qt 5 has no such
// codec. Stored texts are UTF-8, so every former fromAscii/toAscii goes through here.
#include <QByteArray>
#include <QString>

inline QString fromAsciiText(const char *text)
{
    return text ? QString::fromUtf8(text) : QString();
}

inline QByteArray toAsciiText(const QString &text)
{
    return text.toUtf8();
}
