@echo off
rem The queue report every hour from the Windows Task Scheduler.
rem Run this once from an administrator's command prompt. vnt32.exe reads
rem VNT.CTL beside itself (here C:\FIDO\VANTOR\VNT.CTL); add -c FILE to
rem read another one. The task runs whether anyone is logged on or not.
schtasks /Create /TN "Vantor queue report" /TR "C:\FIDO\VANTOR\vnt32.exe" /SC HOURLY /MO 1 /ST 00:07 /RU SYSTEM /F
