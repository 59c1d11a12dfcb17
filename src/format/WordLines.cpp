// SPDX-License-Identifier: GPL-3.0-or-later
#include "format/WordLines.h"

#include "format/Text.h"

#include <cstring>

namespace fmt {

// Cuts a stream of bytes into lines, whatever the block boundaries. readLine moves the caller's
// pointer on and gathers the current line in m_reading; endLine hands it to m_ended and counts it,
// and text() decodes it from there. Read text() before the next line ends, and call finish() after
// the last block, since a line without a break is still pending then.
bool WordLineReader::readLine(const char*& at, const char* end)
{
    while (at < end) {
        if (!m_afterCr && m_keep >= 0 && m_reading.size() >= m_keep) {
            // Nothing more of this line is kept: jump to its break (a hostile
            // list of one 200 MiB line costs a scan, not a loop step a byte).
            const auto* cr = static_cast<const char*>(std::memchr(at, '\r', size_t(end - at)));
            // The LF is sought only as far as the CR, so the earlier of the two breaks is the one
            // that stops the jump.
            const auto* lf =
                static_cast<const char*>(std::memchr(at, '\n', size_t((cr ? cr : end) - at)));
            const char* stop = lf ? lf : (cr ? cr : end);
            m_length += stop - at;
            at = stop;
            if (at == end)
                return false;
        }
        const char c = *at++;
        if (m_afterCr) {
            m_afterCr = false;
            if (c == '\n')
                continue;
        }
        if (c == '\r' || c == '\n') {
            m_afterCr = c == '\r';
            endLine();
            return true;
        }
        ++m_length;
        if (m_keep < 0 || m_reading.size() < m_keep)
            m_reading.append(c);
    }
    return false;
}

bool WordLineReader::finish()
{
    // m_length also counts the bytes that were dropped, so a line read with a keep of 0 still
    // reports that it had some.
    const bool any = m_length > 0;
    endLine();
    return any;
}

void WordLineReader::endLine()
{
    m_ended.swap(m_reading);
    m_reading.clear();
    m_length = 0;
    ++m_next;
}

QString WordLineReader::text() const
{
    return fromCp1252(m_ended);
}

QStringList wordLines(const QByteArray& bytes)
{
    QStringList lines;
    WordLineReader reader;
    const char* at = bytes.constData();
    const char* end = at + bytes.size();
    while (reader.readLine(at, end))
        lines << reader.text();
    if (reader.finish())
        lines << reader.text();
    return lines;
}

} // namespace fmt
