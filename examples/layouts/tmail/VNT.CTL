; A T-Mail style node (vnt32.exe on Windows, vnt-2 for the OS/2 build): the
; BinkleyTerm-style outbound, T-Mail's short and long fileboxes and its
; queue of netmail packets, reported as a netmail to the sysop.
MAINADDRESS 2:5020/1.0
FROMADDRESS 2:5020/1.0
TOADDRESS   2:5020/1.0
TONAME      Sysop
DEFZONE     2
BSO           C:\FIDO\OUTBOUND\
FILEBOXES     C:\TMAIL\BOXES\
LONGFILEBOXES C:\TMAIL\LBOXES\
T-MAIL_PACKETS C:\TMAIL\NETMAIL\
; an empty packet left for a poll counts as nothing
EMPTYPACKASPOLL YES
AREAPATH    NETMAIL C:\FIDO\NETMAIL
TEMPLATE    VNT.TPL
SORTING     SIZE
LOGFILE     VNT.LOG
LOGSTATE    APPEND
