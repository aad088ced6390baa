#include "engine/device/Application.h"

#ifndef OSTREL_APP_VERSION
#define OSTREL_APP_VERSION "0.0.0"
#endif

namespace engine {

std::string Application::version() {
    return OSTREL_APP_VERSION;
}

}  // namespace engine
