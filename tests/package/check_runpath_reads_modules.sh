#!/usr/bin/env bash
# The library search path check looks at every ELF file, whatever its mode: a
# module packaged with mode 644 whose RUNPATH is relative fails it, and the
# same module searching only beside itself passes, counted.
# Usage: check_runpath_reads_modules.sh CHECK_SCRIPT COMPILER
set -euo pipefail
check=$1
compiler=$2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
echo 'int velonara_module_probe() { return 0; }' >"$work/module.cpp"
module() {
    mkdir -p "$work/$1"
    "$compiler" -shared -fPIC -o "$work/$1/velonara-windows.so" "$work/module.cpp" "-Wl,-rpath,$2"
    chmod 644 "$work/$1/velonara-windows.so"
    echo 'not a program' >"$work/$1/notes.txt"
}
module relative lib
module beside '$ORIGIN'

if "$check" "$work/relative"; then
    echo "a module with mode 644 and a relative RUNPATH passed the check"
    exit 1
fi
passed=$("$check" "$work/beside")
[ "$passed" = "    1 programs and libraries, none searches the current folder for libraries" ] || {
    echo "the module searching beside itself was not the one file checked: $passed"
    exit 1
}
