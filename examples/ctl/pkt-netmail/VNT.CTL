; Report as a netmail packet from this point to its boss, with a password
MAINADDRESS 2:5020/1.0
DEFZONE 2
BSO outbound
TEMPLATE VNT.TPL
LOGFILE VNT.LOG
LOGSTATE REWRITE
LOGFORMAT NORMAL
SORTING NODE
FROMADDRESS 2:5020/1.3
FROMNAME Vantor Robot
TOADDRESS 2:5020/1.0
TONAME Sysop
SUBJECT Queue report
ORIGIN Vantor queue reports
AREAPATH PKT inbound NETMAIL secret
