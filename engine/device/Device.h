#pragma once

#include <string>

#include "engine/device/SystemLanguage.h"

namespace engine {

// What kind of machine the game runs on.
enum class DeviceType { Unknown, Handheld, Console, Desktop };

// The platform the game was built for.
enum class RuntimePlatform { Linux, Android, IPhone, TvOS };

// Facts about the machine, read from the system when first asked for.
class Device {
  public:
    // Physical memory in megabytes.
    static int SystemMemoryMB();
    // Logical processors (at least 1).
    static int ProcessorCount();
    // The hardware's model name (from the firmware tables), else "PC".
    static std::string DeviceModel();
    // The machine's network name.
    static std::string DeviceName();
    // "Linux 6.1.0-18-amd64 Debian GNU/Linux 12 (bookworm) 64bit": kernel,
    // release, distribution and word size.
    static std::string OperatingSystem();
    static DeviceType Type() { return DeviceType::Desktop; }
    static RuntimePlatform Platform() { return RuntimePlatform::Linux; }

    // The user's language from the locale settings (LC_ALL, then
    // LC_MESSAGES, then LANG; unset or empty ones are skipped). Read each time.
    static SystemLanguage Language();
    // The locale name Language() was read from ("" when none is set).
    static std::string LocaleName();
};

}  // namespace engine
