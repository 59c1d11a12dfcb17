#include "words/WordList.h"

#include "toolkit/Error.h"
#include "toolkit/Text.h"

#include <algorithm>
#include <cstring>

namespace {
constexpr qint64 kBlockSize = 64 * 1024;

// Where the next byte c lies in bytes[from, size), or size when none does.
qsizetype find(const char* bytes, qsizetype from, qsizetype size, char c)
{
    const void* at = std::memchr(bytes + from, c, size_t(size - from));
    return at ? static_cast<const char*>(at) - bytes : size;
}
} // namespace

WordList::WordList(const QString& fileName) : m_fileName(fileName), m_file(fileName)
{
    if (!m_file.open(QIODevice::ReadOnly))
        throw tk::cannotOpen(m_fileName);
    // A file that opens but cannot be read (a device, a file of the system)
    // fails here, before anything is drawn from it.
    nextBlock();
}

bool WordList::nextBlock()
{
    m_block.resize(kBlockSize);
    const qint64 got = m_file.read(m_block.data(), kBlockSize);
    if (got < 0)
        throw tk::cannotOpen(m_fileName);
    m_block.resize(got);
    m_at = 0;
    return got > 0;
}

QString WordList::line(int n, int keep)
{
    QByteArray word;
    if (n < m_line)
        return {};
    do {
        const char* bytes = m_block.constData();
        const qsizetype size = m_block.size();
        // The lines before line n are only counted: jump from break to break
        // (a hostile list of one 200 MiB line costs a scan, not a loop step
        // per byte). Each position is found once per block.
        qsizetype nextCr = -1;
        qsizetype nextLf = -1;
        for (; m_at < size; ++m_at) {
            if (m_line < n && !m_afterCr) {
                if (nextCr < m_at)
                    nextCr = find(bytes, m_at, size, '\r');
                if (nextLf < m_at)
                    nextLf = find(bytes, m_at, size, '\n');
                m_at = std::min(nextCr, nextLf);
                if (m_at == size)
                    break;
            }
            const char c = bytes[m_at];
            if (m_afterCr) {
                m_afterCr = false;
                if (c == '\n')
                    continue;
            }
            if (c == '\r' || c == '\n') {
                m_afterCr = c == '\r';
                if (m_line++ == n) {
                    ++m_at;
                    return tk::fromCp1252(word);
                }
            } else if (m_line == n && word.size() < keep) {
                word.append(c);
            }
        }
    } while (nextBlock());
    // The end of the file ends the last line; past it there is no line n.
    return m_line == n ? tk::fromCp1252(word) : QString();
}
