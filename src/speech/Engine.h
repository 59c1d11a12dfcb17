// SPDX-License-Identifier: GPL-3.0-or-later
// The voice module (eSpeak NG and the sound server) is loaded only when the
// voice is on: with the voice off, nothing of it is in the process.
#pragma once

#include "speech/Voice.h"

#include <QString>
#include <memory>

namespace speech {

// The module's file name. The program looks for it beside itself, where the
// build puts it and where it is installed.
extern const char* const kModuleName;

// Loads the module from the given file, or from the usual places when none
// is given, and makes its voice. None, after one line on stderr, when it
// cannot be loaded.
std::unique_ptr<Voice> loadEngine(const QString& moduleFile = QString());

} // namespace speech
