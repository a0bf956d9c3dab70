#!/usr/bin/env python3
"""Generates a hub-sized BinkleyTerm-style outbound for the benchmark.

make_outbound.py DIR NODES [--lower]

DIR/out holds NODES nodes of zone 2: a flow file per node (every flavour),
listing ArcMail bundles that lie in the outbound and files attached from
DIR/files, packets, busy flags and file requests, and point directories
with flow files of their points. Names are upper-case, busy flags and
requests in mixed case; with --lower every name is lower-case, as binkd and
the tossers of a POSIX host write them. The tree is the same for the same
arguments, time stamps included, so that two runs over it can be compared
byte for byte.
"""
import os
import sys

BASE_TIME = 1797681600  # 2026-12-19 12:00:00 UTC
FLAVOURS = "fchdi"
DAYS = ["mo", "tu", "we", "th", "fr", "sa", "su"]
ATTACHED = 200  # files in DIR/files that flow files attach


def node_address(i):
    return 100 + i // 400, 1 + i % 400


def spelled(name, lower, mixed_index=None):
    if lower:
        return name.lower()
    if mixed_index is None:
        return name.upper()
    return [name.upper(), name.lower(), name[:-3].upper() + name[-3:].capitalize()][mixed_index % 3]


def put(path, size, stamp, text=None):
    fd = os.open(path, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o644)
    try:
        if text is not None:
            os.write(fd, text.encode("latin-1"))
        elif size:
            os.ftruncate(fd, size)
    finally:
        os.close(fd)
    os.utime(path, (stamp, stamp))


def bundle_name(key, i, lower):
    return spelled("%08x.%s%d" % ((key * 2654435761) & 0xFFFFFFFF, DAYS[i % 7], i % 10), lower)


def flow_lines(root, out, i, bundles, lower):
    lines = []
    for b in bundles:
        lines.append(("^" if i % 2 else "#") + os.path.join(out, b))
    if i % 4 == 0:
        lines.append(os.path.join(root, "files", spelled("file%03d.zip" % (i % ATTACHED), lower)))
    if i % 12 == 0:
        lines.append("^" + os.path.join(root, "files", spelled("file%03d.tic" % (i % ATTACHED), lower)))
    if i % 50 == 0:
        lines.append("#" + os.path.join(root, "files", spelled("gone%d.zip" % i, lower)))
    end = "\r\n" if i % 3 else "\n"
    return "".join(line + end for line in lines)


def generate(root, nodes, lower):
    out = os.path.join(root, "out")
    files = os.path.join(root, "files")
    os.makedirs(out)
    os.makedirs(files)
    for k in range(ATTACHED):
        put(os.path.join(files, spelled("file%03d.zip" % k, lower)), 1000 + 37 * k, BASE_TIME - 86400 * (k % 30))
        put(os.path.join(files, spelled("file%03d.tic" % k, lower)), 300 + k, BASE_TIME - 86400 * (k % 30))
    for i in range(nodes):
        net, node = node_address(i)
        hexname = "%04x%04x" % (net, node)
        stamp = BASE_TIME - 60 * (i % 5000)
        bundles = []
        if i % 3 != 0:
            name = bundle_name(i, i, lower)
            put(os.path.join(out, name), 2000 + i % 7000, stamp)
            bundles.append(name)
        flavour = FLAVOURS[i % len(FLAVOURS)]
        put(os.path.join(out, spelled(hexname + ".%slo" % flavour, lower)), 0, stamp,
            flow_lines(root, out, i, bundles, lower))
        if i % 4 == 1:
            size = 60 if i % 8 == 1 else 500 + i % 3000
            put(os.path.join(out, spelled(hexname + ".%sut" % "ochd"[i % 4], lower)), size, stamp)
        if i % 20 == 3:
            put(os.path.join(out, spelled(hexname + ".bsy", lower, i // 20)), 0, stamp)
        if i % 25 == 7:
            put(os.path.join(out, spelled(hexname + ".req", lower, i // 25)), 0, stamp, "nodelist\r\n")
        if i % 9 == 0:
            pnt = os.path.join(out, spelled(hexname + ".pnt", lower))
            os.mkdir(pnt)
            for p in range(1, 2 + i % 3):
                pname = "0000%04x" % p
                name = bundle_name(i * 4 + p, i + p, lower)
                put(os.path.join(out, name), 1500 + p, stamp)
                put(os.path.join(pnt, spelled(pname + ".%slo" % FLAVOURS[p % 5], lower)), 0, stamp,
                    flow_lines(root, out, i + p, [name], lower))
                if p == 1 and i % 2 == 0:
                    put(os.path.join(pnt, spelled(pname + ".out", lower)), 400 + p, stamp)
            os.utime(pnt, (BASE_TIME, BASE_TIME))
    os.utime(out, (BASE_TIME, BASE_TIME))
    os.utime(files, (BASE_TIME, BASE_TIME))


def main():
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    if len(args) != 2:
        sys.exit(__doc__)
    generate(args[0], int(args[1]), "--lower" in sys.argv[1:])


if __name__ == "__main__":
    main()
