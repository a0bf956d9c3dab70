; Vantor for Windows: this configuration reports the sample outbound in the
; folder "sample" beside vnt32.exe into QUEUE.TXT. Run vnt32.exe once to see
; it work (README.txt), then make it yours:
;   - your own addresses in MAINADDRESS, FROMADDRESS and TOADDRESS;
;   - BSO (and DEFZONE) your mailer's outbound, for example
;       BSO C:\FIDO\OUTBOUND\
;     the other layouts only when your mailer keeps them;
;   - AREAPATH where the report goes: FILE, NETMAIL C:\FIDO\NETMAIL,
;     MSG dir, or PKT dir AREATAG (examples\ctl holds one file for each).
; Relative paths are taken from the folder of vnt32.exe. ";" starts a comment.

MAINADDRESS 2:5020/1.0
FROMADDRESS 2:5020/1.0
FROMNAME    Vantor
TOADDRESS   2:5020/1.0
TONAME      Sysop
SUBJECT     Outbound queue

DEFZONE         2
BSO             sample\outbound\
FILEBOXES       sample\boxes\
LONGFILEBOXES   sample\longboxes\
LONGBSO         sample\longbso\
T-MAIL_PACKETS  sample\tmail\

AREAPATH    FILE QUEUE.TXT
TEMPLATE    VNT.TPL
SORTING     SIZE

LOGFILE     VNT.LOG
LOGSTATE    APPEND
LOGFORMAT   NORMAL
