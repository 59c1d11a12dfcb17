// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/HostileFiles.h"

#include "support/Bytes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <sys/stat.h>

namespace testing {
namespace {

// The JSON is parsed on the first call and kept for the rest of the run, so hostileKinds and
// plantHostile read the same copy.
const QJsonObject& catalogue()
{
    static const QJsonObject loaded = [] {
        QFile file(QStringLiteral(GRANDIPETI_HOSTILE_FILES));
        if (!file.open(QIODevice::ReadOnly))
            qFatal("cannot read %s", GRANDIPETI_HOSTILE_FILES);
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
        // A parse error is caught here too: fromJson then returns a null document, which is not an
        // object.
        if (!document.isObject())
            qFatal("%s: %s", GRANDIPETI_HOSTILE_FILES, qPrintable(error.errorString()));
        return document.object();
    }();
    return loaded;
}

// Fills in the file's name at every "%s". A missing key arrives as an undefined value, whose
// toArray() is empty, so a kind without such messages gets an empty list.
QStringList messages(const QJsonValue& list, const QString& name)
{
    QStringList out;
    for (const QJsonValue& text : list.toArray())
        out << text.toString().replace(QLatin1String("%s"), name);
    return out;
}

// Makes the content of the kinds that are ordinary files; plantHostile handles directories, links,
// FIFOs and sparse files before it gets here. Only "cut" and "patch" use valid. A number missing
// from the maker reads as 0.
QByteArray madeBytes(const QJsonObject& maker, const QByteArray& valid)
{
    const QString make = maker.value(QLatin1String("make")).toString();
    if (make == QLatin1String("bytes"))
        return QByteArray(maker.value(QLatin1String("length")).toInt(), '\0');
    if (make == QLatin1String("noise")) {
        const int factor = maker.value(QLatin1String("factor")).toInt();
        const int offset = maker.value(QLatin1String("offset")).toInt();
        QByteArray noise;
        // Computed, not random, so each run gets the same bytes: factor 7 and offset 3 give 3, 10,
        // 17 and so on, wrapping at 256.
        for (int i = 0; i < maker.value(QLatin1String("length")).toInt(); ++i)
            noise.append(char((i * factor + offset) % 256));
        // The index must lie below "length": assigning through it does not lengthen the array.
        noise[maker.value(QLatin1String("nul")).toInt()] = '\0';
        return noise;
    }
    if (make == QLatin1String("cut")) {
        const QJsonValue keep = maker.value(QLatin1String("keep"));
        // Any string in "keep" means half, rounded down: 101 bytes leave 50. A number is the count
        // of leading bytes kept.
        return valid.left(keep.isString() ? valid.size() / 2 : keep.toInt());
    }
    if (make == QLatin1String("patch")) {
        QByteArray data = maker.value(QLatin1String("text")).toString().toLatin1();
        for (const QJsonValue number : maker.value(QLatin1String("le32")).toArray()) {
            const quint32 n = quint32(number.toInteger());
            // Lowest byte first, whatever the machine's own order: 258 is appended as 02 01 00 00.
            for (int shift = 0; shift < 32; shift += 8)
                data.append(char((n >> shift) & 0xFF));
        }
        QByteArray patched = valid;
        // Overwrites as many bytes as it puts in, so a patch that ends inside valid leaves the
        // size and all later offsets unchanged.
        patched.replace(maker.value(QLatin1String("at")).toInt(), data.size(), data);
        return patched;
    }
    if (make == QLatin1String("records")) {
        const int first = maker.value(QLatin1String("first")).toInt();
        const int last = maker.value(QLatin1String("last")).toInt();
        const int records = maker.value(QLatin1String("records")).toInt();
        const QJsonArray texts = maker.value(QLatin1String("texts")).toArray();
        const QByteArray low(40, texts.at(0).toString().at(0).toLatin1());
        const QByteArray high(40, texts.at(1).toString().at(0).toLatin1());
        QByteArray out;
        // Each record takes 82 bytes: a length byte and 40 letters, twice. The first length climbs
        // while the second falls, their sum staying first + last: from 1 to 40 the pairs run 1/40,
        // 2/39, 3/38. The loop stops after last or after "records" records, whichever comes first.
        for (int length = first; length <= last && length < first + records; ++length)
            out += char(length) + low + char(last - length + first) + high;
        return out;
    }
    qFatal("unknown way to make a hostile file: %s", qPrintable(make));
}

} // namespace

QList<HostileKind> hostileKinds(const QString& family, const QString& name)
{
    for (const QJsonValue files : catalogue().value(QLatin1String("files")).toArray()) {
        const QJsonObject object = files.toObject();
        if (object.value(QLatin1String("family")).toString() != family)
            continue;
        QList<HostileKind> kinds;
        for (const QJsonValue entry : object.value(QLatin1String("kinds")).toArray()) {
            const QJsonObject kind = entry.toObject();
            // The values follow the field order of HostileKind; the two message lists have the
            // same type, so swapping them would still compile.
            kinds.append({kind.value(QLatin1String("kind")).toString(),
                          messages(kind.value(QLatin1String("says")), name),
                          messages(kind.value(QLatin1String("says at opening")), name)});
        }
        return kinds;
    }
    qFatal("no family of hostile files %s", qPrintable(family));
}

// A kind absent from the catalogue yields an empty maker, falls through to madeBytes and stops the
// run there.
void plantHostile(const QString& path, const QString& kind, const QByteArray& valid)
{
    const QJsonObject maker =
        catalogue().value(QLatin1String("kinds")).toObject().value(kind).toObject();
    const QString make = maker.value(QLatin1String("make")).toString();
    if (make == QLatin1String("directory")) {
        QDir().mkpath(path);
    } else if (make == QLatin1String("link")) {
        // Relative to the program's folder; /dev/zero stays itself.
        const QString to =
            QFileInfo(path).dir().filePath(maker.value(QLatin1String("to")).toString());
        QFile::link(to, path);
    } else if (make == QLatin1String("fifo")) {
        // Nobody ever writes to it: reading it would wait for ever.
        if (::mkfifo(QFile::encodeName(path).constData(), 0644) != 0)
            qFatal("cannot make the FIFO %s", qPrintable(path));
    } else if (make == QLatin1String("sparse")) {
        // No line break, and sparse so that it costs no disk.
        QFile file(path);
        // Widened before the shift, since 2048 MiB would already overflow an int.
        if (!file.open(QIODevice::WriteOnly) ||
            !file.resize(qint64(maker.value(QLatin1String("mib")).toInt()) << 20))
            qFatal("cannot make %s", qPrintable(path));
    } else {
        testfiles::writeBytes(path, madeBytes(maker, valid));
    }
}

} // namespace testing
