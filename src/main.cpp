// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Pegra1.h"

// Hands the command line to runPegra1 and returns its result as the exit code.
int main(int argc, char** argv)
{
    return runPegra1(argc, argv);
}
