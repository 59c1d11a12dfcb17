// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/SwitchArguments.h"

#include <cstring>

// Strips one switch's two words out of argv in place, then lets their answer, when there is one,
// outrank the settings files.
std::optional<bool> takeSwitchArguments(int& argc, char** argv, const Switch& which)
{
    std::optional<bool> on;
    int kept = argc > 0 ? 1 : 0;
    for (int i = kept; i < argc; ++i) {
        if (std::strcmp(argv[i], which.on) == 0)
            on = true;
        else if (std::strcmp(argv[i], which.off) == 0)
            on = false;
        else
            argv[kept++] = argv[i];
    }
    // For "grandipeti --voix --help" kept ends at 2, so argv[2] becomes the closing null.
    if (argc > 0)
        argv[kept] = nullptr;
    argc = kept;
    return on;
}

bool switchWanted(const Switch& which, std::optional<bool> fromCommandLine)
{
    return fromCommandLine ? *fromCommandLine : fmt::switchBySettings(which.key);
}
