// SPDX-License-Identifier: GPL-3.0-or-later
// The pictures stored with the program (src/assets), each reached by what it
// is rather than by its resource name.
//
// Each picture is stored at the layout's size and at twice it ("name@2x").
// Where the windows are drawn at more than one device pixel per layout pixel
// (a zoomed program, a scaled desktop), the larger one is taken, marked with
// its pixel ratio so that it keeps its place and size in the layout and is
// drawn sharp.
#pragma once

#include <QByteArray>
#include <QIcon>
#include <QPixmap>

namespace tk {

// The program's icon, 16 to 256 pixels, the 32 x 32 one in 256 colours as
// the program file's: the icon of every window, and (at 32 x 32) the star of
// the exercise windows' star row. Loaded once.
QIcon applicationIcon();
// The star of the exercise windows' star row, 32 x 32 in the layout: the
// icon, or its drawing at twice the size.
QPixmap starPicture();
// The same in the sizes of title bars and task bars only, 16 to 48 pixels:
// quicker to load, for the windows shown before the larger sizes are.
QIcon applicationIconSmall();
// The mascot the exercise windows show before any mascot file is loaded.
QPixmap mascotPicture();
// The menu's exit image before Grandioui.bmp or Grandinon.bmp is loaded.
QPixmap exitPicture();
// The exercise windows' 800 x 600 background, decoded from its stored JPEG:
// where the larger pictures serve, at the device pixels the windows draw it
// at; null when the program carries none or it cannot be decoded.
QPixmap backgroundPicture();

// The pixel ratio of the stored pictures taken: 2 where the windows are
// drawn at more than 1.25 device pixels per layout pixel, else 1.
qreal storedPictureRatio();

} // namespace tk
