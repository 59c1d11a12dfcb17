// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/FileAccess.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tk {

namespace {

// The constant false lets a caller store the reason and leave in one return statement.
bool fail(int* error, int value)
{
    if (error)
        *error = value;
    return false;
}

// Called only for a mode that S_ISREG has refused. A directory keeps its errno value, so that
// systemErrorText() can name it as a folder.
int kindError(mode_t mode)
{
    return S_ISDIR(mode) ? EISDIR : kNotRegularFile;
}

} // namespace

bool openRegularFile(QFile& file, const QString& path, bool unbuffered, int* error)
{
    // An open QFile refuses to be opened again. As this comes before the checks, file ends up
    // closed even when the call fails.
    file.close();
    const QByteArray native = QFile::encodeName(path);
    // Looked at before it is opened, so that no device is ever opened (some
    // act on being opened); looked at again once open, in case it was swapped.
    struct stat seen;
    // stat() follows symbolic links, so a link is judged by what it leads to: one to a regular
    // file passes, one to a device does not.
    if (::stat(native.constData(), &seen) != 0)
        return fail(error, errno);
    if (!S_ISREG(seen.st_mode))
        return fail(error, kindError(seen.st_mode));
    // O_NONBLOCK: a FIFO put there in between opens at once instead of
    // waiting for a writer, and is then refused below.
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return fail(error, errno);
    struct stat opened;
    // Keeps the reason from before ::close(), which may change errno. 0 means that the descriptor,
    // asked directly and not through its path, is a regular file.
    int why = 0;
    if (::fstat(fd, &opened) != 0)
        why = errno;
    else if (!S_ISREG(opened.st_mode))
        why = kindError(opened.st_mode);
    if (why != 0) {
        ::close(fd);
        return fail(error, why);
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    QIODevice::OpenMode mode = QIODevice::ReadOnly;
    if (unbuffered)
        mode |= QIODevice::Unbuffered;
    // Once this succeeds, the descriptor belongs to file and is closed with it. Until then each
    // failing path has to close it here.
    if (!file.open(fd, mode, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return fail(error, EIO);
    }
    return true;
}

QString systemErrorText(int error)
{
    // Errno values are positive, so kNotRegularFile (-1) can share the switch with them.
    switch (error) {
    case kNotRegularFile:
        return QStringLiteral("ce n'est pas un fichier ordinaire (un tube, un périphérique "
                              "ou un autre fichier spécial)");
    case ENOENT:
        return QStringLiteral("fichier ou dossier introuvable");
    case EACCES:
    case EPERM:
        return QStringLiteral("permission refusée");
    case ENOSPC:
        return QStringLiteral("plus de place sur le disque");
    case EDQUOT:
        return QStringLiteral("quota de disque dépassé");
    case EROFS:
        return QStringLiteral("le disque est en lecture seule");
    case EISDIR:
        return QStringLiteral("c'est un dossier");
    case ENOTDIR:
        return QStringLiteral("une partie du chemin n'est pas un dossier");
    case ELOOP:
        return QStringLiteral("trop de liens symboliques à suivre");
    case EMLINK:
        return QStringLiteral("trop de liens");
    case ENAMETOOLONG:
        return QStringLiteral("nom trop long");
    case EFBIG:
        return QStringLiteral("fichier trop gros");
    case EIO:
        return QStringLiteral("erreur de lecture ou d'écriture sur le disque");
    case EBUSY:
    case ETXTBSY:
        return QStringLiteral("fichier occupé");
    case EEXIST:
        return QStringLiteral("le fichier existe déjà");
    // Keeps the number for whatever has no wording above: EINVAL, 22 on Linux, gives "erreur du
    // système numéro 22".
    default:
        return QStringLiteral("erreur du système numéro %1").arg(error);
    }
}

} // namespace tk
