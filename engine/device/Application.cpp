/*
 * Answers with the version and name set by build macros, or the fallbacks below when the build
 * defines none, and places the cache path through DataFolder.
 */
#include "engine/device/Application.h"

#include "engine/io/DataFolder.h"

#ifndef OSTREL_APP_VERSION
#define OSTREL_APP_VERSION "0.0.0"
#endif
#ifndef OSTREL_PRODUCT_NAME
#define OSTREL_PRODUCT_NAME "Ostrel"
#endif

namespace engine {

std::string Application::version() {
    return OSTREL_APP_VERSION;
}

std::string Application::productName() {
    return OSTREL_PRODUCT_NAME;
}

std::filesystem::path Application::temporaryCachePath() {
    return DataFolder::File("temp");
}

}  // namespace engine
