// SPDX-License-Identifier: GPL-3.0-or-later
#include "CallRecord.h"

#include <QMutex>

#include <cstdarg>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

namespace calls {
namespace {

// Stands in for the C library's open, open64, fsync and rename in a test: each forwards to the
// real function, then notes the call while a CallRecord is alive. The list is shared by the whole
// process, so this lock guards each access to it.
QMutex lock;
// Null while no CallRecord lives, and calls are then forwarded without being noted. There is one
// list, so only one record may live at a time.
QList<Call>* recording = nullptr;

void note(Call call)
{
    const QMutexLocker locked(&lock);
    if (recording)
        recording->append(std::move(call));
}

template <class Function>
Function next(const char* name)
{
    // RTLD_NEXT looks past this definition; calling the function by name would come back here
    // without end.
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

int openWith(const char* name, const char* path, int flags, va_list args)
{
    using Open = int (*)(const char*, int, ...);
    static const Open real = next<Open>(name);
    const mode_t mode = (flags & (O_CREAT | O_TMPFILE)) ? mode_t(va_arg(args, int)) : 0;
    const int fd = real(path, flags, mode);
    note({"open", path, {}, fd});
    return fd;
}

} // namespace

CallRecord::CallRecord()
{
    const QMutexLocker locked(&lock);
    recording = new QList<Call>;
}

CallRecord::~CallRecord()
{
    const QMutexLocker locked(&lock);
    delete recording;
    recording = nullptr;
}

QList<Call> CallRecord::calls() const
{
    const QMutexLocker locked(&lock);
    // A copy, so the caller can read it while other threads go on adding calls.
    return recording ? *recording : QList<Call>();
}

} // namespace calls

// The tool's calls, and Qt's: open and open64 are one call under two names,
// whichever the headers made of it.
extern "C" int open(const char* path, int flags, ...)
{
    va_list args;
    va_start(args, flags);
    const int fd = calls::openWith("open", path, flags, args);
    va_end(args);
    return fd;
}

extern "C" int open64(const char* path, int flags, ...)
{
    va_list args;
    va_start(args, flags);
    const int fd = calls::openWith("open64", path, flags, args);
    va_end(args);
    return fd;
}

extern "C" int fsync(int fd)
{
    using Fsync = int (*)(int);
    static const Fsync real = calls::next<Fsync>("fsync");
    const int result = real(fd);
    calls::note({"fsync", {}, {}, fd});
    return result;
}

extern "C" int rename(const char* from, const char* to)
{
    using Rename = int (*)(const char*, const char*);
    static const Rename real = calls::next<Rename>("rename");
    const int result = real(from, to);
    // rename has no descriptor, so -1 fills that field whether it succeeded or not.
    calls::note({"rename", from, to, -1});
    return result;
}
