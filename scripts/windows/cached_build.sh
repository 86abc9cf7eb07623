# Sourced by the Windows build: each library for Windows is built once from
# Debian's source and kept in the cache under its source's version (and
# the version of our own changes to it). It is built and installed in a
# temporary folder and moved into place only when complete, so a broken
# build is never taken for a finished one.

# velonara_cached_build PACKAGE KEY BUILD_FUNCTION: prints the prefix the
# package is installed in, building it first when the cache has none.
# BUILD_FUNCTION SOURCE_FOLDER WORK_FOLDER PREFIX builds and installs it,
# its output going to logs in WORK_FOLDER.
velonara_cached_build() {
    local package=$1 key=$2 build=$3
    local version
    version=$(velonara_source_version "$package")
    [ -n "$version" ] || { echo "==> Debian's source list offers no $package" >&2; return 1; }
    # An epoch's colon would end a search path that names the folder.
    local prefix=$VELONARA_WINDOWS_CACHE/$package-${version//:/_}-$key
    if [ -d "$prefix" ]; then
        echo "$prefix"
        return 0
    fi
    mkdir -p "$VELONARA_WINDOWS_CACHE"
    local work
    work=$(mktemp -d "$prefix.XXXXXX")
    echo "==> Building $package $version for Windows (once; kept in $prefix)" >&2
    velonara_unpack_source "$package" "$version" "$work/source" >"$work/source.log" 2>&1 || {
        echo "==> The source of $package did not unpack; see $work/source.log" >&2
        return 1
    }
    local source
    source=$(find "$work/source" -mindepth 1 -maxdepth 1 -type d | head -n 1)
    # Each step of BUILD_FUNCTION returns on failure: a caller's "||" turns "set -e" off.
    if ! "$build" "$source" "$work" "$work/install" >"$work/build.log" 2>&1; then
        tail -n 30 "$work/build.log" >&2
        echo "==> $package for Windows did not build; the logs are in $work" >&2
        return 1
    fi
    mv "$work/install" "$prefix"
    rm -rf "$work"
    echo "$prefix"
}
