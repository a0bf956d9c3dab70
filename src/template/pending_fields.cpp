// Placeholder until the field handlers land: every field is copied as text.
#include "template/fields.h"

FieldResult ExpandField(tKeyword, const std::string&, size_t) { return {}; }
