; A report for crashmail's message base: a netmail to the sysop stored as
; the next *.msg in crashmail's netmail area. The area must be of type MSG
; (crashmail.prefs: NETMAIL "NETMAIL" 2:5020/1.0 MSG "/var/spool/ftn/msg/netmail");
; a JAM area cannot take it. crashmail SCAN then treats it as any netmail
; written on the node. crashmail.prefs beside this file holds the lines of
; crashmail's configuration that go with it: ALLOWKILLSENT, without which
; each report to the node itself is kept twice after a SCAN.
MAINADDRESS 2:5020/1.0
FROMADDRESS 2:5020/1.0
FROMNAME    Vantor
TOADDRESS   2:5020/1.0
TONAME      Sysop
SUBJECT     Outbound queue
DEFZONE     2
BSO         /var/spool/ftn/outb
AREAPATH    NETMAIL /var/spool/ftn/msg/netmail
TEMPLATE    VNT.TPL
LOGFILE     /var/log/vantor/vnt.log
LOGSTATE    APPEND

; An echomail report instead, in a packet for area FTN.QUEUE: crashmail
; puts an echomail packet from the node's own address into BAD when it
; tosses its inbound ("2:5020/1.0 doesn't receive FTN.QUEUE"), since no
; link of the area sent it. Write the packet into a directory of its own
; and toss that directory without security checks after every run:
;   AREAPATH PKT /var/spool/ftn/vantor FTN.QUEUE
;   vnt32 -c VNT.CTL && crashmail TOSSDIR /var/spool/ftn/vantor NOSECURITY
; Only Vantor may write into that directory: crashmail checks nothing
; of what it tosses from there.
