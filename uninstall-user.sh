#!/usr/bin/env bash
# Removes what install-user.sh installed. The coefficient file K_inf.txt is
# kept, so that a later install finds it again, unless --purge is given.
set -euo pipefail

data=${XDG_DATA_HOME:-$HOME/.local/share}
folder=$data/velonara
entry=$data/applications/velonara.desktop

rm -f "$entry" "$folder/velonara" "$folder/velonara-chm-reader" "$folder/velonara.svg"
rm -f "$data"/icons/hicolor/*/apps/velonara.png "$data/icons/hicolor/scalable/apps/velonara.svg"
if [ "${1:-}" = "--purge" ]; then
    rm -f "$folder/K_inf.txt"
fi
rmdir "$folder" 2>/dev/null || true
if command -v update-desktop-database >/dev/null; then
    update-desktop-database "$(dirname "$entry")" >/dev/null 2>&1 || true
fi
if [ -f "$folder/K_inf.txt" ]; then
    echo "==> Removed. The coefficient file is kept: $folder/K_inf.txt (./uninstall-user.sh --purge removes it too)"
else
    echo "==> Removed."
fi
