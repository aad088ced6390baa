#pragma once

#include <cstdint>
#include <string>

#include "engine/reflection/TypeInfo.h"
#include "foundation/json/JsonValue.h"

namespace Halvorn::MiniJSON {

// The platform's standard value conversions between tree values and scalar
// fields, as the fallback converter applies them.

// "Unable to cast object of type '<tree type>' to type '<target>'."
std::string CastMessage(const JsonValue& value, const char* targetName);

// The text form of a scalar tree value: strings as they are, integers in
// decimal, floats in their round-trip form, booleans as "True" or "False".
std::string TextOf(const JsonValue& value);

// A tree value as an integer in [min, max]: floats round to the nearest whole
// number with halves going to the even neighbour, text is parsed (blanks and a
// leading sign allowed), booleans are 1 and 0. Out of range fails with
// OverflowException "Value was either too large or too small for <name>.";
// text that is no integer with FormatException; lists and maps with
// InvalidCastException.
std::int64_t ConvertToInt64(const JsonValue& value, std::int64_t min, std::int64_t max, const char* name);

// The tree form of a scalar field (bool, integers, floats, string). Other
// kinds fail with JsonSerializationException.
JsonValue ScalarToJson(const void* storage, const engine::TypeInfo& type);

// Stores a tree value into a scalar field of `type`, converting as above.
void ConvertToScalar(const JsonValue& value, const engine::TypeInfo& type, void* storage);

}  // namespace Halvorn::MiniJSON
