// SPDX-License-Identifier: GPL-3.0-or-later
// The boxes in which exercises 3 and 4 show the word and the sentence to the
// pupil (Memo1 of each window): where they lie and how tall their letters are.
// The windows and the teachers' preview of a line both take them from here.
#pragma once

#include <QRect>

namespace shown {

struct Box {
    QRect geometry;
    int pixels; // letter height, in both letter styles
};

inline const Box word{QRect(432, 164, 265, 65), 48};
inline const Box sentence{QRect(88, 164, 609, 45), 29};

} // namespace shown
