// Fields that describe the whole queue, the program, the clock and the
// configuration. None of them takes parameters, so none of them fails.
#pragma once

#include "template/fields.h"

FieldResult QueueField(const std::string& line, size_t pos);
FieldResult VersionField(const std::string& line, size_t pos);
FieldResult TimeField(const std::string& line, size_t pos);
FieldResult DateField(const std::string& line, size_t pos);
FieldResult DayOfWeekField(const std::string& line, size_t pos);
FieldResult MainAkaField(const std::string& line, size_t pos);
