// A save written by an earlier version of the game loads unchanged, builds the live model and is
// written back byte for byte.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "foundation/data/BackupHandlerGameDataStore.h"
#include "foundation/data/testing/TaskTesting.h"
#include "foundation/ids/UniqueIdCreator.h"
#include "foundation/serialization/JsonNodeSerializer.h"
#include "state/items/ItemNodeExtensions.h"
#include "state/testing/TestItemDescriptions.h"
#include "state/user/LocalUser.h"
#include "state/user/LocalUserNode.h"
#include "state/user/UserRecordTypes.h"

namespace {

// Binary mode keeps line endings and the leading marker as stored. A file that cannot be opened
// gives an empty string, which the caller's check of the first three bytes rejects.
std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

TEST(StoredSave, ASaveOfTheEarlierFormatLoadsAndIsWrittenBackUnchanged) {
    RegisterUserRecordTypes();
    UniqueIdCreator::Reset();
    const std::string stored = ReadBytes(OSTREL_SOURCE_DIR "/state/user/testdata/json_save");
    // These bytes are the UTF-8 byte order mark; the final comparison requires the save to write
    // them again.
    ASSERT_EQ(stored.substr(0, 3), "\xEF\xBB\xBF");
    DataTesting::TemporaryFolder folder;
    // Works on a copy, since the save below overwrites the file. The unnamed stream closes at the
    // end of this statement, so the bytes are on disk before the store reads them.
    std::ofstream(folder.File("json_save"), std::ios::binary) << stored;
    auto store = Halvorn::Serialization::CreateSaveGameStore<LocalUserNode>(
        folder.Path().string(), Halvorn::Serialization::Json::JsonNodeSerializer::CreateDefault());

    std::shared_ptr<LocalUserNode> record = DataTesting::Await(store->LoadGameAsync());
    DataTesting::Settle();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->userId, "OfflineUserId");
    EXPECT_EQ(record->gameVersion, "1.4.2");
    EXPECT_FALSE(record->googleId.has_value());
    // 3600.25 has an exact float value, so plain equality is enough.
    EXPECT_EQ(record->debugTimeOffset, 3600.25f);
    ASSERT_EQ(record->items.size(), 5u);
    // The negative uid must survive the load as it is, beside the positive ones.
    const int wantUids[] = {1, 2, 3, -1, 4};
    const int wantCounts[] = {125, 7, 1, 1, 3};
    for (std::size_t i = 0; i < record->items.size(); ++i) {
        EXPECT_EQ(record->items[i]->uid, wantUids[i]);
        EXPECT_EQ(ItemNodeExtensions::GetCount(*record->items[i]), wantCounts[i]);
    }

    // Each id in the save needs a description here, because FromNode throws on an unknown one.
    TestItemDescriptions descriptions;
    descriptions.AddStackable(10031, "Coins", 0, true);
    descriptions.AddStackable(10033, "LampOil", 12, true);
    descriptions.AddStackable(30101, "ReedStalk", 0, false);
    descriptions.AddItem(30901, "SupplyCrate");
    LocalUser user(&descriptions, nullptr, nullptr);
    user.FromNode(*record);
    EXPECT_EQ(user.items().size(), 5u);
    EXPECT_EQ(user.FindItems(30901).size(), 2u);
    EXPECT_EQ(user.FindItem(10031)->GetCount(), 125);

    // Saves the record that was read, not one rebuilt from the live user, so building that user
    // must have left the record unchanged.
    DataTesting::Await(store->SaveGameAsync(record.get()));
    EXPECT_EQ(ReadBytes(folder.Path() / "json_save"), stored);
}

}  // namespace
