// SPDX-License-Identifier: GPL-3.0-or-later
// The program's command line, answered on the terminal before any window is
// made: --dossiers, --help, --version. Anything else is refused with one line
// on the standard error and exit status 2, so the program never starts on
// other files than the ones the user meant.
#pragma once

// Answers the arguments after the program's name (argc > 1) and returns the
// exit status.
int answerCommandLine(int argc, char** argv);

// The folder installed with the program, beside the program file: the
// lookups of the seven files use it from start-up on.
void findInstalledFolder();
