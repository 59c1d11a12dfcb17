// Start-up: the application, its title and icon, the screen set, the loop.
#pragma once

// Runs the program until the main window closes; returns the exit status.
int runPegra1(int argc, char** argv);
