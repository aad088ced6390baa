#pragma once

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/device/DesktopOpener.h"

namespace engine::testing {

// Puts a stand-in "xdg-open" first on PATH for as long as it lives: a small
// script that records the arguments of every start in a folder of its own.
// Calls() waits for the openers started so far and answers, per start in the
// order they ran, the arguments it was given.
class StandInDesktopOpener {
  public:
    // `installed` false: PATH holds only an empty folder, so no opener is found.
    explicit StandInDesktopOpener(bool installed = true) {
        folder_ = std::filesystem::temp_directory_path() /
                  ("ostrel-opener-" + std::to_string(::getpid()) + "-" + std::to_string(++Serial()));
        std::filesystem::create_directories(folder_ / "calls");
        if (installed) {
            const auto script = folder_ / DesktopOpener::kProgram;
            std::ofstream(script)
                << "#!/bin/sh\n"
                   "dir=$(dirname \"$0\")/calls\n"
                   "n=$(date +%s%N)-$$\n"
                   "printf '%s\\0' \"$#\" \"$@\" > \"$dir/.$n\" && mv \"$dir/.$n\" \"$dir/$n\"\n";
            std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        }
        if (const char* path = std::getenv("PATH"))
            oldPath_ = path;
        const std::string newPath =
            installed && oldPath_ ? folder_.string() + ":" + *oldPath_ : folder_.string();
        ::setenv("PATH", newPath.c_str(), 1);
    }
    ~StandInDesktopOpener() {
        DesktopOpener::WaitForOpeners(std::chrono::seconds(10));
        if (oldPath_)
            ::setenv("PATH", oldPath_->c_str(), 1);
        else
            ::unsetenv("PATH");
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    StandInDesktopOpener(const StandInDesktopOpener&) = delete;
    StandInDesktopOpener& operator=(const StandInDesktopOpener&) = delete;

    std::vector<std::vector<std::string>> Calls() const {
        DesktopOpener::WaitForOpeners(std::chrono::seconds(10));
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator(folder_ / "calls"))
            if (entry.path().filename().string().front() != '.')
                files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        std::vector<std::vector<std::string>> calls;
        for (const auto& file : files) {
            std::ifstream in(file, std::ios::binary);
            const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            std::vector<std::string> fields;
            std::size_t start = 0;
            for (std::size_t end = bytes.find('\0'); end != std::string::npos;
                 end = bytes.find('\0', start)) {
                fields.push_back(bytes.substr(start, end - start));
                start = end + 1;
            }
            // The first field is the count the script was given; the rest are the arguments.
            if (!fields.empty() && fields.front() == std::to_string(fields.size() - 1))
                fields.erase(fields.begin());
            else
                fields.insert(fields.begin(), "<the argument count does not match>");
            calls.push_back(std::move(fields));
        }
        return calls;
    }

  private:
    static int& Serial() {
        static int serial = 0;
        return serial;
    }
    std::filesystem::path folder_;
    std::optional<std::string> oldPath_;
};

}  // namespace engine::testing
