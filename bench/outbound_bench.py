#!/usr/bin/env python3
"""Scan benchmark: vnt32 and vnt-2 against the file system's floor.

outbound_bench.py [--build DIR] [--runs N] [--sizes 1000,16000,65535]
                  [--vnt32 PATH] [--vnt2 PATH] [--no-lower] [--no-changing]
                  [--no-wine] [--timeout SECONDS]

Generates hub-sized outbounds (make_outbound.py) under BUILD/bench/trees
once, builds the floor program (floor.c: readdir of every directory, one
fstatat of every entry, one read of every flow file), and runs the floor,
the parallel floor (the same calls on as many threads as the programs may
use), vnt32 and vnt-2 in turn, alternating their order, RUNS times after
one warm-up round, on all usable processors, on 2 and on 1 (taskset).
Prints the median wall and processor time (user and system, all threads)
of each, the medians of the paired ratios, the peak resident memory, and
the growth from 16,000 to 65,535 nodes against linear. Then the
sched_yield calls of one run (strace); the same on a cold cache (a
loop-mounted ext4 image remounted before every run; root only); the peak
memory on three point directories of 1,500 flow files of 65,000 bytes,
with the threads and with VNT_THREADS=0. Then a lower-case 16,000-node tree while a
busy flag is created and removed every 10 ms, against the same tree left
alone; and, when wine and BUILD-win32/vnt32.exe exist, the Windows program
under wine against a floor built for Windows (floor_win.c).
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import threading

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import make_outbound  # noqa: E402

TEMPLATE = (
    "Queue of @MAINAKA, @DATE @TIME\r\n"
    "@IF(@QUEUE,=,0)\r\nNothing waits in the outbound.\r\n@END\r\n"
    "@IF(@QUEUE,>,0)\r\n"
    "Node                  Items      Size   Flags     Since\r\n"
    "@QUEUEBEGIN\r\n"
    "@NODE(L,20) @CFILES(R,NAF,6) @MSIZE(R,NAF,.,K,8)K  @FLAGS @FROMDAY\r\n"
    "@END\r\n"
    "Total: @QUEUE nodes, @TFILES(R,NAF,7) items, @TSIZE(R,NAF,.,K,9) KB\r\n"
    "@END\r\n"
)


def control_file(out, report, template, log, delimiter="/"):
    return (
        "MAINADDRESS 2:5020/1.0\r\nDEFZONE 2\r\n"
        "BSO %s%s\r\nAREAPATH FILE %s\r\nTEMPLATE %s\r\nSORTING SIZE\r\n"
        "LOGFILE %s\r\nLOGSTATE REWRITE\r\nLOGFORMAT NORMAL\r\n" % (out, delimiter, report, template, log)
    )


def tree(build, nodes, lower):
    """The tree's directory, generated once; a run directory beside out/."""
    root = os.path.join(build, "bench", "trees", "%s-%d" % ("lower" if lower else "upper", nodes))
    ready = os.path.join(root, ".ready")
    if not os.path.exists(ready):
        shutil.rmtree(root, ignore_errors=True)
        print("generating %s ..." % root, file=sys.stderr, flush=True)
        make_outbound.generate(root, nodes, lower)
        open(ready, "w").close()
    return root


def install(root, programs):
    """Copies the programs beside a VNT.CTL for the tree; their paths."""
    run = os.path.join(root, "run")
    os.makedirs(run, exist_ok=True)
    with open(os.path.join(run, "VNT.TPL"), "w", newline="") as f:
        f.write(TEMPLATE)
    with open(os.path.join(run, "VNT.CTL"), "w", newline="") as f:
        f.write(control_file(os.path.join(root, "out"), os.path.join(run, "QUEUE.TXT"),
                             os.path.join(run, "VNT.TPL"), os.path.join(run, "VNT.LOG")))
    installed = {}
    for name, path in programs.items():
        target = os.path.join(run, name)
        # A program that has just exited may still count as running for a
        # moment (ETXTBSY on a write over it); a new file takes its name.
        if os.path.lexists(target):
            os.unlink(target)
        shutil.copy2(path, target)
        installed[name] = target
    return installed


MEASURE = None  # the measure program (measure.c), built by main


LAST_CPU = [None]  # processor seconds of the last run_once


def run_once(argv, timeout, env=None, cwd=None):
    """Wall seconds and peak resident MB of one run; None when it timed out.
    Its processor time (user and system, all threads) is left in LAST_CPU."""
    result = subprocess.run([MEASURE, str(int(timeout))] + argv, stdout=subprocess.DEVNULL,
                            stderr=subprocess.PIPE, text=True,
                            env=env or {"PATH": "/usr/bin:/bin", "TZ": "UTC"}, cwd=cwd)
    seconds, kilobytes, status, cpu = result.stderr.split()[-4:]
    LAST_CPU[0] = None
    if int(status) == -1:
        return None, None
    if int(status) != 0:
        print("warning: %s exited with %s" % (argv[0], status), file=sys.stderr)
    LAST_CPU[0] = float(cpu)
    return float(seconds), int(kilobytes) / 1024.0


def paired(commands, runs, timeout, before_each=None, cpu=None):
    """commands: name -> (argv, env, cwd). Times and memory per name (and
    processor times into cpu, when given); before_each() runs before every run."""
    names = list(commands)
    times = {n: [] for n in names}
    memory = {n: [] for n in names}
    if cpu is not None:
        cpu.update({n: [] for n in names})
    for round_ in range(runs + 1):  # round 0 warms the cache
        order = names if round_ % 2 else list(reversed(names))
        for n in order:
            argv, env, cwd = commands[n]
            if before_each:
                before_each()
            t, m = run_once(argv, timeout, env, cwd)
            if round_ == 0:
                continue
            times[n].append(t)
            memory[n].append(m)
            if cpu is not None:
                cpu[n].append(LAST_CPU[0])
    return times, memory


def median(values):
    if any(v is None for v in values):
        return None
    return statistics.median(values)


def ratio(times, a, b):
    """Median of the paired ratios a/b."""
    pairs = [x / y for x, y in zip(times[a], times[b]) if x is not None and y is not None]
    if len(pairs) < len(times[a]):
        return None
    return statistics.median(pairs)


def shown(value, digits=3, unit=""):
    return ("%.*f%s" % (digits, value, unit)) if value is not None else "timeout"


def core_sets():
    """(label, cpu list or None for all) for all usable processors, 2 and 1."""
    cpus = sorted(os.sched_getaffinity(0))
    sets = [("all %d" % len(cpus), None)]
    if len(cpus) > 2:
        sets.append(("2", cpus[:2]))
    if len(cpus) > 1:
        sets.append(("1", cpus[:1]))
    return sets


def pinned(argv, cpus):
    return ([shutil.which("taskset"), "-c", ",".join(str(c) for c in cpus)] + argv) if cpus else argv


def scan_table(build, floor, programs, sizes, cases, runs, timeout, sets=None, before_each=None, label=None,
               root_of=None):
    """Wall and processor time of the floor, the parallel floor (the same
    calls on as many threads as the programs may use) and the programs."""
    print("| cores | tree | nodes | floor wall | floor CPU | par. floor wall | par. floor CPU | vnt32 wall "
          "| vnt32 CPU | vnt32 CPU/floor CPU | vnt32 CPU/par. floor CPU | vnt32/par. floor | vnt32/floor | vnt-2/vnt32 | vnt32 peak "
          "| vnt-2 peak |")
    print("|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|")
    medians = {}
    for set_label, cpus in (sets or core_sets()):
        threads = len(cpus) if cpus else len(os.sched_getaffinity(0))
        for lower in cases:
            for nodes in sizes:
                root = root_of(nodes, lower) if root_of else tree(build, nodes, lower)
                installed = install(root, programs)
                out = os.path.join(root, "out")
                commands = {"floor": (pinned([floor, out], cpus), None, None),
                            "pfloor": (pinned([floor, "-t", str(threads), out], cpus), None, None)}
                for name, path in installed.items():
                    commands[name] = (pinned([path], cpus), None, os.path.dirname(path))
                cpu = {}
                times, memory = paired(commands, runs, timeout, before_each, cpu)
                m = {n: median(times[n]) for n in commands}
                c = {n: median(cpu[n]) for n in commands}
                medians[(set_label, lower, nodes)] = m
                print("| %s | %s | %d | %s | %s | %s | %s | %s | %s | %s | %s | %s | %s | %s | %s | %s |" % (
                    set_label + (" " + label if label else ""), "lower" if lower else "upper", nodes,
                    shown(m["floor"], 3, " s"), shown(c["floor"], 3, " s"),
                    shown(m["pfloor"], 3, " s"), shown(c["pfloor"], 3, " s"),
                    shown(m["vnt32"], 3, " s"), shown(c["vnt32"], 3, " s"),
                    shown(ratio(cpu, "vnt32", "floor"), 2), shown(ratio(cpu, "vnt32", "pfloor"), 2),
                    shown(ratio(times, "vnt32", "pfloor"), 2),
                    shown(ratio(times, "vnt32", "floor"), 2), shown(ratio(times, "vnt-2", "vnt32"), 2),
                    shown(max(memory["vnt32"]) if None not in memory["vnt32"] else None, 1, " MB"),
                    shown(max(memory["vnt-2"]) if None not in memory["vnt-2"] else None, 1, " MB")),
                    flush=True)
    if 16000 in sizes and 65535 in sizes:
        print()
        set_label = (sets or core_sets())[0][0]
        for lower in cases:
            for name in ("floor", "pfloor", "vnt32", "vnt-2"):
                small, large = medians[(set_label, lower, 16000)][name], medians[(set_label, lower, 65535)][name]
                if small and large:
                    print("growth 16000 -> 65535, %s cores, %s, %s: %.2f x linear (%.2f s / %.2f s over %.3f)" % (
                        set_label, "lower" if lower else "upper", name, (large / small) / (65535 / 16000.0),
                        large, small, 65535 / 16000.0))
        print(flush=True)


def cold_case(build, floor, programs, sizes, runs, timeout):
    """The trees generated in a loop-mounted ext4 image that is remounted
    before every run, so that each run reads the disk, not the page cache."""
    if os.geteuid() != 0 or not shutil.which("mkfs.ext4"):
        print("cold cache: skipped (needs root and mkfs.ext4 to remount a loop-mounted file system)\n")
        return
    base = os.path.join(build, "bench", "cold")
    image, mount = os.path.join(base, "image"), os.path.join(base, "mnt")
    os.makedirs(mount, exist_ok=True)
    subprocess.call(["umount", mount], stderr=subprocess.DEVNULL)
    megabytes = 256 + 12 * max(sizes) // 1000
    subprocess.check_call(["truncate", "-s", "%dM" % megabytes, image])
    subprocess.check_call(["mkfs.ext4", "-q", "-F", "-N", str(8 * max(sizes) + 100000), image])
    try:
        subprocess.check_call(["mount", "-o", "loop", image, mount])
    except subprocess.CalledProcessError:
        print("cold cache: skipped (the loop-mounted file system could not be mounted)\n")
        return
    try:
        for nodes in sizes:
            # Generated in place, not copied: a tree's flow files name its own
            # absolute paths, and a copy's would name the warm original's.
            target = os.path.join(mount, "upper-%d" % nodes)
            if not os.path.exists(target):
                print("generating %s ..." % target, file=sys.stderr, flush=True)
                make_outbound.generate(target, nodes, False)
        subprocess.check_call(["sync"])

        def remount():
            subprocess.check_call(["umount", mount])
            subprocess.check_call(["mount", "-o", "loop", image, mount])

        print("cold cache: %s remounted before every run" % mount)
        scan_table(build, floor, programs, sizes, [False], runs, timeout, sets=core_sets()[:1],
                   before_each=remount, label="cold",
                   root_of=lambda nodes, lower: os.path.join(mount, "upper-%d" % nodes))
    finally:
        subprocess.call(["umount", mount])
        os.unlink(image)


def point_tree(build):
    """Three point directories of 1,500 flow files of 65,000 bytes each."""
    root = os.path.join(build, "bench", "trees", "points")
    ready = os.path.join(root, ".ready")
    if not os.path.exists(ready):
        shutil.rmtree(root, ignore_errors=True)
        print("generating %s ..." % root, file=sys.stderr, flush=True)
        out, files = os.path.join(root, "out"), os.path.join(root, "files")
        os.makedirs(files)
        attached = os.path.join(files, "file.zip")
        make_outbound.put(attached, 1000, make_outbound.BASE_TIME)
        line = ("^" + attached + "\r\n").encode()
        body = (line * (65000 // len(line) + 1))[:65000 - 2] + b"\r\n"
        for p in range(3):
            pnt = os.path.join(out, "0064%04x.pnt" % (p + 1))
            os.makedirs(pnt)
            for i in range(1500):
                with open(os.path.join(pnt, "%08x.flo" % (i + 1)), "wb") as f:
                    f.write(body)
        open(ready, "w").close()
    return root


def memory_case(build, programs, runs, timeout):
    """Peak memory on the point tree, with the threads and without."""
    root = point_tree(build)
    installed = install(root, programs)
    commands = {}
    for name, path in installed.items():
        commands[name] = ([path], None, os.path.dirname(path))
        commands[name + " VNT_THREADS=0"] = ([path], {"PATH": "/usr/bin:/bin", "TZ": "UTC", "VNT_THREADS": "0"},
                                             os.path.dirname(path))
    cpu = {}
    times, memory = paired(commands, runs, timeout, cpu=cpu)
    print("| three point directories of 1,500 flow files of 65,000 bytes | wall | CPU | peak |")
    print("|---|---|---|---|")
    for name in commands:
        print("| %s | %s | %s | %s |" % (name, shown(median(times[name]), 3, " s"), shown(median(cpu[name]), 3, " s"),
                                         shown(max(memory[name]) if None not in memory[name] else None, 1, " MB")))
    print(flush=True)


def yield_count(build, programs):
    """sched_yield calls of one run of vnt32 on the 16,000-node tree (strace)."""
    if not shutil.which("strace"):
        print("strace missing: sched_yield not counted\n")
        return
    root = tree(build, 16000, False)
    installed = install(root, programs)
    result = subprocess.run(["strace", "-f", "-c", "-e", "trace=sched_yield,futex", installed["vnt32"]],
                            cwd=os.path.dirname(installed["vnt32"]), stdout=subprocess.DEVNULL,
                            stderr=subprocess.PIPE, text=True)
    counts = {"sched_yield": 0, "futex": 0}
    for line in result.stderr.splitlines():
        parts = line.split()
        if parts and parts[-1] in counts:
            counts[parts[-1]] = int(parts[3])
    print("vnt32, upper 16000 nodes, one run under strace -f: %d sched_yield, %d futex calls\n" % (
        counts["sched_yield"], counts["futex"]), flush=True)


class Toggler(threading.Thread):
    """Creates and removes a busy flag in the outbound every period seconds."""

    def __init__(self, path, period):
        super().__init__(daemon=True)
        self.path, self.period, self.stop = path, period, threading.Event()

    def run(self):
        while not self.stop.is_set():
            fd = os.open(self.path, os.O_WRONLY | os.O_CREAT, 0o644)
            os.close(fd)
            if self.stop.wait(self.period / 2):
                break
            os.unlink(self.path)
            self.stop.wait(self.period / 2)
        if os.path.exists(self.path):
            os.unlink(self.path)


def changing_case(build, programs, runs, timeout):
    root = tree(build, 16000, True)
    installed = install(root, programs)
    flag = os.path.join(root, "out", "00640001.bsy")
    print("| lower-case 16000 nodes | still | busy flag every 10 ms | changing/still |")
    print("|---|---|---|---|")
    for name in ("vnt32", "vnt-2"):
        path = installed[name]
        still, changing = [], []
        for round_ in range(runs + 1):
            for mode in ((0, 1) if round_ % 2 else (1, 0)):
                toggler = None
                if mode:
                    toggler = Toggler(flag, 0.010)
                    toggler.start()
                t, _ = run_once([path], timeout, None, os.path.dirname(path))
                if toggler:
                    toggler.stop.set()
                    toggler.join()
                if round_:
                    (changing if mode else still).append(t)
        s, c = median(still), median(changing)
        print("| %s | %s | %s | %s |" % (name, shown(s, 3, " s"), shown(c, 3, " s"),
                                        shown(c / s if s and c else None, 2)), flush=True)
    print()


def wine_case(build, exe, runs, timeout):
    compiler = shutil.which("x86_64-w64-mingw32-gcc")
    if not shutil.which("wine") or not os.path.exists(exe) or not compiler:
        print("wine, %s or x86_64-w64-mingw32-gcc missing: no Windows figures" % exe)
        return
    bench = os.path.join(build, "bench")
    floor_exe = os.path.join(bench, "floor_win.exe")
    subprocess.check_call([compiler, "-O2", "-o", floor_exe, os.path.join(HERE, "floor_win.c")])
    prefix = os.path.join(bench, "wineprefix")
    env = {"PATH": "/usr/bin:/bin", "TZ": "UTC", "WINEPREFIX": prefix, "WINEDEBUG": "-all",
           "WINEDLLOVERRIDES": "mscoree,mshtml=", "HOME": os.environ.get("HOME", "/root")}
    if not os.path.exists(os.path.join(prefix, ".ready")):
        print("making a wine prefix in %s ..." % prefix, file=sys.stderr, flush=True)
        subprocess.call(["wineboot", "-i"], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        subprocess.call(["wineserver", "-w"], env=env)
        open(os.path.join(prefix, ".ready"), "w").close()
    for lower in (False, True):
        wine_tree(build, exe, runs, timeout, floor_exe, env, lower)


def wine_tree(build, exe, runs, timeout, floor_exe, env, lower):
    bench = os.path.join(build, "bench")
    root = tree(build, 16000, lower)
    run = os.path.join(bench, "wine-16000-%s" % ("lower" if lower else "upper"))
    os.makedirs(run, exist_ok=True)
    win = lambda p: "Z:" + p.replace("/", "\\")  # noqa: E731
    with open(os.path.join(run, "VNT.TPL"), "w", newline="") as f:
        f.write(TEMPLATE)
    with open(os.path.join(run, "VNT.CTL"), "w", newline="") as f:
        f.write(control_file(win(os.path.join(root, "out")), win(os.path.join(run, "QUEUE.TXT")),
                             win(os.path.join(run, "VNT.TPL")), win(os.path.join(run, "VNT.LOG")), "\\"))
    shutil.copy2(exe, os.path.join(run, "vnt32.exe"))
    subprocess.Popen(["wineserver", "-p"], env=env).wait()  # one server for every run
    try:
        commands = {
            "floor_win": ([shutil.which("wine"), floor_exe, win(os.path.join(root, "out"))], env, run),
            "vnt32.exe": ([shutil.which("wine"), os.path.join(run, "vnt32.exe")], env, run),
        }
        times, _ = paired(commands, runs, timeout)
        f, v = median(times["floor_win"]), median(times["vnt32.exe"])
        print("| wine, %s 16000 nodes | floor_win | vnt32.exe | vnt32.exe/floor_win |" % (
            "lower" if lower else "upper"))
        print("|---|---|---|---|")
        print("| | %s | %s | %s |" % (shown(f, 3, " s"), shown(v, 3, " s"),
                                     shown(ratio(times, "vnt32.exe", "floor_win"), 2)), flush=True)
    finally:
        subprocess.call(["wineserver", "-k"], env=env, stderr=subprocess.DEVNULL)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default="build")
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--sizes", default="1000,16000,65535")
    parser.add_argument("--vnt32")
    parser.add_argument("--vnt2")
    parser.add_argument("--vnt32-exe", help="default: build-win32/vnt32.exe beside the build directory")
    parser.add_argument("--no-lower", action="store_true")
    parser.add_argument("--no-upper", action="store_true")
    parser.add_argument("--no-changing", action="store_true")
    parser.add_argument("--no-wine", action="store_true")
    parser.add_argument("--no-cores", action="store_true", help="all usable processors only, not 2 and 1 too")
    parser.add_argument("--no-cold", action="store_true")
    parser.add_argument("--no-points", action="store_true")
    parser.add_argument("--timeout", type=float, default=120)
    args = parser.parse_args()
    build = os.path.abspath(args.build)
    programs = {"vnt32": os.path.abspath(args.vnt32 or os.path.join(build, "vnt32")),
                "vnt-2": os.path.abspath(args.vnt2 or os.path.join(build, "vnt-2"))}
    os.makedirs(os.path.join(build, "bench"), exist_ok=True)
    floor = os.path.join(build, "bench", "floor")
    subprocess.check_call(["cc", "-O2", "-pthread", "-o", floor, os.path.join(HERE, "floor.c")])
    global MEASURE
    MEASURE = os.path.join(build, "bench", "measure")
    subprocess.check_call(["cc", "-O2", "-o", MEASURE, os.path.join(HERE, "measure.c")])
    sizes = [int(s) for s in args.sizes.split(",")]
    cases = [c for c, skip in ((False, args.no_upper), (True, args.no_lower)) if not skip]
    print("machine: %d processors, %s" % (os.cpu_count(), cpu_model()))
    print("file system of %s: %s" % (build, file_system(build)))
    print("usable processors (affinity mask): %d" % len(os.sched_getaffinity(0)))
    print("load average: %.1f %.1f %.1f" % os.getloadavg())
    print("runs: %d paired (median), after one warm-up round\n" % args.runs, flush=True)
    scan_table(build, floor, programs, sizes, cases, args.runs, args.timeout,
               sets=core_sets()[:1] if args.no_cores else None)
    yield_count(build, programs)
    if not args.no_cold:
        cold_case(build, floor, programs, [n for n in sizes if n >= 16000] or sizes, max(2, args.runs // 2),
                  args.timeout)
    if not args.no_points:
        memory_case(build, programs, 1, args.timeout)
    if not args.no_changing:
        changing_case(build, programs, args.runs, args.timeout)
    if not args.no_wine:
        exe = args.vnt32_exe or os.path.join(os.path.dirname(build), "build-win32", "vnt32.exe")
        wine_case(build, os.path.abspath(exe), args.runs, args.timeout)


def cpu_model():
    try:
        with open("/proc/cpuinfo") as f:
            for line in f:
                if line.startswith("model name"):
                    return line.split(":", 1)[1].strip()
    except OSError:
        pass
    return "unknown cpu"


def file_system(path):
    for argv in (["findmnt", "-n", "-o", "FSTYPE", "-T", path], ["stat", "-f", "-c", "%T", path]):
        try:
            return subprocess.check_output(argv, text=True, stderr=subprocess.DEVNULL).strip()
        except (OSError, subprocess.CalledProcessError):
            continue
    return "unknown"


if __name__ == "__main__":
    main()
