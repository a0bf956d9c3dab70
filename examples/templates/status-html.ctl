; The queue as a web page: the report file is the node's status page, which
; the web server serves as it is. Replace the paths and addresses with your
; own; the directory must exist and be writable for the user of the run.
MAINADDRESS 2:5020/1.0
DEFZONE 2
BSO /var/spool/ftn/outbound/
AREAPATH FILE /var/www/html/ftn/index.html
TEMPLATE /usr/share/doc/vantor/templates/status.html.tpl
SORTING DAYS&SIZE
LOGFILE /var/log/vantor/status.log
LOGSTATE APPEND
LOGFORMAT NORMAL
