# Sourced by the Windows build: Debian's source packages, fetched through
# apt's own source mechanism with a list and state of our own, so the
# machine's apt sources are never touched.

VELONARA_WINDOWS_CACHE=${VELONARA_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/velonara}
VELONARA_DEBIAN_SOURCES="deb-src http://deb.debian.org/debian bookworm main"

# velonara_private_apt apt-get|apt-cache ARGUMENTS...
velonara_private_apt() {
    local apt_dir=$VELONARA_WINDOWS_CACHE/apt tool=$1
    shift
    "$tool" -qq -o Dir::Etc::SourceList="$apt_dir/sources.list" -o Dir::Etc::SourceParts=/dev/null \
        -o Dir::State::Lists="$apt_dir/lists" -o Dir::Cache="$apt_dir/cache" \
        -o Dir::State::status=/dev/null -o APT::Sandbox::User=root "$@"
}

# Reads the source lists once a run.
velonara_update_source_lists() {
    local apt_dir=$VELONARA_WINDOWS_CACHE/apt
    mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
    echo "$VELONARA_DEBIAN_SOURCES" >"$apt_dir/sources.list"
    velonara_private_apt apt-get update
}

# velonara_source_version PACKAGE: the newest version the list offers.
velonara_source_version() {
    velonara_private_apt apt-cache showsrc "$1" | sed -n 's/^Version: //p' | sort -V | tail -n 1
}

# velonara_unpack_source PACKAGE VERSION DIR: the package's source with
# Debian's patches applied, in DIR/PACKAGE-*.
velonara_unpack_source() {
    local package=$1 version=$2 dir=$3
    mkdir -p "$dir"
    (cd "$dir" && velonara_private_apt apt-get source --download-only "$package=$version" &&
        dpkg-source --no-check -x ./*.dsc >/dev/null)
}
