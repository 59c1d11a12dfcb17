// SPDX-License-Identifier: GPL-3.0-or-later
// The file system calls the teachers' tool makes, as the system sees them:
// this test's own definitions of open, fsync and rename stand in front of the
// C library's for the whole process, note each call while a CallRecord
// lives, and pass it on. So a test can check the order of what a save does
// (the new file on the disk before it takes the old one's name) and what a
// refusal never does (open a device), on the tool's real code.
#pragma once

#include <QByteArray>
#include <QList>

namespace calls {

struct Call {
    QByteArray what; // "open", "fsync" or "rename"
    QByteArray path; // the path opened, or renamed from
    QByteArray to;   // renamed to
    int fd = -1;     // opened, or synced
};

class CallRecord {
public:
    CallRecord();
    ~CallRecord();
    CallRecord(const CallRecord&) = delete;
    CallRecord& operator=(const CallRecord&) = delete;

    QList<Call> calls() const;
};

} // namespace calls
