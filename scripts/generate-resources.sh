#!/usr/bin/env bash
# Regenerates the editor's pictures and font in resources/ from
# resources/generator/. Needs python3-cairo, python3-pil, python3-numpy,
# python3-fonttools and fonts-inter (scripts/setup.sh installs them).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# Debian's interpreter, where the python3-* packages live.
python=/usr/bin/python3
[[ -x "$python" ]] || python=python3
exec "$python" -B "$root/resources/generator/generate.py" --out "$root/resources" "$@"
