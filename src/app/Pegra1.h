// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up: the application, its title and icon, the screen set, the loop.
#pragma once

#include <QString>
#include <functional>
#include <memory>

class ScreenSet;

// Runs the program until the main window closes; returns the exit status.
int runPegra1(int argc, char** argv);

// The steps before the application object is made: the font configuration
// read on a thread of its own, the zoom for the screen (which Qt takes only
// as it starts). The benchmarks start the program through here too.
void preparePegra1Application();

// The steps between creating the application object and running its loop:
// title, font substitutes, activation tracking, the
// main menu made and shown (the icon with it); the nine other windows follow
// after the menu's first paint. The benchmarks start the program through here
// too. The screen set returned lives until the loop has ended.
std::unique_ptr<ScreenSet> startPegra1();

// For the benchmarks: a function told the end of each step of start-up, by
// name: "fonts", each window's objectName as it is made, "shown". None by
// default.
void setStartupStepWatcher(std::function<void(const QString& step)> watcher);
// Tells the watcher, if any, that a step has ended.
void startupStepDone(const QString& step);
