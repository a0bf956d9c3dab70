// Fields that describe the whole queue, the program, the clock and the
// configuration. None of them takes parameters, so none of them fails.
#pragma once

#include "template/fields.h"

void QueueField(const tFieldSpec& field, tLineText& out);
void VersionField(const tFieldSpec& field, tLineText& out);
void TimeField(const tFieldSpec& field, tLineText& out);
void DateField(const tFieldSpec& field, tLineText& out);
void DayOfWeekField(const tFieldSpec& field, tLineText& out);
void MainAkaField(const tFieldSpec& field, tLineText& out);
