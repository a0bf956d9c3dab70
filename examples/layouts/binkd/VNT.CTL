; binkd's outbound as Debian's binkd keeps it: zone 2 in /var/spool/ftn/outb,
; every other zone beside it as outb.001, outb.003 ... (hexadecimal zone
; number), points in outb/NNNNnnnn.pnt. The report is a text file,
; replaced at every run (a web page can include it).
MAINADDRESS 2:5020/1.0
DEFZONE     2
BSO         /var/spool/ftn/outb
; a busy flag (.bsy) shows as "b"; SKIPBUSYFLAG YES would ignore it
SKIPBUSYFLAG NO
AREAPATH    FILE /var/spool/ftn/queue.txt
TEMPLATE    VNT.TPL
SORTING     DAYS&NODE
LOGFILE     /var/log/vantor/vnt.log
LOGSTATE    APPEND
