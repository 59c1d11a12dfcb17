// SPDX-License-Identifier: GPL-3.0-or-later
#include "words/WordList.h"

#include "toolkit/Error.h"
#include "toolkit/FileAccess.h"

namespace {
constexpr qint64 kBlockSize = 64 * 1024;
// No word list comes near this: past it, a file is read as if it ended there,
// so that a draw never reads on for gigabytes.
constexpr qint64 kMaxBytesRead = qint64(64) << 20;
} // namespace

WordList::WordList(const QString& fileName, const QString& path) : m_fileName(fileName)
{
    // Only a regular file opens: a FIFO or a device fails here as a file that
    // cannot be read, without waiting on it.
    if (!tk::openRegularFile(m_file, path.isEmpty() ? fileName : path, false))
        throw tk::cannotOpen(m_fileName);
    // A file that opens but cannot be read fails here, before anything is
    // drawn from it.
    nextBlock();
}

bool WordList::nextBlock()
{
    if (m_file.pos() >= kMaxBytesRead) {
        m_block.clear();
        m_at = 0;
        return false;
    }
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
    if (n < m_lines.next())
        return {};
    m_lines.setKeep(keep);
    do {
        const char* at = m_block.constData() + m_at;
        const char* end = m_block.constData() + m_block.size();
        while (m_lines.readLine(at, end)) {
            if (m_lines.number() == n) {
                m_at = at - m_block.constData();
                return m_lines.text();
            }
        }
        m_at = m_block.size();
    } while (nextBlock());
    // The end of the file ends the last line; past it there is no line n.
    m_lines.finish();
    return m_lines.number() == n ? m_lines.text() : QString();
}
