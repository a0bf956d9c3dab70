; Report as a local message in a message-area directory of *.MSG files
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
TONAME All
SUBJECT Outbound queue
ORIGIN Vantor queue reports
AREAPATH MSG "local area"
