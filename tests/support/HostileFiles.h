// SPDX-License-Identifier: GPL-3.0-or-later
// The hostile files put beside the program, read from tests/hostile-files.json:
// the soak swaps in the same kinds, made the same way, and takes the same
// messages as the error boxes they explain.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace testing {

struct HostileKind {
    QString kind;
    // The messages of the step that uses the file, the file's name filled in.
    QStringList says;
    // The sentence file's: the messages when exercise 4 opens.
    QStringList saysAtOpening;
};

// The kinds for one family of files ("pictures", "word list", "sentence
// file"), in the order tests/hostile-files.json lists them, with what they
// say for the file name.
QList<HostileKind> hostileKinds(const QString& family, const QString& name);

// Puts a hostile file of the given kind at path. valid is the good file,
// which the damaged copies among the kinds are made from.
void plantHostile(const QString& path, const QString& kind, const QByteArray& valid = {});

} // namespace testing
