// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's yes/no switches on the command line: "--voix" and
// "--sans-voix", "--clavier" and "--sans-clavier", "--contraste" and
// "--sans-contraste" switch their setting on or off whatever the settings
// files say. The one place they are read.
#pragma once

#include "format/Settings.h"

#include <optional>

// A switch: its key in the settings files and its two words on the command line.
struct Switch {
    const char* key;
    const char* on;
    const char* off;
};

// The instructions read aloud.
inline constexpr Switch kVoiceSwitch{fmt::kVoiceKey, "--voix", "--sans-voix"};
// Exercises 2, 3 and 4's on-screen keyboard at every opening.
inline constexpr Switch kKeyboardSwitch{fmt::kKeyboardKey, "--clavier", "--sans-clavier"};
// The windows in high contrast.
inline constexpr Switch kContrastSwitch{fmt::kContrastKey, "--contraste", "--sans-contraste"};

// Removes every one of the switch's two words from the arguments, the rest
// kept in order; answers what the last one asks, none when neither is given.
std::optional<bool> takeSwitchArguments(int& argc, char** argv, const Switch& which);

// Whether the switch is on: the command line's word over the settings files.
bool switchWanted(const Switch& which, std::optional<bool> fromCommandLine);
