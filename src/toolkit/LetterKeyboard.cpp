// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/LetterKeyboard.h"

namespace tk {

namespace {
bool g_atEveryOpening = false;
} // namespace

void setKeyboardAtEveryOpening(bool shown)
{
    g_atEveryOpening = shown;
}

bool keyboardAtEveryOpening()
{
    return g_atEveryOpening;
}

} // namespace tk
