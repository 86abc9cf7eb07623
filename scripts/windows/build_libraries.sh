# Sourced by the Windows build: the C libraries the program links, each
# cross-built from Debian's source (Debian's patches applied): chmlib for
# the reader, zlib, libzip and libxlsxwriter for the estimate's ODT and
# XLSX files, Snowball's libstemmer for the reference's search, and MinGW's
# POSIX threads library, corrected. zlib, libzip, libxlsxwriter and the
# threads library are DLLs the program's folder carries; chmlib and
# libstemmer are linked in.

VELONARA_MINGW=x86_64-w64-mingw32
VELONARA_CHMLIB_PATCH=$VELONARA_SOURCE_ROOT/scripts/windows/chmlib-wide-shared-open.patch
VELONARA_WINPTHREADS_PATCH=$VELONARA_SOURCE_ROOT/scripts/windows/winpthreads-key-destructor-order.patch

# chmlib's own Windows file code, with our change: the name in UTF-8 and
# the book opened for shared reading. Its two sources are all of it.
velonara_chmlib_build() {
    local source=$1 work=$2 prefix=$3
    patch -d "$source" -p1 <"$VELONARA_CHMLIB_PATCH" || return
    mkdir -p "$work/objects" "$prefix/include" "$prefix/lib" || return
    local file
    for file in chm_lib lzx; do
        "$VELONARA_MINGW-gcc-posix" -O2 -c "$source/src/$file.c" -o "$work/objects/$file.o" || return
    done
    "$VELONARA_MINGW-ar" rcs "$prefix/lib/libchm.a" "$work/objects"/*.o || return
    cp "$source/src/chm_lib.h" "$prefix/include/"
}

# Static, linked into libzip's and libxlsxwriter's DLLs (Debian's source
# has no Windows resource file for a zlib DLL).
velonara_zlib_build() {
    local source=$1 work=$2 prefix=$3
    cmake -S "$source" -B "$work/build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$VELONARA_WINDOWS_TOOLCHAIN" \
        -DCMAKE_BUILD_TYPE=Release || return
    cmake --build "$work/build" -j "$VELONARA_WINDOWS_JOBS" --target zlibstatic || return
    mkdir -p "$prefix/include" "$prefix/lib" || return
    cp "$source/zlib.h" "$work/build/zconf.h" "$prefix/include/" || return
    cp "$work/build/libzlibstatic.a" "$prefix/lib/libz.a"
}

# The ODT and XLSX files need only deflate: no encryption, no other methods.
velonara_libzip_build() {
    local source=$1 work=$2 prefix=$3
    cmake -S "$source" -B "$work/build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$VELONARA_WINDOWS_TOOLCHAIN" \
        -DVELONARA_WINDOWS_PREFIXES="$VELONARA_ZLIB_PREFIX" -DCMAKE_PREFIX_PATH="$VELONARA_ZLIB_PREFIX" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=ON \
        -DENABLE_COMMONCRYPTO=OFF -DENABLE_GNUTLS=OFF -DENABLE_MBEDTLS=OFF -DENABLE_OPENSSL=OFF \
        -DENABLE_WINDOWS_CRYPTO=OFF -DENABLE_BZIP2=OFF -DENABLE_LZMA=OFF \
        -DBUILD_TOOLS=OFF -DBUILD_REGRESS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_DOC=OFF || return
    cmake --build "$work/build" -j "$VELONARA_WINDOWS_JOBS" || return
    cmake --install "$work/build"
}

velonara_libxlsxwriter_build() {
    local source=$1 work=$2 prefix=$3
    cmake -S "$source" -B "$work/build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$VELONARA_WINDOWS_TOOLCHAIN" \
        -DVELONARA_WINDOWS_PREFIXES="$VELONARA_ZLIB_PREFIX" -DCMAKE_PREFIX_PATH="$VELONARA_ZLIB_PREFIX" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=ON || return
    cmake --build "$work/build" -j "$VELONARA_WINDOWS_JOBS" || return
    cmake --install "$work/build"
}

# Snowball's compiler runs here and writes the stemmers' C code, which is
# then compiled for Windows.
velonara_snowball_build() {
    local source=$1 work=$2 prefix=$3
    make -C "$source" -j "$VELONARA_WINDOWS_JOBS" snowball || return
    make -C "$source" -j "$VELONARA_WINDOWS_JOBS" CC="$VELONARA_MINGW-gcc-posix" AR="$VELONARA_MINGW-ar" libstemmer.a ||
        return
    mkdir -p "$prefix/include" "$prefix/lib" || return
    cp "$source/include/libstemmer.h" "$prefix/include/" || return
    cp "$source/libstemmer.a" "$prefix/lib/"
}

# MinGW's libwinpthread-1.dll, which the C++ run-time uses for threads,
# with our change: a thread that ends destroys its thread_local objects
# before it frees their storage. Unchanged, any thread that had one (the
# search index's, through Qt's regular expressions) could crash unseen as
# it ended, and the program then hung as it exited. Only the DLL is taken:
# the compiler's own headers and import library name the same one.
velonara_winpthreads_build() {
    local source=$1 work=$2 prefix=$3
    patch -d "$source" -p1 <"$VELONARA_WINPTHREADS_PATCH" || return
    mkdir -p "$work/build" "$prefix/bin" || return
    (cd "$work/build" &&
        "$source/mingw-w64-libraries/winpthreads/configure" --host="$VELONARA_MINGW" CC="$VELONARA_MINGW-gcc-posix" \
            --enable-shared --disable-static &&
        make -j "$VELONARA_WINDOWS_JOBS") || return
    cp "$work/build/.libs/libwinpthread-1.dll" "$prefix/bin/"
}

# Sets VELONARA_LIBRARY_PREFIXES to the prefixes of them all, building
# what the cache lacks.
velonara_build_libraries() {
    local patch_key winpthreads_key
    patch_key=$(sha256sum "$VELONARA_CHMLIB_PATCH" | cut -c 1-12)
    winpthreads_key=$(sha256sum "$VELONARA_WINPTHREADS_PATCH" | cut -c 1-12)
    local chmlib snowball libzip libxlsxwriter winpthreads
    chmlib=$(velonara_cached_build chmlib "mingw-w64-$patch_key" velonara_chmlib_build) || return 1
    winpthreads=$(velonara_cached_build mingw-w64 "winpthreads-$winpthreads_key" velonara_winpthreads_build) || return 1
    snowball=$(velonara_cached_build snowball mingw-w64 velonara_snowball_build) || return 1
    VELONARA_ZLIB_PREFIX=$(velonara_cached_build zlib mingw-w64 velonara_zlib_build) || return 1
    libzip=$(velonara_cached_build libzip mingw-w64 velonara_libzip_build) || return 1
    libxlsxwriter=$(velonara_cached_build libxlsxwriter mingw-w64 velonara_libxlsxwriter_build) || return 1
    VELONARA_LIBRARY_PREFIXES=("$chmlib" "$snowball" "$VELONARA_ZLIB_PREFIX" "$libzip" "$libxlsxwriter" "$winpthreads")
}
