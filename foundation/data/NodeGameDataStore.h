#pragma once

#include <concepts>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "foundation/data/IGameDataStore.h"
#include "foundation/data/LocalDataStorage.h"
#include "foundation/serialization/INodeSerializer.h"
#include "foundation/serialization/RecordCopy.h"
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

    // The record is taken at the call (a record that cannot be written fails
    // the call itself), so later changes do not reach this write; what was
    // taken is serialized and written on the file worker, and its text never
    // reaches the main thread. A record that hands out its own save snapshot
    // (SaveSnapshot, sharing what does not change) is taken that way; any
    // other is copied whole. The serializer must allow calls from another
    // thread (JsonNodeSerializer does).
    engine::Task<void> SaveGameAsync(const TNode* gameData, CancellationToken token = {}) override {
        if (!gameData)
            throw Halvorn::ArgumentNullException("node");
        return dataStorage_->WriteTextAsync(
            [serializer = nodeSerializer_, snapshot = Snapshot(*gameData)] {
                return serializer->Serialize(snapshot.get());
            },
            token);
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
        auto loadedText = loadedText_;
        *loadedText = nullptr;
        std::shared_ptr<IO::ReadText> read = co_await storage->ReadAllTextAsync(token);
        // The text goes as soon as it has been parsed: a copy of it is read
        // from the file again, checked against the digest of these bytes.
        std::unique_ptr<TNode> node = serializer->template DeserializeTaking<TNode>(std::move(read->text));
        // A root that reads as nothing is a damaged save, never a good one.
        if (!node)
            throw Halvorn::InvalidOperationException(kNoRecord);
        *loadedText = storage->TextAgain(std::move(read->digest));
        co_return std::shared_ptr<TNode>(std::move(node));
    }

    typename IGameDataStore<TNode>::TextSource TakeLoadedText() override {
        return std::exchange(*loadedText_, nullptr);
    }
    bool WritesLoadedTexts() const override { return true; }
    engine::Task<void> SaveLoadedTextAsync(typename IGameDataStore<TNode>::TextSource text,
                                           CancellationToken token = {}) override {
        if (!text)
            throw Halvorn::ArgumentNullException("text");
        return dataStorage_->WriteTextPiecesAsync(std::move(text), token);
    }

  private:
    static std::shared_ptr<const INode> Snapshot(const TNode& record) {
        if constexpr (requires {
                          { record.SaveSnapshot() } -> std::convertible_to<std::shared_ptr<const INode>>;
                      }) {
            return record.SaveSnapshot();
        } else {
            return CopyRecord(record);
        }
    }

    std::shared_ptr<IO::IDataStorage> dataStorage_;
    std::shared_ptr<INodeSerializer<std::string>> nodeSerializer_;
    // How to have the text of the last good load again, until someone takes it.
    std::shared_ptr<typename IGameDataStore<TNode>::TextSource> loadedText_ =
        std::make_shared<typename IGameDataStore<TNode>::TextSource>();
};

}  // namespace Halvorn::Serialization
