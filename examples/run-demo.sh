#!/bin/sh
# Runs the program on the bundled example: a copy of the example tree in a
# scratch directory, the program beside its VNT.CTL, then shows the report.
set -e
build=${1:-build}
top=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/vantor-demo.XXXXXX")
cp -R "$top/examples/demo/." "$work/"
cp "$top/$build/vnt32" "$work/vnt32"
# A checkout gives every file the same time; age the mail as a live outbound would be.
cd "$work"
touch -d '9 days ago' outbound/139C0001.MO0 outbound/139C0001.FLO
touch -d '3 days ago' outbound/01F40064.CUT outbound/139C0002.TU1
touch -d '2 days ago 5 hours ago' boxes/024SS16I.00H/FILEECHO.TIC longbso/N.2.5020.1236.0.CRASH.MAIL
touch -d '40 days ago' outbound.001/00010002.CUT tmail/0000ABCE.REQ
# The program writes CP437 text with CR LF line ends.
show() {
  if command -v iconv >/dev/null 2>&1; then tr -d '\r' | iconv -f CP437 -t UTF-8; else tr -d '\r'; fi
}
echo "Demo tree: $work"
status=0
./vnt32 || status=$?
echo "Exit code: $status"
if [ -f QUEUE.TXT ]; then
  echo "---- QUEUE.TXT ----"
  show < QUEUE.TXT
fi
if [ -f VNT.LOG ]; then
  echo "---- VNT.LOG (last lines) ----"
  show < VNT.LOG | tail -n 30
fi
