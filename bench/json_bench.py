#!/usr/bin/env python3
"""--json against -n: the cost of the JSON document on a hub's queue.

json_bench.py [--build DIR] [--runs N] [--nodes 65535] [--timeout SECONDS]

Runs vnt32 and vnt-2 over the upper-case tree of NODES nodes of the scan
benchmark (made once under BUILD/bench/trees by make_outbound.py), with its
configuration and template, once with -n and once with --json, alternating
their order, RUNS times after one warm-up round; standard output goes to
/dev/null for both. Prints the median wall times and the median of the
paired ratios --json / -n. The goal is a ratio of at most 1.2.
"""
import argparse
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import outbound_bench as bench  # noqa: E402


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default="build")
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--nodes", type=int, default=65535)
    parser.add_argument("--timeout", type=float, default=120)
    args = parser.parse_args()
    build = os.path.abspath(args.build)
    os.makedirs(os.path.join(build, "bench"), exist_ok=True)
    bench.MEASURE = os.path.join(build, "bench", "measure")
    subprocess.check_call(["cc", "-O2", "-o", bench.MEASURE, os.path.join(HERE, "measure.c")])
    root = bench.tree(build, args.nodes, False)
    installed = bench.install(root, {"vnt32": os.path.join(build, "vnt32"),
                                     "vnt-2": os.path.join(build, "vnt-2")})
    print("machine: %d processors, %s; load average %.1f %.1f %.1f"
          % ((os.cpu_count(), bench.cpu_model()) + os.getloadavg()))
    print("runs: %d paired (median), after one warm-up round\n" % args.runs)
    print("| program | nodes | -n | --json | --json / -n |")
    print("|---|---|---|---|---|")
    worst = 0.0
    for name, path in installed.items():
        commands = {"-n": ([path, "-n"], None, None), "--json": ([path, "--json"], None, None)}
        times, _ = bench.paired(commands, args.runs, args.timeout)
        r = bench.ratio(times, "--json", "-n")
        worst = max(worst, r or float("inf"))
        print("| %s | %d | %s | %s | %s |" % (
            name, args.nodes, bench.shown(bench.median(times["-n"]), 3, " s"),
            bench.shown(bench.median(times["--json"]), 3, " s"), bench.shown(r, 3)), flush=True)
    print("\nlargest ratio: %.3f (goal: at most 1.2)" % worst)
    return 0 if worst <= 1.2 else 1


if __name__ == "__main__":
    sys.exit(main())
