#!/usr/bin/env python3
"""Writes the seed corpus of every fuzz target (fuzz/corpus/<target>/) from
the examples and from cases of the tests. Run from anywhere; files are
named by their content's hash, so running it again adds nothing twice."""
import glob
import hashlib
import os

TOP = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
EX = os.path.join(TOP, "examples")


def read(path):
    with open(path, "rb") as f:
        return f.read()


def seed(target, data):
    d = os.path.join(TOP, "fuzz", "corpus", target)
    os.makedirs(d, exist_ok=True)
    name = hashlib.sha1(data).hexdigest()[:16]
    with open(os.path.join(d, name), "wb") as f:
        f.write(data)


def tree(root, ctl=None):
    """A directory as the run target's input: path, LF, bytes; 0 between.
    Large files are cut: only their names and some size count here."""
    records = []
    for dirpath, dirnames, filenames in os.walk(root):
        dirnames.sort()
        rel = os.path.relpath(dirpath, root)
        if rel != ".":
            records.append(rel.encode() + b"/")
        for name in sorted(filenames):
            path = os.path.join(dirpath, name)
            relpath = os.path.relpath(path, root).encode()
            data = ctl if (ctl is not None and relpath == b"VNT.CTL") else read(path)[:1024]
            records.append(relpath + b"\n" + data)
    return b"\0".join(records)


def escape_zero(data):
    return data.replace(b"\0", b"\x01\x02")


controls = sorted(glob.glob(os.path.join(EX, "ctl", "*", "VNT.CTL"))) + [os.path.join(EX, "demo", "VNT.CTL")]
templates = sorted(glob.glob(os.path.join(EX, "templates", "*.tpl"))) + [os.path.join(EX, "demo", "VNT.TPL")]

# The configuration phase.
for path in controls:
    seed("config", read(path))
seed("config", b"BSO C:\\FIDO\\OUT\r\nDEFZONE 2\r\nAREAPATH PKT \"C:\\FIDO\\MY OUT\" NETMAIL secret123\r\n"
               b"FROMADDRESS 2:5020/1.3\r\nLOGSTATE console\r\nSORTING days&node\r\nSKIPBUSYFLAG yes\r\n"
               b"UNKNOWN word\r\n\tSUBJECT Queue; report\r\nLONGBSO %FIDO%\\LONG\r\n")

# The template engine.
for path in templates:
    seed("template", read(path))
seed("template", b"@IF(@QUEUE,=,0)\r\nA\r\n@IF(@QUEUE,>,0)\r\nB\r\n@END\r\nC\r\n@END\r\nD\r\n")
seed("template", b"@DRVINFOBEGIN(*)\r\n@DLETTER @DSIZE(R,.,M,10) @DFREE(L,,K,8) @DPERCENT @DLABEL @DFS\r\n@END\r\n"
                 b"@QUEUEBEGIN\r\n@NODE(R,20)@MSIZE(L,NAF,.,B,12)@PERCENT @FLAGS @PFLAGS @FDAYS(7,*) "
                 b"@CDAYS(R,3) @FROMDAY @CDAYTIME(5,!) @CFILES(R,NAF,4)\r\n@END\r\n@TSIZE(R,N,.,K,9) @TFILES(L,A,3) "
                 b"@VERSION @TIME @DATE @DAYOFWEEK @MAINAKA @@QUEUE @TIMEX 50@\r\n")

# Flow-file lines: a byte of sort order and flavour, then flow files.
flows = [read(p) for p in sorted(glob.glob(os.path.join(EX, "demo", "**", "*.?LO"), recursive=True))]
flows.append(read(os.path.join(EX, "demo", "longbso", "N.2.5020.1236.0.NORMAL.LIST")))
seed("flow_file", b"\x01" + b"\0".join(flows))
seed("flow_file", b"\x03^/fido/out/00000001.MO0\r\n#FILE.ZIP\n~sub\\NEWS.TIC\r^C:\\FIDO\\FILES\\BIG.BIN\r\n"
                  b"  \r\n*.MO?\r\nmissing.file\r\n\0^00000001.TU1\r\n/fido/out/emptydir\r\n")

# T-Mail packet headers: a byte of settings, then packets (0 escaped).
packets = [read(p) for p in sorted(glob.glob(os.path.join(EX, "demo", "tmail", "*.PK?")))]
seed("tmail_header", b"\x00" + b"\0".join(escape_zero(p) for p in packets))
seed("tmail_header", b"\x01" + b"\0".join(escape_zero(p) for p in packets + [packets[-1][:59], packets[-1]]))

# Name classification: state byte, zone and net before, then the name.
names = []
for dirpath, dirnames, filenames in os.walk(os.path.join(EX, "demo")):
    names += dirnames + filenames
names += ["024SS16I.00H", "024SS16I.00", "2.5020.1234.0", "2.5020.1234.0.H", "2.5020.1234.00",
          "N.2.5020.1234.0.HOLD", "2.5020.1234.0.HOLD", "N.2.5020.1234.0.CRASH.MAIL",
          "N.2.5020.1234.0.NORMAL.LIST", "N.2.5020.1234.0.BUSY", "N.2.5020.1234.0.REQUEST",
          "01F40064.SUT", "NOTES.7", "0000ABCD.STA", "00000007.HLO", "ZZZZZZZZ.PNT", "x.$FFFF.-1.+2.3.CRASH.MAIL"]
for state in (0, 1, 2, 4 | 2, 8 | 1):
    for name in names:
        seed("classify", bytes([state, 2, 0, 0x9C, 0x13]) + name.encode())

# Message numbering: names in the directory, "d" before a directory's name.
seed("message_number", b"1.MSG\n2.msg\n17.MSG\nREADME.MSG\n")
seed("message_number", b"65535.msg\n")
seed("message_number", b" 5.msg\n+6.MSG\n-7.msg\n007.msg\nd8.msg\n.9.msg\n4294967296.msg\n2147483647.msg\n")

# A whole run: the demo tree with its own VNT.CTL and with each example's.
seed("run", tree(os.path.join(EX, "demo")))
for path in controls[:-1]:
    seed("run", tree(os.path.join(EX, "demo"), read(path)))
# Delivery into directories that hold messages and packets already: the
# numbering passes a directory named like the next message; the packet
# name of this second (the targets' clock is 2026-12-20 12:00:00) and its
# first two other names (seconds byte 60 and 61, low nibble first) exist.
ctl = os.path.join(EX, "ctl")
seed("run", tree(os.path.join(EX, "demo"), read(os.path.join(ctl, "netmail", "VNT.CTL")))
     + b"\0netmail/1.msg\nold\0netmail/2.MSG\nold\0netmail/3.msg/\0netmail/README.MSG\n")
seed("run", tree(os.path.join(EX, "demo"), read(os.path.join(ctl, "pkt-netmail", "VNT.CTL")))
     + b"\0inbound/41C00000.PKT\nold packet\0inbound/41C000C3.PKT\nold\0inbound/41c000d3.pkt/")
