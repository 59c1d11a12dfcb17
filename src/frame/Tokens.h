// SPDX-License-Identifier: GPL-3.0-or-later
// The tokens a series is won with: a star lights for each right answer and
// the champion dialog comes at the last. The tally, the stars, their names
// and what the voice says of them follow it; the star row's layout and the
// champion's own texts ("8 Grandipetis de gagné") are written for it, and
// the tests hold them to it. The build reads it from here for the tests
// that run the program from outside, and the soak's probe reports it.
#pragma once

constexpr int kTokens = 8;
