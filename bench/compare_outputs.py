#!/usr/bin/env python3
"""Byte-for-byte comparison of two builds on the benchmark's trees.

compare_outputs.py BEFORE_DIR [AFTER_DIR] [--build DIR] [--sizes ...]
compare_outputs.py --both-ways [--build DIR] [--sizes ...]

BEFORE_DIR and AFTER_DIR (default: the build directory) each hold vnt32
and vnt-2. With --both-ways the build directory's programs are compared
with themselves run with VNT_THREADS=0 (no helper threads), on the point
tree as well. Both are run over every tree of the benchmark (upper and lower
case) with the clock frozen through Debian's libfaketime, at LOGFORMAT
NORMAL and, up to 16,000 nodes, at LOGFORMAT ALL; their report files and
logs must be identical. Differences are shown as the first differing lines
and the exit code is 1.
"""
import argparse
import difflib
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import outbound_bench  # noqa: E402

FAKETIME = "/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1"


def outputs(program, run, log_format, threads=None):
    """Report and log of one frozen-clock run of program installed in run."""
    ctl = os.path.join(run, "VNT.CTL")
    with open(ctl, newline="") as f:
        text = f.read()
    with open(ctl, "w", newline="") as f:
        f.write(text.replace("LOGFORMAT NORMAL", "LOGFORMAT " + log_format))
    for name in ("QUEUE.TXT", "VNT.LOG"):
        if os.path.exists(os.path.join(run, name)):
            os.unlink(os.path.join(run, name))
    env = {"PATH": "/usr/bin:/bin", "TZ": "UTC", "LD_PRELOAD": FAKETIME,
           "FAKETIME": "2026-12-20 12:00:00", "FAKETIME_DONT_RESET": "1",
           "NO_FAKE_STAT": "1", "FAKETIME_NO_CACHE": "1"}
    if threads is not None:
        env["VNT_THREADS"] = threads
    code = subprocess.call([program], env=env, cwd=run, stdout=subprocess.DEVNULL)
    result = {"exit": str(code).encode()}
    for name in ("QUEUE.TXT", "VNT.LOG"):
        path = os.path.join(run, name)
        result[name] = open(path, "rb").read() if os.path.exists(path) else b"<missing>"
    with open(ctl, "w", newline="") as f:
        f.write(text)
    return result


def show_difference(label, a, b):
    lines_a = a.decode("latin-1").splitlines()
    lines_b = b.decode("latin-1").splitlines()
    diff = list(difflib.unified_diff(lines_a, lines_b, "before", "after", lineterm="", n=0))
    print("%s differs (%d changed lines):" % (label, sum(1 for d in diff if d[:1] in "+-") - 2))
    for line in diff[:12]:
        print("   " + line)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("before", nargs="?")
    parser.add_argument("--both-ways", action="store_true")
    parser.add_argument("after", nargs="?")
    parser.add_argument("--build", default="build")
    parser.add_argument("--sizes", default="1000,16000,65535")
    args = parser.parse_args()
    if not os.path.exists(FAKETIME):
        sys.exit("needs Debian's libfaketime (package libfaketime)")
    if not args.before and not args.both_ways:
        parser.error("BEFORE_DIR or --both-ways")
    build = os.path.abspath(args.build)
    after = os.path.abspath(args.after or build)
    before = os.path.abspath(args.before or build)
    trees = [(lower, nodes) for lower in (False, True) for nodes in [int(s) for s in args.sizes.split(",")]]
    if args.both_ways:
        trees.append((False, "points"))
    same = True
    for lower, nodes in trees:
            if nodes == "points":
                root = outbound_bench.point_tree(build)
            else:
                root = outbound_bench.tree(build, nodes, lower)
            for name in ("vnt32", "vnt-2"):
                # The point tree's LOGFORMAT ALL log would take gigabytes.
                formats = ["NORMAL"] + (["ALL"] if nodes != "points" and nodes <= 16000 else [])
                for log_format in formats:
                    label = "%s-%s %s LOGFORMAT %s" % ("lower" if lower else "upper", nodes, name, log_format)
                    old = outputs(outbound_bench.install(root, {name: os.path.join(before, name)})[name],
                                  os.path.join(root, "run"), log_format, "0" if args.both_ways else None)
                    new = outputs(outbound_bench.install(root, {name: os.path.join(after, name)})[name],
                                  os.path.join(root, "run"), log_format)
                    equal = True
                    for part in ("exit", "QUEUE.TXT", "VNT.LOG"):
                        if old[part] != new[part]:
                            equal = same = False
                            show_difference(label + " " + part, old[part], new[part])
                    if equal:
                        print("%s: identical (report %d bytes, log %d bytes)" % (
                            label, len(new["QUEUE.TXT"]), len(new["VNT.LOG"])), flush=True)
    sys.exit(0 if same else 1)


if __name__ == "__main__":
    main()
