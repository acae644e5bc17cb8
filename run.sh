#!/usr/bin/env bash
# Builds the program and starts it with a sample journal beside it.
#   ./run.sh          start on the current display
#   ./run.sh --xvfb   start on a virtual display (for machines without one)
# Only the program, its plug-ins and the sample journal's maker are built; ./test.sh builds the rest.
set -euo pipefail
cd "$(dirname "$0")"
source ./tools/setup.sh
ormel_install_packages
ormel_build rostrel korvath lumbra make_sample_journal

bin=build/bin
if [ ! -x "$bin/rostrel" ]; then
  echo "The program rostrel has not been built yet." >&2
  exit 1
fi
if [ ! -f "$bin/ormeldata.txt" ] && [ -x build/tools/make_sample_journal ]; then
  build/tools/make_sample_journal "$bin/ormeldata.txt"
fi
# Outside a desktop session (a root shell, a container) nobody made the user's runtime folder; Qt makes its own
# stand-in, as this does, but warns about it first.
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-/tmp/runtime-$(id -un)}"

if [ "${1:-}" = "--xvfb" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
    echo "rostrel runs on a virtual display ($DISPLAY): nothing of it shows on this screen."
    if command -v x11vnc >/dev/null; then
      echo "To see it, run in another terminal: x11vnc -display $DISPLAY -auth $XAUTHORITY -localhost"
      echo "and connect a VNC viewer to localhost: closing the main window there ends the program as usual."
    fi
    echo "Press Ctrl+C to end it at once (records deleted or edited in this run are then not saved)."
    exec "$1"' run "$bin/rostrel"
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "There is no display to show the program on. Start it on a desktop, or run ./run.sh --xvfb" >&2
  echo "to start it on a virtual display." >&2
  exit 1
fi
exec "$bin/rostrel"
