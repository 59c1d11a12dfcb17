// SPDX-License-Identifier: GPL-3.0-or-later
// Every French phrase the program says, and how a letter is named.
#pragma once

#include "speech/Voice.h"

#include <QChar>
#include <QString>

namespace speech {

// The phrase of an event about an item, as said.
QString phrase(Event event, const QString& item = QString());

// Whether the child types on the on-screen keyboard, whose case key makes
// the capitals, rather than on a real one with its shift key: what the
// phrases that ask for a capital say about typing one.
void setKeysOnScreen(bool onScreen);

// Whether a letter's name carries its case: "bé" or "bé majuscule".
enum class Case { unsaid, said };

// A letter by its French name: "bé", "double vé", "e accent aigu", "o e lié";
// "majuscule" or "minuscule" after it where the case is said. A character
// that is no letter is said as it is.
QString letterName(QChar letter, Case caseSaid);

// A word letter by letter, the names apart by semicolons (a pause each),
// cases unsaid.
QString spelled(const QString& word);

} // namespace speech
