// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/VoiceArguments.h"

#include "format/Settings.h"

#include <cstring>

// Closes argv up over the two voice words, the last one given winning, and turns to the settings
// files when neither was there.
std::optional<bool> takeVoiceArguments(int& argc, char** argv)
{
    std::optional<bool> voice;
    int kept = argc > 0 ? 1 : 0;
    for (int i = kept; i < argc; ++i) {
        if (std::strcmp(argv[i], "--voix") == 0)
            voice = true;
        else if (std::strcmp(argv[i], "--sans-voix") == 0)
            voice = false;
        else
            argv[kept++] = argv[i];
    }
    if (argc > 0)
        argv[kept] = nullptr;
    argc = kept;
    return voice;
}

bool voiceWanted(std::optional<bool> fromCommandLine)
{
    // Tests for presence, not value: "--sans-voix" gives false here without the settings being
    // read.
    return fromCommandLine ? *fromCommandLine : fmt::switchBySettings(fmt::kVoiceKey);
}
