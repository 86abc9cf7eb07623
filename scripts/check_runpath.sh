#!/usr/bin/env bash
# Fails when a program or library in the given folders (a build tree, an
# installed program folder) carries a library search path that can reach
# outside that folder: each RPATH/RUNPATH entry must be relative to $ORIGIN
# and stay inside it. An empty entry is read by the loader as the current
# folder, and an absolute one names a place the folder does not hold, so a
# library planted there would be loaded. Every ELF file is checked, found by
# its first bytes: a module the program loads (packaged with mode 644) is
# searched from as much as a program is.
set -euo pipefail
export LC_ALL=C # the magic read as bytes

status=0
checked=0
for dir in "$@"; do
    top=$(realpath -- "$dir")
    while IFS= read -r -d '' file; do
        magic=
        IFS= read -r -d '' -n 4 magic <"$file" || true # a builtin: thousands of build files cost no processes
        [ "$magic" = $'\177ELF' ] || continue
        checked=$((checked + 1))
        paths=$(readelf -d "$file" | sed -nE 's/.*\((RPATH|RUNPATH)\).*\[(.*)\]$/\2/p')
        [ -z "$paths" ] && continue
        IFS=':' read -r -a entries <<<"$paths:"
        for entry in "${entries[@]}"; do
            reached=
            case $entry in
            '$ORIGIN' | '$ORIGIN/'*) reached=$(realpath -m -- "$(dirname "$file")${entry#\$ORIGIN}") ;;
            esac
            case $reached in
            "$top" | "$top"/*) ;;
            *)
                echo "    $file: library search path [$paths] reaches outside $dir"
                status=1
                break
                ;;
            esac
        done
    done < <(find "$dir" -path '*/CMakeFiles' -prune -o -type f -print0)
done
[ "$status" -eq 0 ] && echo "    $checked programs and libraries, none searches for libraries outside its folder"
exit "$status"
