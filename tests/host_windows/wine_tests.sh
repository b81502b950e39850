#!/usr/bin/env bash
# The Windows host's tests, driven from the Linux build:
#   wine_tests.sh build  SOURCE_ROOT BUILD_DIR   cross-compile mirabo.exe and the test pieces
#   wine_tests.sh prefix PREFIX_DIR              a fresh Wine prefix reporting Windows 10
#   wine_tests.sh run    BUILD_DIR PREFIX_DIR    run the tests under Wine on a virtual display
set -euo pipefail

export WINEDEBUG=-all

case "$1" in
  build)
    root=$(realpath "$2") build=$(realpath -m "$3")
    cmake -S "$root/tests/host_windows/cross" -B "$build" -G Ninja \
      -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" -DCMAKE_BUILD_TYPE=Debug -DMIRABO_WERROR=ON
    cmake --build "$build" -j2
    ;;
  prefix)
    WINEPREFIX=$(realpath -m "$2")
    export WINEPREFIX
    # Starts afresh, but removes nothing that is not a Wine prefix.
    if [ -e "$WINEPREFIX/system.reg" ]; then rm -rf "$WINEPREFIX"; fi
    mkdir -p "$WINEPREFIX"
    # No .NET or HTML engine: nothing here uses them and there is nothing to download them from.
    WINEDLLOVERRIDES="mscoree,mshtml=" wine wineboot --init
    wine winecfg -v win10
    wineserver -w
    ;;
  run)
    build=$(realpath "$2")
    WINEPREFIX=$(realpath "$3")
    export WINEPREFIX
    # Wine's own dwmapi keeps no window attributes; the test double beside the programs does.
    export WINEDLLOVERRIDES="dwmapi=n,b"
    cd "$build/bin"
    # A display of its own, large enough for the window at 200 % (2560 x 1440 and its frame):
    # windows never grow past the screen.
    xvfb-run -a -s "-screen 0 2800x1800x24" \
      sh -c 'status=0; wine host_windows_tests.exe || status=$?; wineserver -k || true; exit $status'
    ;;
  *)
    echo "usage: $0 build|prefix|run ..." >&2
    exit 2
    ;;
esac
