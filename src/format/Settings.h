// SPDX-License-Identifier: GPL-3.0-or-later
// The program's settings file, grandipeti/grandipeti.conf: the user's under
// $XDG_CONFIG_HOME (~/.config by default) over the school's under each of
// $XDG_CONFIG_DIRS (/etc/xdg by default, the first listed first). Lines of
// "key=value"; a line starting with "#" is a comment. Each key is a switch,
// "oui" or "non":
//   voix=oui      the instructions are read aloud
//   clavier=oui   exercises 2, 3 and 4 show their on-screen keyboard at
//                 every opening, not only once the child touches the window
//   contraste=oui every text stands out strongly from what is behind it,
//                 for the children who see poorly
// The program reads it at start-up; the teachers' window writes the user's.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace fmt {

// "grandipeti/grandipeti.conf" under the user's configuration folder.
QString userSettingsFile();
// The school's files, the one that wins first.
QStringList schoolSettingsFiles();

// The switches' keys.
inline constexpr char kVoiceKey[] = "voix";
inline constexpr char kKeyboardKey[] = "clavier";
inline constexpr char kContrastKey[] = "contraste";

// The switch as one file sets it; none when the file or the key is absent
// or its value is neither "oui" nor "non".
std::optional<bool> switchIn(const QString& file, const QByteArray& key);

// The switch as the files set it, the user's over the school's; off when
// neither says.
bool switchBySettings(const QByteArray& key);

// A settings file's text with the switch set, its other lines kept. The
// teachers' window writes it with its safe save.
QByteArray withSwitch(const QByteArray& settings, const QByteArray& key, bool on);

} // namespace fmt
