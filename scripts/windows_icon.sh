#!/bin/bash
# Renders the program's icon into packaging/windows/velonara.ico, the icon
# of the Windows programs and their installer: PNG images of 16, 32, 48 and
# 256 pixels in one ICO file, as Windows Vista and later read them. The ICO
# is kept in the repository, since assembling it takes Python, which the
# build does not otherwise need; run this after changing ui/common/icons/velonara.svg.
set -euo pipefail
cd "$(dirname "$0")/.."

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
sizes=(16 32 48 256)
for size in "${sizes[@]}"; do
    rsvg-convert --width="$size" --height="$size" --output="$work/$size.png" ui/common/icons/velonara.svg
done

python3 - "$work" packaging/windows/velonara.ico "${sizes[@]}" <<'PYTHON'
import struct
import sys

work, output, sizes = sys.argv[1], sys.argv[2], [int(size) for size in sys.argv[3:]]
images = [open(f"{work}/{size}.png", "rb").read() for size in sizes]
# The header, one directory entry per image (a width or height of 256 is
# written as 0), then the images in the same order.
header = struct.pack("<HHH", 0, 1, len(images))
offset = len(header) + 16 * len(images)
entries = b""
for size, image in zip(sizes, images):
    entries += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(image), offset)
    offset += len(image)
with open(output, "wb") as ico:
    ico.write(header + entries + b"".join(images))
PYTHON
