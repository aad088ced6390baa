// A stand-in for the game's saving, run as a child process by the save
// crash-safety tests:
//
//   save_crash_helper loop FOLDER START
//       loads the save (without confirming it: the backup is left alone), then saves
//       records with level START+1, START+2, ... for ever, printing
//       "saved N" after each save has completed. The test kills it at random.
//   save_crash_helper limited FOLDER BYTES
//       saves a large record while files may grow to at most BYTES (as on a
//       full disk) and prints "io-error MESSAGE" or "saved".
//   save_crash_helper copy FOLDER
//       loads the save and confirms it as start-up does, which copies the
//       primary to the backup, and again, for ever, printing "copied" after
//       each copy. The test kills it at random.

#include <sys/resource.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "foundation/data/BackupHandlerGameDataStore.h"
#include "foundation/data/IOExceptions.h"
#include "foundation/data/testing/TaskTesting.h"
#include "foundation/serialization/JsonNodeSerializer.h"
#include "foundation/serialization/testing/TestRecords.h"

namespace {

using SerializationTesting::TestUserNode;

int Loop(const std::string& folder, int start) {
    auto store = Halvorn::Serialization::CreateSaveGameStore<TestUserNode>(
        folder, Halvorn::Serialization::Json::JsonNodeSerializer::CreateDefault());
    try {
        DataTesting::Await(store->LoadGameAsync());
    } catch (const std::exception&) {
        // No save yet: the loop writes the first one.
    }
    for (int level = start + 1;; ++level) {
        auto user = SerializationTesting::MakeUserForLevel(level);
        DataTesting::Await(store->SaveGameAsync(user.get()));
        std::printf("saved %d\n", level);
        std::fflush(stdout);
    }
}

int Limited(const std::string& folder, long bytes) {
    std::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead of ending the process
    const rlimit limit{static_cast<rlim_t>(bytes), static_cast<rlim_t>(bytes)};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) {
        std::perror("setrlimit");
        return 2;
    }
    auto store = Halvorn::Serialization::CreateSaveGameStore<TestUserNode>(
        folder, Halvorn::Serialization::Json::JsonNodeSerializer::CreateDefault());
    auto user = SerializationTesting::MakeLargeUser(5000);
    user->level = 1000;
    try {
        DataTesting::Await(store->SaveGameAsync(user.get()));
    } catch (const Halvorn::IO::IOException& e) {
        std::printf("io-error %s\n", e.what());
        return 0;
    }
    std::printf("saved\n");
    return 0;
}

int Copy(const std::string& folder) {
    auto store = Halvorn::Serialization::CreateSaveGameStore<TestUserNode>(
        folder, Halvorn::Serialization::Json::JsonNodeSerializer::CreateDefault());
    for (;;) {
        DataTesting::Await(store->LoadGameAsync());
        store->ConfirmLoadedRecord();
        DataTesting::Settle();  // the copy
        std::printf("copied\n");
        std::fflush(stdout);
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (argc != (mode == "copy" ? 3 : 4)) {
        std::fprintf(stderr, "usage: %s loop FOLDER START | limited FOLDER BYTES | copy FOLDER\n", argv[0]);
        return 2;
    }
    SerializationTesting::RegisterTestRecords();
    if (mode == "copy")
        return Copy(argv[2]);
    if (mode == "loop")
        return Loop(argv[2], std::atoi(argv[3]));
    if (mode == "limited")
        return Limited(argv[2], std::atol(argv[3]));
    std::fprintf(stderr, "unknown mode %s\n", mode.c_str());
    return 2;
}
