#!/bin/sh
# Runs the program on the bundled example: a copy of the example tree in a
# scratch directory, the program beside its VNT.CTL, then shows the report.
set -e
build=${1:-build}
top=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/vantor-demo.XXXXXX")
cp -R "$top/examples/demo/." "$work/"
cp "$top/$build/vnt32" "$work/vnt32"
echo "Demo tree: $work"
status=0
(cd "$work" && ./vnt32) || status=$?
echo "Exit code: $status"
for report in "$work"/QUEUE.TXT; do
  [ -f "$report" ] && { echo "---- $(basename "$report") ----"; tr -d '\r' < "$report"; }
done
[ -f "$work/VNT.LOG" ] && { echo "---- VNT.LOG ----"; tr -d '\r' < "$work/VNT.LOG" | tail -n 40; }
exit 0
