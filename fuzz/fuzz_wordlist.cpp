// SPDX-License-Identifier: GPL-3.0-or-later
// The word list as "Nouveau mot" reads it: every line that can be drawn.
#include "FuzzFile.h"
#include "Planted.h"
#include "toolkit/Error.h"
#include "words/WordList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    writeFuzzFile("Mot.txt", data, size);
    crashIfPlanted(data, size);
    try {
        // The first byte picks the line drawn, as the draw does (0 to 150).
        const int n = size > 0 ? data[0] % 151 : 0;
        WordList list(QStringLiteral("Mot.txt"));
        const QString word = list.line(n, 6);
        if (word.size() > 6)
            abort();
    } catch (const tk::Error&) {
    }
    return 0;
}
