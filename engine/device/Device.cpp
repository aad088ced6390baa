/*
 * Reads facts about the machine from system calls, system files and the environment, with a
 * fallback where a source gives nothing. The model and the system description are built on the
 * first call and kept; the other facts are read anew each time. Language rests on LocaleName,
 * which picks the variable, and leaves the mapping to SystemLanguageFromLocale.
 */
#include "engine/device/Device.h"

#include <sys/sysinfo.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <thread>

namespace engine {
namespace {

std::string FirstLine(const char* path) {
    std::ifstream in(path);
    std::string line;
    if (in)
        std::getline(in, line);
    // A line of blanks alone becomes empty, which lets DeviceModel fall back to "PC".
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r'))
        line.pop_back();
    return line;
}

std::string DistributionName() {
    std::ifstream in("/etc/os-release");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("PRETTY_NAME=", 0) != 0)
            continue;
        // 12 is the length of "PRETTY_NAME=".
        std::string value = line.substr(12);
        // The size test keeps a lone quote, which is both front and back, from passing as a pair.
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
            value.back() == value.front())
            value = value.substr(1, value.size() - 2);
        return value;
    }
    return {};
}

}  // namespace

int Device::SystemMemoryMB() {
    struct sysinfo info {};
    if (sysinfo(&info) != 0)
        return 0;
    // The total is counted in units of mem_unit bytes; widening before the multiplication keeps
    // the product from overflowing where long has 32 bits.
    const unsigned long long bytes = static_cast<unsigned long long>(info.totalram) * info.mem_unit;
    return static_cast<int>(bytes / (1024ull * 1024ull));
}

int Device::ProcessorCount() {
    const long online = sysconf(_SC_NPROCESSORS_ONLN);
    if (online > 0)
        return static_cast<int>(online);
    // This call may return 0 when the count is unknown, so the result is raised to 1.
    const unsigned hardware = std::thread::hardware_concurrency();
    return hardware > 0 ? static_cast<int>(hardware) : 1;
}

std::string Device::DeviceModel() {
    static const std::string model = [] {
        std::string name = FirstLine("/sys/devices/virtual/dmi/id/product_name");
        return name.empty() ? std::string("PC") : name;
    }();
    return model;
}

std::string Device::DeviceName() {
    // Zero-filled and offered one byte short, so the name stays terminated even if it is cut off.
    char name[256] = {};
    if (gethostname(name, sizeof name - 1) != 0 || name[0] == '\0')
        return "localhost";
    return name;
}

std::string Device::OperatingSystem() {
    static const std::string description = [] {
        utsname uts{};
        std::string text = "Linux";
        // If uname fails, the text stays plain "Linux" and the parts below are still added.
        if (uname(&uts) == 0) {
            text = uts.sysname;
            text += ' ';
            text += uts.release;
        }
        const std::string distribution = DistributionName();
        if (!distribution.empty())
            text += " " + distribution;
        // The pointer size gives the word size of this program, which may be 32 bits on a 64-bit
        // kernel.
        text += sizeof(void*) == 8 ? " 64bit" : " 32bit";
        return text;
    }();
    return description;
}

std::string Device::LocaleName() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // A variable that is set but empty counts as unset, so the next one is tried.
        if (value && *value)
            return value;
    }
    return {};
}

SystemLanguage Device::Language() {
    const std::string locale = LocaleName();
    // No locale at all is the C locale, which speaks English.
    return locale.empty() ? SystemLanguage::English : SystemLanguageFromLocale(locale);
}

}  // namespace engine
