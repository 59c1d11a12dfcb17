// The ten windows of the program, each created once and held in its global.
#pragma once

// Creates the ten windows hidden, in their fixed order; the main menu first
// becomes the main form.
void createScreenSet();
// Destroys them in the reverse order and clears the globals.
void destroyScreenSet();
