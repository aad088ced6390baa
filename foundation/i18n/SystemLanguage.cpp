/*
 * Forwards to the engine, serving as the localization service's default language source.
 */
#include "foundation/i18n/SystemLanguage.h"

#include "engine/device/Device.h"

namespace Halvorn::I18n {

SystemLanguage DeviceSystemLanguage() {
    return engine::Device::Language();
}

}  // namespace Halvorn::I18n
