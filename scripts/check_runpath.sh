#!/usr/bin/env bash
# Fails when a program built in the given folders carries a library search
# path that can reach the current folder: an empty or relative RPATH/RUNPATH
# entry. The loader reads an empty entry as ".", so a library planted in the
# folder a user starts the program from would be loaded. Every ELF file is
# checked, found by its first bytes: a module the program loads (packaged
# with mode 644) is searched from as much as a program is.
set -euo pipefail
export LC_ALL=C # the magic read as bytes

status=0
checked=0
for dir in "$@"; do
    while IFS= read -r -d '' file; do
        magic=
        IFS= read -r -d '' -n 4 magic <"$file" || true # a builtin: thousands of build files cost no processes
        [ "$magic" = $'\177ELF' ] || continue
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
    done < <(find "$dir" -path '*/CMakeFiles' -prune -o -type f -print0)
done
[ "$status" -eq 0 ] && echo "    $checked programs and libraries, none searches the current folder for libraries"
exit "$status"
