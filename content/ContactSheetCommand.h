#pragma once

// "--contact-sheet FILE [DIR]": draws every picture of a content bundle
// (default: the built-in one) at 64 pixels in a labelled grid and writes it
// to FILE as a PNG, so the art can be reviewed at a glance. Drawn off screen
// by the software renderer, through the game's own asset loading and UI
// drawing. Answers the exit code: 0 when written, 1 when it could not be,
// 2 for a bad command line. `args` are the words after the flag.
int RunContactSheetCommand(int argc, const char* const* args);
