// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up: the application, its title and icon, the screen set, the loop.
#pragma once

#include <memory>

class ScreenSet;

// Runs the program until the main window closes; returns the exit status.
int runPegra1(int argc, char** argv);

// The steps between creating the application object and running its loop:
// title, the zoom for the screen, font substitutes, activation tracking, the
// ten windows (and the icon with them), and the main menu shown. The benchmarks start the program
// through here too. The screen set returned lives until the loop has ended.
std::unique_ptr<ScreenSet> startPegra1();
