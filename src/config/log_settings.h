// The settings of the log: LOGSTATE and LOGFORMAT.
#pragma once

enum tLogState { lsRewrite, lsAppend, lsConsole };
enum tLogFormat { lfNormal, lfDebug, lfDetail, lfAll };
