// A save shares the unchanged item records with the player's record instead of copying them; a
// change goes to a copy of its own, so the write in flight holds the record as it was at the call.
#include <gtest/gtest.h>

#include <condition_variable>
#include <memory>
#include <mutex>

#include "engine/io/FileWorker.h"
#include "foundation/data/BackupHandlerGameDataStore.h"
#include "foundation/data/testing/TaskTesting.h"
#include "foundation/ids/IdPoolInt32.h"
#include "foundation/ids/UniqueIdCreator.h"
#include "foundation/serialization/JsonNodeSerializer.h"
#include "state/items/components/StackableComponentNode.h"
#include "state/testing/TestItemDescriptions.h"
#include "state/user/LocalUserNode.h"
#include "state/user/LocalUserNodeExtensions.h"
#include "state/user/UserRecordTypes.h"

namespace {

using Ext = LocalUserNodeExtensions;

class SaveSnapshotTest : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterUserRecordTypes();
        UniqueIdCreator::Reset();
        user.userId = "OfflineUserId";
        Ext::AddItem(user, coins, pool, 100);
        Ext::AddItem(user, crate, pool, 50);
    }

    int Coins(const LocalUserNode& record) {
        return Ext::FindItemComponent<StackableComponentNode>(const_cast<LocalUserNode&>(record), coins.Id())
            ->count;
    }
    std::string Text(const LocalUserNode& record) { return serializer->Serialize(&record); }
    std::string TextOnDisk() {
        auto loaded = DataTesting::Await(store->LoadGameAsync());
        DataTesting::Settle();
        return Text(*loaded);
    }

    TestItemDescriptions descriptions;
    ItemDescription& coins = descriptions.AddStackable(10031, "Coins", 0, true);
    ItemDescription& crate = descriptions.AddItem(30901, "SupplyCrate");
    LocalUserNode user;
    IdPoolInt32 pool{0};
    DataTesting::TemporaryFolder folder;
    std::shared_ptr<Halvorn::Serialization::Json::JsonNodeSerializer> serializer =
        Halvorn::Serialization::Json::JsonNodeSerializer::CreateDefault();
    std::shared_ptr<Halvorn::Serialization::BackupHandlerGameDataStore<LocalUserNode>> store =
        Halvorn::Serialization::CreateSaveGameStore<LocalUserNode>(folder.Path().string(), serializer);
};

// Holds the file worker until Release, so a save stays in flight meanwhile. The held job owns
// what it waits on: it still wakes and unlocks after this object is gone.
class HeldWorker {
  public:
    HeldWorker() {
        engine::FileWorker::Run([gate = gate_] {
            std::unique_lock<std::mutex> lock(gate->mutex);
            gate->released.wait(lock, [&] { return gate->open; });
        });
    }
    ~HeldWorker() { Release(); }
    void Release() {
        {
            const std::lock_guard<std::mutex> lock(gate_->mutex);
            gate_->open = true;
        }
        gate_->released.notify_all();
    }

  private:
    struct Gate {
        std::mutex mutex;
        std::condition_variable released;
        bool open = false;
    };
    std::shared_ptr<Gate> gate_ = std::make_shared<Gate>();
};

TEST_F(SaveSnapshotTest, ASnapshotSharesEveryRecordUntilOneIsChangedThenOnlyThatOneIsCopied) {
    const auto snapshot = user.SaveSnapshot();
    ASSERT_EQ(snapshot->items.size(), user.items.size());
    for (std::size_t i = 0; i < user.items.size(); ++i) EXPECT_EQ(snapshot->items[i], user.items[i]);

    const auto crateRecord = user.items[1];
    const auto edited = Ext::FindItemByUid(user, crateRecord->uid);
    ASSERT_TRUE(edited);
    EXPECT_NE(edited, crateRecord);
    EXPECT_EQ(user.items[1], edited);
    EXPECT_EQ(edited->uid, crateRecord->uid);
    EXPECT_EQ(snapshot->items[1], crateRecord);
    // Once the record is the user's own, further changes go to it in place until the next save.
    EXPECT_EQ(Ext::FindItemByUid(user, crateRecord->uid), edited);
    for (std::size_t i = 0; i < user.items.size(); ++i) {
        if (i != 1) {
            EXPECT_EQ(snapshot->items[i], user.items[i]) << i;
        }
    }
    // Reading through a const record copies nothing.
    const auto next = user.SaveSnapshot();
    EXPECT_EQ(Ext::FindItemByUid(std::as_const(user), crateRecord->uid), edited);
    EXPECT_EQ(user.items[1], edited);
}

// Every way the save side changes records: counts, new and removed records, the identities.
void ChangeEverything(LocalUserNode& user, ItemDescription& coins, ItemDescription& crate, IdPoolInt32& pool,
                      int round) {
    Ext::AddItem(user, coins, pool, 3);
    Ext::TryRemoveItem(user, coins, 1, false);
    Ext::AddItem(user, crate, pool, 1);
    Ext::TryRemoveItem(user, crate, 1, false);
    if (auto record = Ext::FindItem(user, crate.Id()))
        record->uid += 1000;
    user.friendCode = std::to_string(round);
}

TEST_F(SaveSnapshotTest, ChangesWhileTheWriteIsInFlightReachTheNextSaveAndNotThisOne) {
    const std::string atCall = Text(user);
    engine::Task<void> write;
    {
        HeldWorker held;
        write = store->SaveGameAsync(&user);
        for (int round = 0; round < 20; ++round) ChangeEverything(user, coins, crate, pool, round);
    }
    DataTesting::Await(write);
    EXPECT_EQ(TextOnDisk(), atCall);
    EXPECT_EQ(Coins(user), 100 + 20 * 2);

    const std::string changed = Text(user);
    DataTesting::Await(store->SaveGameAsync(&user));
    EXPECT_EQ(TextOnDisk(), changed);
}

// The worker serializes while the main thread keeps changing the record: the file holds the
// record of each call, and nothing the worker reads is changed under it.
TEST_F(SaveSnapshotTest, TheMainThreadChangesTheRecordWhileTheWorkerWritesIt) {
    for (int i = 0; i < 2000; ++i) Ext::AddItem(user, crate, pool, 1);
    for (int save = 0; save < 5; ++save) {
        const std::string atCall = Text(user);
        engine::Task<void> write = store->SaveGameAsync(&user);
        for (int round = 0; round < 200; ++round) ChangeEverything(user, coins, crate, pool, round);
        DataTesting::Await(write);
        EXPECT_EQ(TextOnDisk(), atCall) << "save " << save;
    }
}

TEST_F(SaveSnapshotTest, ANullRecordFailsTheSaveAtTheCall) {
    user.items.push_back(nullptr);
    EXPECT_THROW(store->SaveGameAsync(&user), Halvorn::InvalidOperationException);
}

}  // namespace
