# Shared by the Windows build and test commands: where the cross-built Qt and
# the Wine prefix live, and the Debian packages both need. Sourced.

# Outside the clone, so that a new clone on the same machine reuses the Qt
# build, which takes about 40 minutes on two cores.
ezp_win_cache="${EZP_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/ezp11009-windows}"
ezp_win_qt="$ezp_win_cache/qt6-mingw"
ezp_win_qt_version=6.4.2

ezp_win_sudo() {
    if [ "$(id -u)" -ne 0 ]; then sudo "$@"; else "$@"; fi
}

# Installs the program's own build packages and the given ones, as the
# Quick start commands do.
ezp_win_install() {
    . "$(dirname "${BASH_SOURCE[0]}")/../deps.sh"
    ezp_install_deps "$@"
}

ezp_win_have_qt() {
    [ -x "$ezp_win_qt/bin/qt-cmake" ] && [ -f "$ezp_win_qt/.complete" ]
}

# The MinGW run-time libraries a program built by the POSIX-thread compiler
# needs beside it.
ezp_win_runtime_dlls() {
    local gccdir
    gccdir="$(dirname "$(x86_64-w64-mingw32-g++-posix -print-libgcc-file-name)")"
    echo "$gccdir/libgcc_s_seh-1.dll" "$gccdir/libstdc++-6.dll" \
        /usr/x86_64-w64-mingw32/lib/libwinpthread-1.dll
}

# Wine with a prefix of its own under the cache folder, quiet.
ezp_win_wine_env() {
    export WINEPREFIX="$ezp_win_cache/wineprefix"
    export WINEDEBUG=-all
    export WINEDLLOVERRIDES="mscoree,mshtml="
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        mkdir -p "$WINEPREFIX"
        wineboot --init > /dev/null 2>&1 || true
        wineserver -w || true
    fi
}

# The Linux build's helpers that the program check holds the Windows program
# against (tests/tools: the saved-form tool, the printout's comparison),
# brought up to date in the test build when there is one (tools/test), else
# in a Release build of their own. Echoes their folder; the build's output
# goes to standard error.
ezp_win_linux_tools() {
    local root="$1"
    local build="$root/build/test"
    if [ ! -f "$build/build.ninja" ]; then
        build="$root/build/windows/linux-tools"
        if [ ! -f "$build/build.ninja" ]; then
            cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >&2 || return 1
        fi
    fi
    cmake --build "$build" --parallel 2 --target ezp_savedform ezp_printcheck >&2 || return 1
    echo "$build/tests/tools"
}
