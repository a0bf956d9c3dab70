; Report as an echomail packet for area MY.ECHO, no packet password
MAINADDRESS 2:5020/1.0
DEFZONE 2
BSO outbound
TEMPLATE VNT.TPL
LOGFILE VNT.LOG
LOGSTATE REWRITE
LOGFORMAT NORMAL
SORTING NODE
FROMADDRESS 2:5020/1.0
FROMNAME Vantor Robot
TOADDRESS 2:5020/100.0
TONAME All
SUBJECT Outbound queue
ORIGIN Vantor queue reports
AREAPATH PKT inbound my.echo
