// SPDX-License-Identifier: GPL-3.0-or-later
// "--voix" and "--sans-voix" on the command line: they switch the voice on
// or off whatever the settings files say. The one place they are read.
#pragma once

#include <optional>

// Removes every "--voix" and "--sans-voix" from the arguments, the rest kept
// in order; answers what the last one asks, none when neither is given.
std::optional<bool> takeVoiceArguments(int& argc, char** argv);

// Whether the voice speaks: the command line's word over the settings files.
bool voiceWanted(std::optional<bool> fromCommandLine);
