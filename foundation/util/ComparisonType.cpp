/*
 * Gives the reflection each comparison's name and value; without this registration EnumUtils finds
 * no members and its parsing returns the fallback.
 */
#include "foundation/util/ComparisonType.h"

#include "engine/reflection/Reflect.h"

void RegisterComparisonType() {
    engine::ReflectEnum<ComparisonType>("ComparisonType")
        .Value("EqualTo", ComparisonType::EqualTo)
        .Value("NotEqualTo", ComparisonType::NotEqualTo)
        .Value("GreaterThan", ComparisonType::GreaterThan)
        .Value("GreaterThanOrEqualTo", ComparisonType::GreaterThanOrEqualTo)
        .Value("LessThan", ComparisonType::LessThan)
        .Value("LessThanOrEqualTo", ComparisonType::LessThanOrEqualTo);
}
