/*
 * Keeps the table of data-asset classes, found by name or by C++ type, with the means to create
 * each one and read its fields. Classes are added explicitly or adopted from engine reflection the
 * first time a lookup misses. Both routes end in Add, and one mutex guards the maps and the list
 * of readers for derived classes. Entries are never removed, so the pointers handed out stay valid
 * as the table grows.
 */
#include "foundation/assets/DataAssetRegistry.h"

#include <map>
#include <mutex>
#include <stdexcept>

#include "engine/reflection/TypeRegistry.h"
#include "foundation/assets/content/BalanceDataMapper.h"

namespace Halvorn::AssetManagement {
namespace {

struct Classes {
    std::mutex mutex;
    // Owns the entries; byType only points at them. Holding them by unique_ptr keeps their
    // addresses fixed.
    std::map<std::string, std::unique_ptr<DataAssetClass>> byName;
    std::map<std::type_index, const DataAssetClass*> byType;
    std::vector<std::pair<bool (*)(const DataAsset&), DataAssetClass::Reader>> readersOfDerived;
};

Classes& TheClasses() {
    static Classes classes;
    return classes;
}

}  // namespace

const DataAsset& DataAssetClass::Sample() const {
    // Created on the first request and kept, so later calls return the same object.
    if (!sample_)
        sample_ = create_();
    return *sample_;
}

bool DataAssetClass::Read(DataAsset& asset, const MiniJSON::JsonObject& fields, std::string& error) const {
    // A class without a reader of its own is read by the reflected mapper.
    if (reader_)
        return reader_(asset, fields, error);
    return Content::BalanceDataMapper::ReadFields(asset, fields, error);
}

namespace {

bool IsDataAsset(const engine::Object& object) {
    return dynamic_cast<const DataAsset*>(&object) != nullptr;
}

}  // namespace

// Register these before the classes they serve are looked up: adoption copies the reader into the
// entry, so a later one does not reach classes already adopted.
void DataAssetRegistry::AddReaderOfDerived(bool (*isDerived)(const DataAsset&),
                                           DataAssetClass::Reader reader) {
    Classes& classes = TheClasses();
    std::lock_guard lock(classes.mutex);
    classes.readersOfDerived.emplace_back(isDerived, std::move(reader));
}

const DataAssetClass* DataAssetRegistry::AdoptReflected(const engine::ClassInfo* cls) {
    if (!cls || !Content::BalanceDataMapper::FindClass(cls->Name(), &IsDataAsset))
        return nullptr;
    auto create = [cls] {
        std::unique_ptr<engine::Object> made = cls->Create();
        DataAsset* asset = dynamic_cast<DataAsset*>(made.get());
        // Ownership passes to the returned pointer; without the release both would delete the
        // object.
        made.release();
        return std::unique_ptr<DataAsset>(asset);
    };
    // The reader of the first base it derives from, if any; the mapper otherwise.
    DataAssetClass::Reader reader;
    {
        // Built before the lock is taken, so the asset's constructor does not run under the mutex.
        const std::unique_ptr<DataAsset> sample = create();
        Classes& classes = TheClasses();
        std::lock_guard lock(classes.mutex);
        // The first match in order of registration wins, so a more specific base must be
        // registered before a wider one.
        for (const auto& [isDerived, readerOfDerived] : classes.readersOfDerived) {
            if (isDerived(*sample)) {
                reader = readerOfDerived;
                break;
            }
        }
    }
    return &Add(cls->Name(), cls->Type(), std::move(create), std::move(reader));
}

const DataAssetClass& DataAssetRegistry::Add(const std::string& name, std::type_index type,
                                             std::function<std::unique_ptr<DataAsset>()> create,
                                             DataAssetClass::Reader reader) {
    Classes& classes = TheClasses();
    std::lock_guard lock(classes.mutex);
    const auto found = classes.byName.find(name);
    if (found != classes.byName.end()) {
        // The same name with the same type returns the existing entry, which also settles two
        // threads adopting one class at once. Only a different type under that name is an error.
        if (found->second->type() != type) {
            throw std::logic_error("The data-asset class name '" + name + "' is registered twice.");
        }
        return *found->second;
    }
    auto entry = std::make_unique<DataAssetClass>(name, type, std::move(create), std::move(reader));
    const DataAssetClass& ref = *entry;
    classes.byName.emplace(name, std::move(entry));
    // emplace keeps an existing key, so a type registered under two names is still found by type
    // as the first.
    classes.byType.emplace(type, &ref);
    return ref;
}

const DataAssetClass* DataAssetRegistry::Find(const std::string& name) {
    {
        Classes& classes = TheClasses();
        std::lock_guard lock(classes.mutex);
        const auto it = classes.byName.find(name);
        if (it != classes.byName.end())
            return it->second.get();
    }
    // The lock has ended with the block above: adoption takes the same non-recursive mutex and
    // would deadlock under it.
    return AdoptReflected(engine::TypeRegistry::FindClass(name));
}

const DataAssetClass* DataAssetRegistry::Find(std::type_index type) {
    {
        Classes& classes = TheClasses();
        std::lock_guard lock(classes.mutex);
        const auto it = classes.byType.find(type);
        if (it != classes.byType.end())
            return it->second;
    }
    return AdoptReflected(engine::TypeRegistry::FindClass(type));
}

std::vector<const DataAssetClass*> DataAssetRegistry::All() {
    // Looking up each creatable class adopts those not yet in the table. This runs before the lock
    // below because Find locks too. The result is ordered by name, as the map is.
    for (const engine::ClassInfo* cls : engine::TypeRegistry::Classes()) {
        if (cls->CanCreate())
            Find(cls->Name());
    }
    Classes& classes = TheClasses();
    std::lock_guard lock(classes.mutex);
    std::vector<const DataAssetClass*> all;
    for (const auto& [name, entry] : classes.byName) all.push_back(entry.get());
    return all;
}

}  // namespace Halvorn::AssetManagement
