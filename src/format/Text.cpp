// SPDX-License-Identifier: GPL-3.0-or-later
#include "format/Text.h"

namespace fmt {
namespace {
// 0x80 to 0x9F. The five bytes Windows leaves undefined map to the C1
// control of the same code, as Windows itself decodes them.
constexpr char16_t kHigh[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
} // namespace

// Outside 0x80 to 0x9F the byte equals its Unicode code, so only that range needs the table: 0xE9
// gives U+00E9, 0x80 gives U+20AC.
QChar fromCp1252(unsigned char byte)
{
    if (byte >= 0x80 && byte <= 0x9F)
        return QChar(kHigh[byte - 0x80]);
    return QChar(byte);
}

QString fromCp1252(const char* data, qsizetype size)
{
    // Left unfilled because the loop writes each character; one byte gives one QChar, so the sizes
    // match.
    QString text(size, Qt::Uninitialized);
    QChar* out = text.data();
    for (qsizetype i = 0; i < size; ++i)
        out[i] = fromCp1252(static_cast<unsigned char>(data[i]));
    return text;
}

int cp1252Byte(QChar c)
{
    const char16_t u = c.unicode();
    // U+0080 to U+009F go on to the table search: U+0081 is found there, U+0080 is not and gives
    // -1.
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == u)
            return 0x80 + i;
    return -1;
}

QByteArray toCp1252(const QString& text, bool* ok)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    bool all = true;
    for (QChar c : text) {
        int byte = cp1252Byte(c);
        // The loop goes by UTF-16 unit, so a character stored as a surrogate pair becomes two
        // question marks.
        if (byte < 0) {
            all = false;
            byte = '?';
        }
        bytes.append(static_cast<char>(byte));
    }
    // Written on success too, so the caller need not initialise it.
    if (ok)
        *ok = all;
    return bytes;
}

QChar upperAscii(QChar c)
{
    return isAsciiLower(c) ? QChar(c.unicode() - 32) : c;
}
QChar lowerAscii(QChar c)
{
    return isAsciiUpper(c) ? QChar(c.unicode() + 32) : c;
}

QString upperAscii(const QString& text)
{
    QString out = text;
    // Iterating by reference detaches the copy, leaving the caller's string unchanged.
    for (QChar& c : out)
        c = upperAscii(c);
    return out;
}

QString lowerAscii(const QString& text)
{
    QString out = text;
    for (QChar& c : out)
        c = lowerAscii(c);
    return out;
}

} // namespace fmt
