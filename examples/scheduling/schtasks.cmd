@echo off
rem The queue report every hour from the Windows Task Scheduler.
rem
rem Run this once from an administrator's command prompt, in the folder that
rem holds vnt32.exe and its VNT.CTL (C:\FIDO\VANTOR in the example below;
rem change the path in /TR if yours differs). vnt32.exe reads VNT.CTL beside
rem itself; add -c FILE to read another one. The task runs at 7 minutes past
rem every hour, whether anyone is logged on or not.
rem
rem Notes:
rem - The task runs as SYSTEM, which cannot see mapped network drives (a
rem   drive letter given by "net use" exists only in its user's logon). If
rem   the outbound, the netmail area or vnt32.exe itself lie on a network
rem   share, write them in VNT.CTL as UNC paths (\\SERVER\FIDO\OUTBOUND\),
rem   or run the task as a user who may reach the share: replace
rem   /RU SYSTEM by /RU DOMAIN\USER /RP (schtasks then asks for the password).
rem - /F replaces an existing task of the same name without asking: running
rem   this file again updates the task instead of failing.
rem - schtasks /Run /TN "Vantor queue report" starts it once at once;
rem   schtasks /Delete /TN "Vantor queue report" /F removes it.
schtasks /Create /TN "Vantor queue report" /TR "C:\FIDO\VANTOR\vnt32.exe" /SC HOURLY /MO 1 /ST 00:07 /RU SYSTEM /F
