#!/usr/bin/env bash
# Installs what is missing and builds the Debian package velonara_<version>_<arch>.deb
# in this folder: a Release build, with Debian's hardening flags, installed
# under /usr and packed by CPack.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh

velonara_install_missing "${VELONARA_PACKAGES[@]}" "${VELONARA_PACKAGING_PACKAGES[@]}"

# Debian's hardening, without debugging information: the package ships none.
flags() { DEB_BUILD_MAINT_OPTIONS=hardening=+all DEB_CXXFLAGS_MAINT_STRIP=-g dpkg-buildflags --get "$1"; }
velonara_configure_and_build build-package -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
    -DCMAKE_CXX_FLAGS="$(flags CPPFLAGS) $(flags CXXFLAGS)" -DCMAKE_EXE_LINKER_FLAGS="$(flags LDFLAGS)" \
    -DCMAKE_MODULE_LINKER_FLAGS="$(flags LDFLAGS)" -DCMAKE_SHARED_LINKER_FLAGS="$(flags LDFLAGS)" \
    -DVELONARA_SYSTEM_INSTALL=ON -DVELONARA_TESTS=OFF -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON
echo "==> Packing"
rm -rf build-package/cpack
(cd build-package && cpack -B "$PWD/cpack" >cpack.log) || { cat build-package/cpack.log; exit 1; }
package=$(echo build-package/cpack/velonara_*.deb)
[ -f "$package" ] || { echo "==> CPack made no single package" >&2; exit 1; }
mv "$package" .
echo "==> Built $(basename "$package")"
