#pragma once

#include "engine/device/SystemLanguage.h"

namespace Halvorn::I18n {

// The device languages are the engine's; localization maps the ones it has
// tables for and treats every other as Unknown.
using engine::SystemLanguage;
using engine::SystemLanguageFromLocale;

// The device's language, as the engine reads it from the locale settings.
SystemLanguage DeviceSystemLanguage();

}  // namespace Halvorn::I18n
