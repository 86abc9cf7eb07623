#!/usr/bin/env bash
# Removes what install-user.sh installed. The coefficient file K_inf.txt is
# kept, so that a later install finds it again, unless --purge is given.
set -euo pipefail

usage() {
    cat <<'USAGE'
Usage: ./uninstall-user.sh [--purge]

Removes Велонара as install-user.sh installed it for the current user: the
program folder ~/.local/share/velonara (under $XDG_DATA_HOME when set) and
the desktop menu entry and its icons. The coefficient file K_inf.txt is kept.

  --purge     remove the coefficient file K_inf.txt too
  -h, --help  show this help and remove nothing
USAGE
}

purge=false
for argument in "$@"; do
    case $argument in
    -h | --help)
        usage
        exit 0
        ;;
    --purge) purge=true ;;
    *)
        echo "uninstall-user.sh: unknown argument '$argument'; nothing was removed" >&2
        usage >&2
        exit 2
        ;;
    esac
done

data=${XDG_DATA_HOME:-$HOME/.local/share}
folder=$data/velonara
entry=$data/applications/velonara.desktop
installed=("$entry" "$folder/velonara" "$folder/velonara-chm-reader" "$folder/libraries/libvelonara-common.so"
    "$folder/modules/velonara-windows.so" "$folder/velonara.svg"
    "$data"/icons/hicolor/*/apps/velonara.png "$data/icons/hicolor/scalable/apps/velonara.svg"
    "$data/mime/packages/velonara.xml")
$purge && installed+=("$folder/K_inf.txt")

present=()
for file in "${installed[@]}"; do
    if [ -e "$file" ] || [ -L "$file" ]; then
        present+=("$file")
    fi
done
if [ ${#present[@]} -eq 0 ]; then
    echo "==> Nothing to remove: Велонара is not installed for this user ($folder)"
    if [ -f "$folder/K_inf.txt" ]; then
        echo "    The coefficient file is kept: $folder/K_inf.txt (./uninstall-user.sh --purge removes it)"
    fi
    exit 0
fi

rm -f "${present[@]}"
rmdir "$folder/modules" "$folder/libraries" "$folder" 2>/dev/null || true
if command -v update-desktop-database >/dev/null; then
    update-desktop-database "$(dirname "$entry")" >/dev/null 2>&1 || true
fi
if command -v update-mime-database >/dev/null && [ -d "$data/mime/packages" ]; then
    update-mime-database "$data/mime" >/dev/null 2>&1 || true
fi
if [ -f "$folder/K_inf.txt" ]; then
    echo "==> Removed. The coefficient file is kept: $folder/K_inf.txt (./uninstall-user.sh --purge removes it too)"
else
    echo "==> Removed."
fi
