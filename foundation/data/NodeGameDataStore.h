#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "foundation/data/IGameDataStore.h"
#include "foundation/data/LocalDataStorage.h"
#include "foundation/serialization/INodeSerializer.h"
#include "foundation/util/Exceptions.h"

namespace Halvorn::Serialization {

// A record tree in one stored text, through the node serializer. A text that
// holds no record (empty, cut off, damaged, a tag naming no record class or an
// abstract one) fails the load with an InvalidOperationException, so the
// caller can tell it from a good save.
template <class TNode>
class NodeGameDataStore : public engine::Object, public IGameDataStore<TNode> {
  public:
    NodeGameDataStore(std::shared_ptr<IO::IDataStorage> dataStorage,
                      std::shared_ptr<INodeSerializer<std::string>> nodeSerializer)
        : dataStorage_(std::move(dataStorage)), nodeSerializer_(std::move(nodeSerializer)) {
        if (!dataStorage_)
            throw Halvorn::ArgumentNullException("dataStorage");
        if (!nodeSerializer_)
            throw Halvorn::ArgumentNullException("nodeSerializer");
    }

    static constexpr const char* kNoRecord = "The save data holds no record.";

    engine::Task<void> SaveGameAsync(const TNode* gameData, CancellationToken token = {}) override {
        // Serialized now, on the calling thread: later changes of the record do not reach this write.
        const std::string text = nodeSerializer_->Serialize(gameData);
        return dataStorage_->WriteAllTextAsync(text, token);
    }

    std::vector<std::string> StoredFiles() const override {
        if (std::optional<std::string> file = dataStorage_->StoredFile())
            return {*file};
        return {};
    }

    engine::Task<std::shared_ptr<TNode>> LoadGameAsync(CancellationToken token = {}) override {
        // Keep the parts alive for the whole load, whatever happens to the store meanwhile.
        auto storage = dataStorage_;
        auto serializer = nodeSerializer_;
        const std::string text = co_await storage->ReadAllTextAsync(token);
        std::unique_ptr<TNode> node = serializer->template Deserialize<TNode>(text);
        // A root that reads as nothing is a damaged save, never a good one.
        if (!node)
            throw Halvorn::InvalidOperationException(kNoRecord);
        co_return std::shared_ptr<TNode>(std::move(node));
    }

  private:
    std::shared_ptr<IO::IDataStorage> dataStorage_;
    std::shared_ptr<INodeSerializer<std::string>> nodeSerializer_;
};

}  // namespace Halvorn::Serialization
