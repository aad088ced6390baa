#pragma once

// The built-in bundle's folder (as installed by the build).
const char* BuiltInBundleDir();

// "--check-content [DIR]": checks a content bundle (default: the built-in
// one), prints each problem with its address and answers the exit code: 0
// when clean, 1 when there are problems, 2 for a bad command line.
// `args` are the words after the flag.
int RunContentCheckCommand(int argc, const char* const* args);
