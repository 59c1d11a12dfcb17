// SPDX-License-Identifier: GPL-3.0-or-later
// Opening the program's files for reading, for the program and the teachers'
// tool alike. Whatever lies at a file's place (a FIFO nobody writes to, a link
// to /dev/zero, a directory), opening never blocks and only a regular file
// opens: the rest fails as a file that cannot be read would. And the French
// wording of the system's errors, for the tool and the teachers' window.
#pragma once

#include <QString>

class QFile;

namespace tk {

// Not an errno value: what stands at the place is not a regular file.
constexpr int kNotRegularFile = -1;

// Opens path read-only into file (closing what file held), after checking
// that it is a regular file, without ever waiting on it. On failure returns
// false and sets *error, when given, to the errno value or kNotRegularFile.
// unbuffered: reads go straight to the system (the records of the sentence
// file); otherwise QFile buffers (the bitmap reader peeks ahead).
bool openRegularFile(QFile& file, const QString& path, bool unbuffered, int* error = nullptr);

// The French words for a system error (an errno value or kNotRegularFile),
// without a capital or a full stop, to follow "impossible d'écrire X : ".
QString systemErrorText(int error);

} // namespace tk
