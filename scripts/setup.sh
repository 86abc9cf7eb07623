# Sourced by the top-level scripts: the Debian packages the build needs and
# their install, the configure-and-build steps, the fuzzers' probe and the
# virtual screen the start-up benchmark runs on.

# What building and running the program needs ...
VELONARA_PACKAGES=(
    cmake g++ make
    qt6-base-dev qt6-translations-l10n
    libchm-dev libseccomp-dev libstemmer-dev
    libzip-dev libxlsxwriter-dev
    fonts-liberation2
    librsvg2-bin
)
# ... what packing it needs besides ...
VELONARA_PACKAGING_PACKAGES=(dpkg-dev)
# ... what the Windows build needs (MinGW-w64 with POSIX threads, which has
# std::mutex; Qt's host tools; the tools that build Qt and the libraries
# from Debian's sources) and its tests under Wine on a virtual screen, in a
# Russian locale the test makes from the locales' sources ...
VELONARA_WINDOWS_PACKAGES=(
    g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
    cmake ninja-build make patch perl dpkg-dev
    qt6-base-dev qt6-base-dev-tools qt6-translations-l10n
    zip unzip
    nsis
    wine64 xvfb xauth openbox
    locales
)
# ... and what the tests, the fuzzers and the package checks need besides.
VELONARA_TEST_PACKAGES=(
    fp-utils
    desktop-file-utils
    lintian appstream man-db
    poppler-utils unzip
    libreoffice-writer-nogui libreoffice-calc-nogui
    xvfb xauth openbox
    clang libclang-rt-14-dev lld
    clang-format
)

# Whether dpkg has the package in place; one whose triggers are still to run
# is installed all the same.
velonara_installed() {
    case "$(dpkg-query -W -f='${Status}' "$1" 2>/dev/null)" in
    "install ok installed" | "install ok triggers-pending" | "install ok triggers-awaited") return 0 ;;
    *) return 1 ;;
    esac
}

velonara_install_missing() {
    local missing=()
    local package
    for package in "$@"; do
        velonara_installed "$package" || missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0

    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        if ! command -v sudo >/dev/null; then
            echo "==> Missing Debian packages: ${missing[*]}; there is no sudo here, so run as root: apt-get install ${missing[*]}" >&2
            return 1
        fi
        sudo=(sudo)
    fi
    # Another apt or dpkg at work (an unattended upgrade, say) is waited for, not failed on.
    local wait_for_lock=(-o DPkg::Lock::Timeout=600)
    echo "==> Installing missing Debian packages: ${missing[*]}"
    "${sudo[@]}" apt-get "${wait_for_lock[@]}" update -qq
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get "${wait_for_lock[@]}" install -y -qq "${missing[@]}"
}

# velonara_configure_and_build DIR [CMAKE ARGUMENTS...] [-- TARGETS...]:
# all targets, or only those after "--".
velonara_configure_and_build() {
    local dir=$1
    shift
    local configure=()
    while [ $# -gt 0 ] && [ "$1" != -- ]; do
        configure+=("$1")
        shift
    done
    [ $# -gt 0 ] && shift
    local targets=()
    [ $# -gt 0 ] && targets=(--target "$@")
    echo "==> Building in $dir"
    cmake -S . -B "$dir" "${configure[@]}" >/dev/null
    cmake --build "$dir" -j "$(nproc)" "${targets[@]}"
}

# The program alone, for running and installing it: a new build folder
# leaves the tests out; one that ./test.sh made keeps them, unbuilt.
velonara_build_program() {
    local tests=()
    [ -f build/CMakeCache.txt ] || tests=(-DVELONARA_TESTS=OFF)
    velonara_configure_and_build build -DCMAKE_BUILD_TYPE=RelWithDebInfo "${tests[@]}" -- velonara velonara_icons
}

# How the sanitizer builds' tests run: a finding ends the test, with its stack.
VELONARA_SANITIZER_ENV=(
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
)

# Whether clang can build libFuzzer targets with the sanitizers here.
velonara_can_fuzz() {
    command -v clang++ >/dev/null || return 1
    local probe status=0
    probe=$(mktemp -d)
    echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char *, unsigned long) { return 0; }' >"$probe/probe.cpp"
    clang++ -fsanitize=fuzzer,address,undefined "$probe/probe.cpp" -o "$probe/probe" 2>/dev/null || status=$?
    rm -rf "$probe"
    return $status
}

# Runs a command on a virtual X screen with a window manager, as a person
# would see the program.
velonara_on_virtual_screen() {
    xvfb-run -a -s "-screen 0 1024x640x24 -dpi 96" bash -c '
        openbox >/dev/null 2>&1 &
        sleep 0.5
        QT_QPA_PLATFORM=xcb "$@"
        status=$?
        kill %1 2>/dev/null
        exit $status
    ' velonara "$@"
}
