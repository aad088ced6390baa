#include "foundation/assets/DataAssetRegistry.h"

#include <map>
#include <mutex>
#include <stdexcept>

namespace Halvorn::AssetManagement {
namespace {

struct Classes {
    std::mutex mutex;
    std::map<std::string, std::unique_ptr<DataAssetClass>> byName;
    std::map<std::type_index, const DataAssetClass*> byType;
};

Classes& TheClasses() {
    static Classes classes;
    return classes;
}

}  // namespace

const DataAsset& DataAssetClass::Sample() const {
    if (!sample_)
        sample_ = create_();
    return *sample_;
}

const DataAssetClass& DataAssetRegistry::Add(const std::string& name, std::type_index type,
                                             std::function<std::unique_ptr<DataAsset>()> create,
                                             DataAssetClass::Reader reader) {
    Classes& classes = TheClasses();
    std::lock_guard lock(classes.mutex);
    const auto found = classes.byName.find(name);
    if (found != classes.byName.end()) {
        if (found->second->type() != type) {
            throw std::logic_error("The data-asset class name '" + name + "' is registered twice.");
        }
        return *found->second;
    }
    auto entry = std::make_unique<DataAssetClass>(name, type, std::move(create), std::move(reader));
    const DataAssetClass& ref = *entry;
    classes.byName.emplace(name, std::move(entry));
    classes.byType.emplace(type, &ref);
    return ref;
}

const DataAssetClass* DataAssetRegistry::Find(const std::string& name) {
    Classes& classes = TheClasses();
    std::lock_guard lock(classes.mutex);
    const auto it = classes.byName.find(name);
    return it == classes.byName.end() ? nullptr : it->second.get();
}

const DataAssetClass* DataAssetRegistry::Find(std::type_index type) {
    Classes& classes = TheClasses();
    std::lock_guard lock(classes.mutex);
    const auto it = classes.byType.find(type);
    return it == classes.byType.end() ? nullptr : it->second;
}

std::vector<const DataAssetClass*> DataAssetRegistry::All() {
    Classes& classes = TheClasses();
    std::lock_guard lock(classes.mutex);
    std::vector<const DataAssetClass*> all;
    for (const auto& [name, entry] : classes.byName) all.push_back(entry.get());
    return all;
}

}  // namespace Halvorn::AssetManagement
