#!/usr/bin/env bash
# Fails when a program built in the given folders carries a library search
# path that can reach the current folder: an empty or relative RPATH/RUNPATH
# entry. The loader reads an empty entry as ".", so a library planted in the
# folder a user starts the program from would be loaded.
set -euo pipefail

status=0
checked=0
for dir in "$@"; do
    while IFS= read -r -d '' file; do
        [ "$(head -c 4 "$file" | od -An -c | tr -d ' ')" = '177ELF' ] || continue
        checked=$((checked + 1))
        paths=$(readelf -d "$file" | sed -nE 's/.*\((RPATH|RUNPATH)\).*\[(.*)\]$/\2/p')
        [ -z "$paths" ] && continue
        IFS=':' read -r -a entries <<<"$paths:"
        for entry in "${entries[@]}"; do
            case $entry in
            /* | '$ORIGIN' | '$ORIGIN/'*) ;;
            *)
                echo "    $file: library search path [$paths] reaches the current folder"
                status=1
                break
                ;;
            esac
        done
    done < <(find "$dir" -path '*/CMakeFiles' -prune -o -type f -perm -u+x -print0)
done
[ "$status" -eq 0 ] && echo "    $checked programs, none searches the current folder for libraries"
exit "$status"
