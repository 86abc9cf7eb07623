#!/usr/bin/env bash
# Removes what install-user.sh installed. The coefficient file K_inf.txt is
# kept, so that a later install finds it again, unless --purge is given.
set -euo pipefail
source "$(dirname "$0")/scripts/installed_files.sh"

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

velonara_user_places "${XDG_DATA_HOME:-$HOME/.local/share}"
folder=$velonara_folder
entry=$velonara_entry
coefficient=$folder/$VELONARA_COEFFICIENT_FILE
installed=("$entry" "${VELONARA_PROGRAM_FILES[@]/#/$folder/}" "$folder/$VELONARA_PORTABLE_ICON"
    "$velonara_icons"/hicolor/*/apps/velonara.png "$velonara_icons/hicolor/scalable/apps/velonara.svg"
    "$velonara_mime")
$purge && installed+=("$coefficient")

present=()
for file in "${installed[@]}"; do
    if [ -e "$file" ] || [ -L "$file" ]; then
        present+=("$file")
    fi
done
if [ ${#present[@]} -eq 0 ]; then
    echo "==> Nothing to remove: Велонара is not installed for this user ($folder)"
    if [ -f "$coefficient" ]; then
        echo "    The coefficient file is kept: $coefficient (./uninstall-user.sh --purge removes it)"
    fi
    exit 0
fi

rm -f "${present[@]}"
rmdir "${VELONARA_PROGRAM_FOLDERS[@]/#/$folder/}" "$folder" 2>/dev/null || true
if command -v update-desktop-database >/dev/null; then
    update-desktop-database "$(dirname "$entry")" >/dev/null 2>&1 || true
fi
if command -v update-mime-database >/dev/null && [ -d "$(dirname "$velonara_mime")" ]; then
    update-mime-database "$velonara_mime_database" >/dev/null 2>&1 || true
fi
if [ -f "$coefficient" ]; then
    echo "==> Removed. The coefficient file is kept: $coefficient (./uninstall-user.sh --purge removes it too)"
else
    echo "==> Removed."
fi
