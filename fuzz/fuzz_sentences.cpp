// SPDX-License-Identifier: GPL-3.0-or-later
// The sentence file as opening exercise 4 reads it.
#include "FuzzFile.h"
#include "Planted.h"
#include "toolkit/Error.h"
#include "words/SentenceFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    writeFuzzFile("adresse.adr", data, size);
    crashIfPlanted(data, size);
    // Kept from one input to the next, so each load meets whatever the earlier ones left in the
    // table.
    static SentenceTable table;
    try {
        table.load(QStringLiteral("adresse.adr"));
    } catch (const tk::Error&) {
    }
    // Also reached after a caught tk::Error: even a load that fails must leave both texts of
    // records 1 to kRecords within kCapacity.
    for (int n = 1; n <= SentenceTable::kRecords; ++n)
        if (table.record(n).sentence.size() > SentenceTable::kCapacity ||
            table.record(n).corrected.size() > SentenceTable::kCapacity)
            abort();
    return 0;
}
