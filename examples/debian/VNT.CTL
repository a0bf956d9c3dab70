; Vantor on a Debian node: binkd's outbound, and a netmail report to the
; sysop stored in crashmail's netmail area (a MSG area; in crashmail.prefs:
;   NETMAIL "NETMAIL" 2:5020/1.0 MSG "/var/spool/ftn/msg/netmail"
;   ALLOWKILLSENT
; without ALLOWKILLSENT crashmail SCAN keeps each report to the node itself
; twice, the original and the copy it stores for its own address; see
; examples/layouts/crashmail/crashmail.prefs). Put in your own addresses, try it with
;   vnt32 -n -c /etc/vantor/VNT.CTL
; which prints the report and writes nothing, then schedule
;   vnt32 -c /etc/vantor/VNT.CTL
; as the mailer's user (see /usr/share/doc/vantor/examples/scheduling/).

MAINADDRESS 2:5020/1.0
FROMADDRESS 2:5020/1.0
FROMNAME    Vantor
TOADDRESS   2:5020/1.0
TONAME      Sysop
SUBJECT     Outbound queue

; binkd's default outbound; other zones are its siblings outb.001 ...
DEFZONE     2
BSO         /var/spool/ftn/outb

AREAPATH    NETMAIL /var/spool/ftn/msg/netmail
; relative paths are taken from this file's directory
TEMPLATE    VNT.TPL
SORTING     NODE

LOGFILE     /var/log/vantor/vnt.log
LOGSTATE    APPEND
LOGFORMAT   NORMAL
