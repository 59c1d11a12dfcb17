// SPDX-License-Identifier: GPL-3.0-or-later
// The whole toolkit layer in one include.
#pragma once

#include "toolkit/Accessible.h"
#include "toolkit/Colours.h"
#include "toolkit/Dialogs.h"
#include "toolkit/Error.h"
#include "toolkit/Fonts.h"
#include "toolkit/Form.h"
#include "toolkit/Image.h"
#include "toolkit/Memo.h"
#include "toolkit/Memory.h"
#include "toolkit/Random.h"
#include "toolkit/SharedIcons.h"
#include "toolkit/StoredPictures.h"
#include "toolkit/Widgets.h"
