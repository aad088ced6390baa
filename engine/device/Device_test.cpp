/*
 * Checks how locale names map to languages, which locale variable Device follows, that the machine
 * facts are plausible, and that Screen returns what was set. The machine facts differ from host to
 * host, so they are only held to bounds and shapes. The environment and the Screen values are
 * shared by the whole process, so the tests that change them put the old or default values back at
 * the end.
 */
#include "engine/device/Device.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <regex>

#include "engine/device/Screen.h"

namespace engine {
namespace {

TEST(SystemLanguage, FromLocaleNames) {
    struct Row {
        const char* locale;
        SystemLanguage want;
    };
    // The rows cover names with and without region, encoding or modifier, and swapped letter case.
    // For Chinese the region decides the script: CN and SG give simplified, TW and HK traditional.
    // "C" and "POSIX" mean English, while an empty name is Unknown at this level.
    const Row rows[] = {
        {"en_US.UTF-8", SystemLanguage::English},
        {"de_DE.UTF-8", SystemLanguage::German},
        {"de", SystemLanguage::German},
        {"fr_CA", SystemLanguage::French},
        {"pt_BR.utf8", SystemLanguage::Portuguese},
        {"ja_JP.eucJP", SystemLanguage::Japanese},
        {"ko_KR.UTF-8", SystemLanguage::Korean},
        {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
        {"zh_SG", SystemLanguage::ChineseSimplified},
        {"zh_TW.Big5", SystemLanguage::ChineseTraditional},
        {"zh_HK.UTF-8", SystemLanguage::ChineseTraditional},
        {"nb_NO.UTF-8", SystemLanguage::Norwegian},
        {"sr_RS@latin", SystemLanguage::SerboCroatian},
        {"RU_ru", SystemLanguage::Russian},
        {"C", SystemLanguage::English},
        {"POSIX", SystemLanguage::English},
        {"C.UTF-8", SystemLanguage::English},
        {"tlh_KL", SystemLanguage::Unknown},
        {"", SystemLanguage::Unknown},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.locale);
        EXPECT_EQ(SystemLanguageFromLocale(row.locale), row.want) << SystemLanguageName(row.want);
    }
    EXPECT_EQ(SystemLanguageName(SystemLanguage::ChineseSimplified), "ChineseSimplified");
    EXPECT_EQ(SystemLanguageName(SystemLanguage::English), "English");
    EXPECT_EQ(SystemLanguageName(SystemLanguage::Unknown), "Unknown");
}

TEST(Device, LanguageFollowsLocaleVariablesInOrder) {
    const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    // An empty optional means the variable was unset, which differs from set but empty, so the
    // restore can be exact. The text is copied because later setenv calls may invalidate the
    // pointer from getenv.
    std::optional<std::string> saved[3];
    for (int i = 0; i < 3; ++i) {
        if (const char* v = std::getenv(names[i]))
            saved[i] = v;
    }
    struct Row {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        SystemLanguage want;
    };
    // A null pointer stands for an unset variable and "" for one set to nothing; both must be
    // passed over. With all three unset, Device::Language answers English, although the mapping
    // alone gives Unknown for an empty name.
    const Row rows[] = {
        {"fr_FR.UTF-8", "de_DE.UTF-8", "it_IT.UTF-8", SystemLanguage::French},
        {nullptr, "de_DE.UTF-8", "it_IT.UTF-8", SystemLanguage::German},
        {"", "", "it_IT.UTF-8", SystemLanguage::Italian},
        {nullptr, nullptr, "es_ES", SystemLanguage::Spanish},
        {nullptr, nullptr, nullptr, SystemLanguage::English},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(SystemLanguageName(row.want));
        const char* values[] = {row.lcAll, row.lcMessages, row.lang};
        for (int i = 0; i < 3; ++i) {
            // Each row sets or unsets all three variables, so nothing carries over from the row
            // before or from the host.
            if (values[i])
                setenv(names[i], values[i], 1);
            else
                unsetenv(names[i]);
        }
        EXPECT_EQ(Device::Language(), row.want);
    }
    // Other tests in the same process read this environment too, so unset variables are removed
    // again rather than left empty.
    for (int i = 0; i < 3; ++i) {
        if (saved[i])
            setenv(names[i], saved[i]->c_str(), 1);
        else
            unsetenv(names[i]);
    }
}

TEST(Device, MachineFacts) {
    EXPECT_GT(Device::SystemMemoryMB(), 0);
    EXPECT_GE(Device::ProcessorCount(), 1);
    EXPECT_FALSE(Device::DeviceModel().empty());
    EXPECT_FALSE(Device::DeviceName().empty());
    const std::string os = Device::OperatingSystem();
    // The prefix with its space shows that a kernel name and something after it are present.
    EXPECT_EQ(os.rfind("Linux ", 0), 0u) << os;
    // The analytics layer takes the first run of digits and points as the version.
    std::smatch version;
    // For "Linux 6.1.0-18-amd64" the first match is "6.1.0", as the hyphen ends it.
    ASSERT_TRUE(std::regex_search(os, version, std::regex("[\\d|\\.]+"))) << os;
    EXPECT_EQ(Device::Type(), DeviceType::Desktop);
}

TEST(Screen, RendererSetsTheSize) {
    Screen::SetSize(1080, 1920);
    Screen::SetDpi(440.0f);
    Screen::SetRefreshRate(120);
    EXPECT_EQ(Screen::Width(), 1080);
    EXPECT_EQ(Screen::Height(), 1920);
    EXPECT_EQ(Screen::Dpi(), 440.0f);
    EXPECT_EQ(Screen::RefreshRate(), 120);
    // The setters are static and their values outlast this test, so the defaults go back for
    // whatever runs next.
    Screen::SetSize(Screen::DefaultWidth, Screen::DefaultHeight);
    Screen::SetDpi(Screen::DefaultDpi);
    Screen::SetRefreshRate(Screen::DefaultRefreshRate);
}

}  // namespace
}  // namespace engine
