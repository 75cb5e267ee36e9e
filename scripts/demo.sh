#!/usr/bin/env bash
# Sets up, builds, and renders a demo through the VST3 module in the headless
# host: eight seconds of a 220 Hz tone at 120 bpm, pumped on quarter notes at
# full depth. Writes demo/zelk-demo.wav, a picture of the pump,
# demo/zelk-demo.png, and a picture of the plug-in's editor after the render,
# demo/zelk-demo-editor.png (on a virtual X server, so no display is needed).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
bash scripts/build.sh

mkdir -p demo
xvfb-run -a -s "-screen 0 1280x1400x24" build/bin/zelk-vst3host \
    --signal sine --frequency 220 --length 8 \
    --tempo 120 --playing \
    --set FlushSyncOn=On --set FlushRateSync=1/4 --set FlushDepth=1 \
    --output demo/zelk-demo.wav --plot demo/zelk-demo.png \
    --editor-snapshot demo/zelk-demo-editor.png --editor-width 641

echo
echo "Demo written to $(pwd)/demo/zelk-demo.wav (pictures: $(pwd)/demo/zelk-demo.png, $(pwd)/demo/zelk-demo-editor.png)"
