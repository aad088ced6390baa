#!/bin/sh
# Checks every C++ file of the tree against the project's .clang-format.
#   check_format.sh [CLANG_FORMAT]   (default clang-format-14)
# Names each file that is off the format; fix with: clang-format-14 -i FILE...
set -eu
cd "$(dirname "$0")/../.."
formatter=${1:-clang-format-14}
command -v "$formatter" >/dev/null || { echo "$formatter not found (scripts/setup.sh installs it)"; exit 1; }
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  list() { git ls-files --cached --others --exclude-standard -- '*.h' '*.cpp' '*.inl'; }
else
  list() { find . -path ./build -prune -o \( -name '*.h' -o -name '*.cpp' -o -name '*.inl' \) -print; }
fi
# clang-format reports each misplaced line as "FILE:LINE:COL: error: code should be clang-formatted".
off=$(list | xargs -r -P8 -n40 "$formatter" --dry-run -Werror 2>&1 \
      | sed -n 's/^\(.*\):[0-9]*:[0-9]*: error: code should be clang-formatted.*/\1/p' | sort -u)
if [ -n "$off" ]; then
  echo "Off the project format (fix with: $formatter -i FILE...):"
  echo "$off" | sed 's/^/  /'
  exit 1
fi
