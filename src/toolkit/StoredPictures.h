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
#include <QRect>
#include <QSize>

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
// The scene behind the exercise windows, in the layout's pixels: the
// 800 x 600 picture they are laid out on, at the origin, and around it the
// same scene going on for the margins of wider and taller windows (to 8:3
// across and 5:4 down, and more).
constexpr QRect kSceneRect(-400, -80, 1600, 760);

// The exercise windows' background, decoded from its stored JPEG: the
// layout's picture and `around` more of the scene on each side across
// (width) and down (height), at most what the scene holds. At the device
// pixels the windows draw it at, so that it is drawn as it is; its middle is
// the layout's picture. Null when the program carries none or it cannot be
// decoded.
QPixmap backgroundPicture(QSize around = QSize(0, 0));

// The pixel ratio of the stored pictures taken: 2 where the windows are
// drawn at more than 1.25 device pixels per layout pixel, else 1.
qreal storedPictureRatio();

} // namespace tk
