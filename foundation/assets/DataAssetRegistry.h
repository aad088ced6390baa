#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "foundation/assets/DataAsset.h"

namespace engine {
class ClassInfo;
}

namespace Halvorn::MiniJSON {
class JsonObject;
}

namespace Halvorn::AssetManagement {

// One data-asset class that content may name: how to make an empty instance
// and a shared sample of it, on which "is this class a T" is answered.
class DataAssetClass {
  public:
    // Fills an asset's fields from the JSON object of its file; returns false
    // with a message when a field cannot be read.
    using Reader = std::function<bool(DataAsset&, const MiniJSON::JsonObject&, std::string& error)>;

    DataAssetClass(std::string name, std::type_index type, std::function<std::unique_ptr<DataAsset>()> create,
                   Reader reader)
        : name_(std::move(name)), type_(type), create_(std::move(create)), reader_(std::move(reader)) {}

    const std::string& name() const { return name_; }
    std::type_index type() const { return type_; }
    std::unique_ptr<DataAsset> Create() const { return create_(); }
    // Without a reader of its own the class's reflected fields are read.
    bool Read(DataAsset& asset, const MiniJSON::JsonObject& fields, std::string& error) const;

    // True when the class is T or derives from it (T may be an interface).
    template <class T>
    bool IsA() const {
        return dynamic_cast<const T*>(&Sample()) != nullptr;
    }
    bool IsA(bool (*isInstance)(const engine::Object*)) const { return isInstance(&Sample()); }

  private:
    const DataAsset& Sample() const;

    std::string name_;
    std::type_index type_;
    std::function<std::unique_ptr<DataAsset>()> create_;
    Reader reader_;
    mutable std::unique_ptr<DataAsset> sample_;
};

// The closed registry of data-asset classes by the names content uses.
// Class names from content are resolved here and nowhere else. A data-asset
// class registered with the engine's reflection is found here by its reflected
// name with no further registration, and read by its reflected fields.
class DataAssetRegistry {
  public:
    // Registers T under a name; the reader fills its fields (none: the reflected fields).
    template <class T>
    static const DataAssetClass& Register(const std::string& name, DataAssetClass::Reader reader = {}) {
        return Add(
            name, typeid(T), [] { return std::unique_ptr<DataAsset>(std::make_unique<T>()); },
            std::move(reader));
    }
    // The same with a reader written for T itself.
    template <class T>
    static const DataAssetClass& Register(const std::string& name,
                                          bool (*read)(T&, const MiniJSON::JsonObject&, std::string&)) {
        return Register<T>(name,
                           [read](DataAsset& asset, const MiniJSON::JsonObject& fields, std::string& error) {
                               return read(dynamic_cast<T&>(asset), fields, error);
                           });
    }

    // How every reflected class derived from T is read, when T holds a field
    // the reflected mapper does not read (an item's list of components, whose
    // damaged entries are left out one by one). The reader reads the rest
    // through the mapper itself. Set it before content is read.
    template <class T>
    static void SetReaderOfDerived(bool (*read)(T&, const MiniJSON::JsonObject&, std::string&)) {
        AddReaderOfDerived([](const DataAsset& asset) { return dynamic_cast<const T*>(&asset) != nullptr; },
                           [read](DataAsset& asset, const MiniJSON::JsonObject& fields, std::string& error) {
                               return read(dynamic_cast<T&>(asset), fields, error);
                           });
    }

    // The class registered under a name, or null.
    static const DataAssetClass* Find(const std::string& name);
    // The class registered for a C++ type, or null.
    static const DataAssetClass* Find(std::type_index type);
    template <class T>
    static const DataAssetClass* Of() {
        return Find(typeid(T));
    }
    static std::vector<const DataAssetClass*> All();

  private:
    static void AddReaderOfDerived(bool (*isDerived)(const DataAsset&), DataAssetClass::Reader reader);
    static const DataAssetClass* AdoptReflected(const engine::ClassInfo* cls);
    static const DataAssetClass& Add(const std::string& name, std::type_index type,
                                     std::function<std::unique_ptr<DataAsset>()> create,
                                     DataAssetClass::Reader reader);
};

}  // namespace Halvorn::AssetManagement
