#include "words/WordList.h"

#include "toolkit/Error.h"
#include "toolkit/Text.h"

namespace {
constexpr qint64 kBlockSize = 64 * 1024;
}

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
        for (; m_at < size; ++m_at) {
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
