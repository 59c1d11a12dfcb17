// SPDX-License-Identifier: GPL-3.0-or-later
// Text as the program's files hold it: 8-bit Windows-1252, every byte
// decoded (0x80 to 0x9F too), and case conversion that touches only the 26
// ASCII letters. No widgets: the teachers' tool links this as well.
#pragma once

#include <QByteArray>
#include <QString>

namespace fmt {

QChar fromCp1252(unsigned char byte);
QString fromCp1252(const char* data, qsizetype size);
inline QString fromCp1252(const QByteArray& bytes)
{
    return fromCp1252(bytes.constData(), bytes.size());
}

// The byte that holds the character in Windows-1252; -1 when it has none.
int cp1252Byte(QChar c);
// Encodes to Windows-1252; characters it cannot hold become '?' and clear *ok.
QByteArray toCp1252(const QString& text, bool* ok = nullptr);

QChar upperAscii(QChar c);
QChar lowerAscii(QChar c);
QString upperAscii(const QString& text);
QString lowerAscii(const QString& text);
inline bool isAsciiUpper(QChar c)
{
    return c >= QLatin1Char('A') && c <= QLatin1Char('Z');
}
inline bool isAsciiLower(QChar c)
{
    return c >= QLatin1Char('a') && c <= QLatin1Char('z');
}
inline bool isAsciiLetter(QChar c)
{
    return isAsciiUpper(c) || isAsciiLower(c);
}

} // namespace fmt
