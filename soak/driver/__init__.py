# SPDX-License-Identifier: GPL-3.0-or-later
"""The soak's driver, one module per job; soak/monkey.py is its command.

soak     the run: lives one after another, input, snapshots, the end
lives    one start of the program, and how each life ended
probe    snapshots from the program's event loop, and how long they take
checks   what a snapshot shows that no play can reach
memory   memory and open files from /proc, and their growth
inputs   input sent through the real X server
choosing what the monkey does next
report   the figures and the checks printed at the end
files    the files beside the program, good, hostile or missing
desktop  the X display, the window manager and the sound server
windows  the program's windows and widgets by name, and where they lie
limits   the times and bounds the run holds the program to
"""
