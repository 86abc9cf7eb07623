# Sourced by ./package-windows.sh and ./test.sh: Велонара cross-built for
# Windows on Debian, with Qt and the libraries built from Debian's sources.

VELONARA_SOURCE_ROOT=$PWD
source scripts/windows/debian_source.sh
source scripts/windows/cached_build.sh
source scripts/windows/build_qt.sh
source scripts/windows/build_libraries.sh
source scripts/windows/program_folder.sh

VELONARA_WINDOWS_TOOLCHAIN=$PWD/cmake/mingw-w64-x86_64.cmake
VELONARA_WINDOWS_JOBS=${VELONARA_WINDOWS_JOBS:-$(nproc)}
VELONARA_QT_JOBS=${VELONARA_QT_JOBS:-$VELONARA_WINDOWS_JOBS}

# Qt and the libraries, from the cache or built into it: sets
# VELONARA_QT_PREFIX and VELONARA_LIBRARY_PREFIXES.
velonara_windows_dependencies() {
    echo "==> Debian's source packages for Windows"
    velonara_update_source_lists || return
    VELONARA_QT_PREFIX=$(velonara_cached_build qt6-base mingw-w64 velonara_qt_build) || return
    velonara_build_libraries || return
    echo "    Qt in $VELONARA_QT_PREFIX"
}

# velonara_windows_configure_and_build DIR [CMAKE ARGUMENTS...]: our program
# for Windows, with Debian's Qt as the host's tools.
velonara_windows_configure_and_build() {
    local dir=$1
    shift
    local prefixes
    prefixes=$(IFS=';' && echo "$VELONARA_QT_PREFIX;${VELONARA_LIBRARY_PREFIXES[*]}")
    echo "==> Building for Windows in $dir"
    cmake -S . -B "$dir" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$VELONARA_WINDOWS_TOOLCHAIN" \
        -DVELONARA_WINDOWS_PREFIXES="$prefixes" -DCMAKE_PREFIX_PATH="$prefixes" \
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake "$@" >/dev/null || return
    cmake --build "$dir" -j "$VELONARA_WINDOWS_JOBS"
}

velonara_version() {
    sed -n 's/^project(Velonara VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt
}
