#!/bin/sh
# SPDX-License-Identifier: MIT
# Runs a window test on a display: a fresh Xvfb server by xvfb-run, else the display already
# set; with neither, the test is skipped (exit 77).
if command -v xvfb-run >/dev/null 2>&1; then
  exec xvfb-run -a -s "-screen 0 1920x1200x24" "$@"
fi
if [ -n "${DISPLAY:-}" ]; then
  exec "$@"
fi
echo "no display and no xvfb-run: the window test is skipped"
exit 77
