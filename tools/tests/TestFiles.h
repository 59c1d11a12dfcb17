// SPDX-License-Identifier: GPL-3.0-or-later
// Files for the teachers' tool's tests, written and read back byte for byte.
#pragma once

#include "support/Bytes.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

namespace testfiles {

// A disk of a few pages of memory (tmpfs) mounted for one test, to fill up or
// make read-only; the tests run as root. Where mounting is not allowed,
// mounted() is false and why() says so, for QSKIP.
class SmallDisk {
public:
    static constexpr int kPage = 4096;

    explicit SmallDisk(int kib = 64)
    {
        const QByteArray options = "size=" + QByteArray::number(kib) + "k,mode=0755";
        if (::mount("grandipeti-test", QFile::encodeName(m_dir.path()).constData(), "tmpfs", 0,
                    options.constData()) == 0)
            m_mounted = true;
        else
            m_why = QStringLiteral("cannot mount a small tmpfs here (%1): run the tests as root")
                        .arg(QString::fromLocal8Bit(strerror(errno)));
    }
    ~SmallDisk()
    {
        if (m_mounted)
            ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return m_mounted; }
    QString why() const { return m_why; }
    QString filePath(const QString& name) const { return m_dir.filePath(name); }

    // Takes every page left, then gives back `pages` of them.
    void fill(int pages = 0)
    {
        const QByteArray filler = QFile::encodeName(filePath(QStringLiteral("remplissage")));
        const int fd = ::open(filler.constData(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (fd < 0)
            qFatal("cannot make the filler: %s", strerror(errno));
        const QByteArray page(kPage, 'x');
        while (::write(fd, page.constData(), kPage) == kPage) {
        }
        const off_t whole = ::lseek(fd, 0, SEEK_END) / kPage * kPage;
        if (::ftruncate(fd, qMax<off_t>(0, whole - off_t(pages) * kPage)) != 0)
            qFatal("cannot give pages back: %s", strerror(errno));
        ::close(fd);
    }
    // What is there stays; nothing more can be written.
    void makeReadOnly()
    {
        if (::mount("grandipeti-test", QFile::encodeName(m_dir.path()).constData(), "tmpfs",
                    MS_REMOUNT | MS_RDONLY, nullptr) != 0)
            qFatal("cannot make the small disk read-only: %s", strerror(errno));
    }

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
    QString m_why;
};

// Another file mounted over a file for one test (a bind mount): it reads as
// that file and may be written, but no rename can put a file in its place
// (EBUSY), the one failure a save meets only once every new file is
// written. The tests run as root; where mounting is not allowed, mounted()
// is false and why() says so, for QSKIP.
class MountedOver {
public:
    MountedOver(const QString& source, const QString& target) : m_target(target)
    {
        if (::mount(QFile::encodeName(source).constData(), QFile::encodeName(target).constData(),
                    nullptr, MS_BIND, nullptr) == 0)
            m_mounted = true;
        else
            m_why = QStringLiteral("cannot mount a file over another here (%1): run the tests "
                                   "as root")
                        .arg(QString::fromLocal8Bit(strerror(errno)));
    }
    ~MountedOver()
    {
        if (m_mounted)
            ::umount2(QFile::encodeName(m_target).constData(), MNT_DETACH);
    }
    MountedOver(const MountedOver&) = delete;
    MountedOver& operator=(const MountedOver&) = delete;

    bool mounted() const { return m_mounted; }
    QString why() const { return m_why; }

private:
    QString m_target;
    bool m_mounted = false;
    QString m_why;
};

// The names in a folder, hidden ones included, sorted.
inline QStringList filesIn(const QString& folder)
{
    QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    names.sort();
    return names;
}

} // namespace testfiles
