/*
 * Joins two independent random picks into a display name; the empty checks keep the index pick off
 * an empty list, so two empty lists give a single space.
 */
#include "state/services/RandomNamesDescription.h"

#include "foundation/util/RandomUtils.h"
#include "foundation/util/TextFormat.h"

std::string RandomNamesDescription::GenerateRandomFullName() const {
    const std::string first =
        firstNames.empty() ? std::string() : firstNames[RandomUtils::PickRandomIndex(firstNames)];
    const std::string last =
        lastNames.empty() ? std::string() : lastNames[RandomUtils::PickRandomIndex(lastNames)];
    return TextFormat::Format("{0} {1}", first, last);
}
