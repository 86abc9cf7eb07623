#!/usr/bin/env bash
# The library search path check looks at every ELF file, whatever its mode: a
# module packaged with mode 644 whose RUNPATH is relative, absolute or leads
# out of the checked folder fails it; the same module searching beside
# itself, or the program's folder above its modules folder, passes, counted.
# Usage: check_runpath_reads_modules.sh CHECK_SCRIPT COMPILER
set -euo pipefail
check=$1
compiler=$2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
echo 'int velonara_module_probe() { return 0; }' >"$work/module.cpp"
# module FOLDER SUBFOLDER RUNPATH
module() {
    mkdir -p "$work/$1/$2"
    "$compiler" -shared -fPIC -o "$work/$1/$2/velonara-windows.so" "$work/module.cpp" "-Wl,-rpath,$3"
    chmod 644 "$work/$1/$2/velonara-windows.so"
    echo 'not a program' >"$work/$1/notes.txt"
}
module relative . lib
module absolute . /usr/lib
module outside . '$ORIGIN/..'
module beside . '$ORIGIN'
module above modules '$ORIGIN/..'

for folder in relative absolute outside; do
    if "$check" "$work/$folder" >/dev/null; then
        echo "a module with mode 644 and the RUNPATH of the case «$folder» passed the check"
        exit 1
    fi
done
for folder in beside above; do
    passed=$("$check" "$work/$folder")
    [ "$passed" = "    1 programs and libraries, none searches for libraries outside its folder" ] || {
        echo "the module of the case «$folder» was not the one file checked: $passed"
        exit 1
    }
done
