// SPDX-License-Identifier: GPL-3.0-or-later
#include "FileSave.h"

#include "toolkit/FileAccess.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace content {

namespace {

QByteArray native(const QString& path)
{
    return QFile::encodeName(path);
}

QString cannotWrite(const QString& path, int error)
{
    return QStringLiteral("impossible d'écrire %1 : %2").arg(path, tk::systemErrorText(error));
}

// One file being replaced: its new bytes in a hidden file beside it until
// the rename, and a second name for the old file so that it can be put back.
struct Replacement {
    QString target;
    QString temporary;
    QString backup;
    bool existed = false;
    bool replaced = false;
};

// A hidden name beside path, for what is being written or put aside.
QString besideName(const QString& path, const char* what)
{
    const QFileInfo info(path);
    return info.absoluteDir().filePath(
        QStringLiteral(".%1.%2-%3")
            .arg(info.fileName(), QLatin1String(what))
            .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')));
}

// Makes *made, a name beside path that nothing held, with make(name) (a
// system call that fails with EEXIST when the name is taken).
template <class Make>
int makeBeside(const QString& path, const char* what, QString* made, Make make)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        *made = besideName(path, what);
        const int result = make(native(*made));
        if (result >= 0 || errno != EEXIST) {
            if (result < 0)
                made->clear();
            return result;
        }
    }
    made->clear();
    errno = EEXIST;
    return -1;
}

// The new file: O_EXCL and O_NOFOLLOW, so that nobody's link or file is
// ever written through.
int createBeside(const QString& path, QString* made)
{
    return makeBeside(path, "nouveau", made, [](const QByteArray& name) {
        return ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    });
}

bool writeAll(int fd, const QByteArray& bytes)
{
    const char* at = bytes.constData();
    qint64 left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, at, size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = EIO;
            return false;
        }
        at += n;
        left -= n;
    }
    return true;
}

// What stands at the target may be replaced: a regular file we may write, or
// nothing. A link is refused by name, whatever it points to.
bool checkTarget(Replacement& r, struct stat* old, QString* error)
{
    if (::lstat(native(r.target).constData(), old) != 0) {
        if (errno == ENOENT)
            return true;
        *error = cannotWrite(r.target, errno);
        return false;
    }
    if (S_ISLNK(old->st_mode)) {
        *error = QStringLiteral("%1 est un lien symbolique (vers %2) : l'outil n'écrit jamais à "
                                "travers un lien, rien n'est changé")
                     .arg(r.target, QFileInfo(r.target).symLinkTarget());
        return false;
    }
    if (!S_ISREG(old->st_mode)) {
        *error = cannotWrite(r.target, S_ISDIR(old->st_mode) ? EISDIR : tk::kNotRegularFile);
        return false;
    }
    if (::access(native(r.target).constData(), W_OK) != 0) {
        *error = cannotWrite(r.target, errno);
        return false;
    }
    r.existed = true;
    return true;
}

// Writes the new bytes into a new file beside the target, on the disk for
// good before it returns.
bool writeBeside(Replacement& r, const QByteArray& bytes, const struct stat& old, QString* error)
{
    const int fd = createBeside(r.target, &r.temporary);
    if (fd < 0) {
        *error = cannotWrite(r.target, errno);
        return false;
    }
    bool ok = true;
    if (r.existed) {
        // The file keeps its permissions, and its owner where we may give it.
        ok = ::fchmod(fd, old.st_mode & 07777) == 0;
        if (ok && ::geteuid() == 0)
            (void)!::fchown(fd, old.st_uid, old.st_gid);
    }
    ok = ok && writeAll(fd, bytes) && ::fsync(fd) == 0;
    const int failure = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        *error = cannotWrite(r.target, errno);
        return false;
    }
    if (!ok)
        *error = cannotWrite(r.target, failure);
    return ok;
}

void removeIfMade(const QString& path)
{
    if (!path.isEmpty())
        ::unlink(native(path).constData());
}

void syncFolderOf(const QString& path)
{
    const int fd = ::open(native(QFileInfo(path).absolutePath()).constData(),
                          O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

namespace {

QByteArray digestOf(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

// The file's bytes, or nothing for a file too large or that cannot be read.
bool readRegular(const QString& path, QByteArray* bytes, int* why)
{
    QFile file;
    if (!tk::openRegularFile(file, path, true, why))
        return false;
    if (file.size() > kMaxFileBytes) {
        *why = EFBIG;
        return false;
    }
    errno = 0;
    *bytes = file.read(kMaxFileBytes + 1);
    if (file.error() != QFileDevice::NoError || bytes->size() > kMaxFileBytes) {
        *why = errno != 0 ? errno : EFBIG;
        bytes->clear();
        return false;
    }
    return true;
}

} // namespace

FileStamp stampOf(const QString& path)
{
    struct stat st;
    FileStamp stamp;
    if (::lstat(native(path).constData(), &st) != 0)
        return stamp;
    stamp.exists = true;
    QByteArray bytes;
    int why = 0;
    if (S_ISREG(st.st_mode) && readRegular(path, &bytes, &why))
        stamp.digest = digestOf(bytes);
    else
        stamp.digest = "mode " + QByteArray::number(uint(st.st_mode), 8);
    return stamp;
}

bool readFile(const QString& path, QByteArray* bytes, QString* error, FileStamp* stamp)
{
    int why = 0;
    if (!readRegular(path, bytes, &why)) {
        if (why == EFBIG)
            *error = QStringLiteral("%1 est trop gros pour être une liste de mots ou un fichier "
                                    "de phrases (plus de %2 Mo) : il n'est pas lu")
                         .arg(path)
                         .arg(kMaxFileBytes >> 20);
        else
            *error =
                QStringLiteral("impossible d'ouvrir %1 : %2").arg(path, tk::systemErrorText(why));
        if (stamp)
            *stamp = stampOf(path);
        return false;
    }
    if (stamp)
        *stamp = {true, digestOf(*bytes)};
    return true;
}

bool replaceFiles(const QList<NewFile>& files, QString* error)
{
    QList<Replacement> all;
    const auto undo = [&all]() {
        for (Replacement& r : all) {
            if (r.replaced) {
                if (!r.backup.isEmpty())
                    ::rename(native(r.backup).constData(), native(r.target).constData());
                else if (!r.existed)
                    ::unlink(native(r.target).constData());
                r.backup.clear();
            }
            removeIfMade(r.temporary);
            removeIfMade(r.backup);
        }
    };

    // Every new file written in full first; nothing replaced yet.
    for (const NewFile& file : files) {
        all.append(Replacement{
            QDir::cleanPath(QFileInfo(file.path).absoluteFilePath()), {}, {}, false, false});
        Replacement& r = all.last();
        struct stat old;
        if (!checkTarget(r, &old, error) || !writeBeside(r, file.bytes, old, error)) {
            undo();
            return false;
        }
    }
    // A second name for each old file, so that it can be put back if a later
    // rename fails. Where the disk takes no such link there is no way back,
    // but the renames that follow hardly ever fail.
    for (Replacement& r : all) {
        if (r.existed)
            makeBeside(r.target, "ancien", &r.backup, [&r](const QByteArray& name) {
                return ::link(native(r.target).constData(), name.constData());
            });
    }
    for (Replacement& r : all) {
        if (::rename(native(r.temporary).constData(), native(r.target).constData()) != 0) {
            *error = cannotWrite(r.target, errno);
            undo();
            return false;
        }
        r.temporary.clear();
        r.replaced = true;
    }
    for (Replacement& r : all) {
        removeIfMade(r.backup);
        syncFolderOf(r.target);
    }
    return true;
}

} // namespace content
