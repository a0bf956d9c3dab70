#!/bin/sh
# Runs the program on the bundled example: a copy of the example tree in one
# fixed directory of the build tree (BUILD/demo, made afresh on every run and
# left for a look), the program beside its VNT.CTL, then shows the report.
set -e
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build}
case $build in
  /*) ;;
  *) build=$top/$build ;;
esac
if [ ! -x "$build/vnt32" ]; then
  echo "$build/vnt32 is not built" >&2
  exit 1
fi
work=$build/demo
rm -rf "$work"
mkdir "$work"
cp -R "$top/examples/demo/." "$work/"
cp "$build/vnt32" "$work/vnt32"
# A checkout gives every file the same time; age the mail as a live outbound would be.
cd "$work"
touch -d '9 days ago' outbound/139C0001.MO0 outbound/139C0001.FLO
touch -d '3 days ago' outbound/01F40064.CUT outbound/139C0002.TU1
touch -d '2 days ago 5 hours ago' boxes/024SS16I.00H/FILEECHO.TIC longbso/N.2.5020.1236.0.CRASH.MAIL
touch -d '40 days ago' outbound.001/00010002.CUT tmail/0000ABCE.REQ
# The report keeps the program's CP437 bytes and CR LF line ends; the log is
# this host's text already.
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
  tail -n 30 VNT.LOG
fi
