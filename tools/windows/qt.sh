# Builds Qt's qtbase from Debian's own source package for the
# x86_64-w64-mingw32 target, once, into the cache folder. Sourced by
# tools/windows/build.

# apt-get source needs a deb-src entry for the archive the machine already
# uses; it is written the way the machine's own sources are (deb822 when the
# machine has a .sources file, one-line form otherwise).
ezp_win_add_deb_src() {
    if apt-get indextargets --format '$(TARGET_OF)' 2>/dev/null | grep -qx deb-src; then
        return 0
    fi
    local src=/etc/apt/sources.list.d/debian.sources
    if [ -f "$src" ]; then
        # Each stanza of the machine's file again, as a source stanza.
        sed -e 's/^Types:.*/Types: deb-src/' "$src" |
            ezp_win_sudo tee /etc/apt/sources.list.d/ezp11009-deb-src.sources > /dev/null
    else
        grep -h '^deb ' /etc/apt/sources.list 2>/dev/null | sed 's/^deb /deb-src /' |
            ezp_win_sudo tee /etc/apt/sources.list.d/ezp11009-deb-src.list > /dev/null
    fi
    ezp_win_sudo apt-get update -qq
}

ezp_win_build_qt() {
    ezp_win_have_qt && return 0
    local root="$1"
    echo "Building Qt $ezp_win_qt_version for Windows into $ezp_win_qt."
    echo "This happens once and takes about 40 minutes on two cores; later runs reuse it."
    ezp_win_add_deb_src
    local work="$ezp_win_cache/qtbase-src"
    mkdir -p "$work"
    if [ ! -d "$work/qt6-base-$ezp_win_qt_version" ] && ! compgen -G "$work/qt6-base-*/CMakeLists.txt" > /dev/null; then
        (cd "$work" && apt-get source --only-source -qq qt6-base)
    fi
    local srcdir
    srcdir="$(dirname "$(compgen -G "$work/qt6-base-*/CMakeLists.txt" | head -n1)")"
    local build="$ezp_win_cache/qtbase-build"
    mkdir -p "$build"
    local multiarch
    multiarch="$(dpkg-architecture -qDEB_HOST_MULTIARCH)"
    # Features the program does not use are left out. The graphics-tablet
    # header is missing from Debian's source, hence no tablet events; the
    # Windows platform plugin needs OpenGL, loaded at run time.
    cmake -S "$srcdir" -B "$build" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
        -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$ezp_win_qt" \
        -DQT_HOST_PATH=/usr \
        -DQT_HOST_PATH_CMAKE_DIR="/usr/lib/$multiarch/cmake" \
        -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
        -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF \
        -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF -DFEATURE_zstd=OFF \
        -DFEATURE_tabletevent=OFF -DINPUT_opengl=dynamic \
        -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_harfbuzz=OFF \
        -DFEATURE_system_freetype=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF \
        > "$ezp_win_cache/qt-configure.log" 2>&1 ||
        { tail -n 40 "$ezp_win_cache/qt-configure.log"; return 1; }
    # Ninja's own progress line ([n/N]) shows how far it has come.
    cmake --build "$build" --parallel "$(nproc)"
    cmake --install "$build" > /dev/null
    touch "$ezp_win_qt/.complete"
}
