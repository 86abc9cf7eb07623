# Sourced by the Windows build: Qt for Windows, cross-built from Debian's
# qt6-base source (Debian's patches applied) with Debian's own Qt as the
# host tools. Only what the program and its tests use is built: Core, Gui,
# Widgets, PrintSupport and Test, the Windows platform plugin and the
# Windows Vista style.

VELONARA_QT_FEATURES=(
    # Modules and libraries the program never loads.
    -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF
    -DFEATURE_opengl=OFF -DFEATURE_vulkan=OFF -DFEATURE_icu=OFF -DFEATURE_zstd=OFF
    # Debian's tarball drops wintab, so no tablet events.
    -DFEATURE_tabletevent=OFF
    # Without OpenGL there is nothing for a choice of OpenGL at run time.
    -DFEATURE_dynamicgl=OFF
    # The platform plugin and PrintSupport need DirectWrite from Direct2D;
    # Direct2D's own platform plugin is not needed.
    -DFEATURE_direct2d=ON -DFEATURE_direct2d1_1=OFF
    # Qt's bundled libraries, not the build machine's.
    -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_doubleconversion=OFF
    -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_freetype=OFF -DFEATURE_system_libpng=OFF
    -DFEATURE_system_jpeg=OFF -DFEATURE_system_md4c=OFF
)

velonara_qt_build() {
    local source=$1 work=$2 prefix=$3
    cmake -S "$source" -B "$work/build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$VELONARA_WINDOWS_TOOLCHAIN" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=ON \
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF "${VELONARA_QT_FEATURES[@]}" || return
    cmake --build "$work/build" -j "$VELONARA_QT_JOBS" || return
    cmake --install "$work/build"
}
