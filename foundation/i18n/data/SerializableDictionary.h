#pragma once

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace Halvorn::I18n::Data {

// A map stored as two parallel arrays: keys[i] goes with values[i]. The
// arrays are what content holds; the map is rebuilt from them after reading.
template <class TKey, class TValue>
class SerializableDictionary {
  public:
    std::map<TKey, TValue> value;
    std::vector<TKey> keys;
    std::vector<TValue> values;

    // Before storing: the arrays take the map's keys and values in order.
    void OnBeforeSerialize() {
        keys.clear();
        values.clear();
        for (const auto& [k, v] : value) {
            keys.push_back(k);
            values.push_back(v);
        }
    }

    // After reading: a new map from the arrays; a repeated key fails.
    void OnAfterDeserialize() {
        std::map<TKey, TValue> rebuilt;
        for (std::size_t i = 0; i < keys.size(); ++i) {
            TValue v = i < values.size() ? values[i] : TValue{};
            if (!rebuilt.emplace(keys[i], std::move(v)).second) {
                throw std::invalid_argument("An item with the same key has already been added.");
            }
        }
        value = std::move(rebuilt);
    }

    void Add(const TKey& key, const TValue& v) {
        if (!value.emplace(key, v).second) {
            throw std::invalid_argument("An item with the same key has already been added.");
        }
    }
    void Clear() { value.clear(); }
    std::size_t Count() const { return value.size(); }
    bool ContainsKey(const TKey& key) const { return value.count(key) != 0; }
    const TValue* TryGetValue(const TKey& key) const {
        const auto it = value.find(key);
        return it == value.end() ? nullptr : &it->second;
    }
    bool Contains(const std::pair<TKey, TValue>& pair) const {
        const TValue* v = TryGetValue(pair.first);
        return v && *v == pair.second;
    }
    bool Remove(const std::pair<TKey, TValue>& pair) {
        if (!Contains(pair))
            return false;
        value.erase(pair.first);
        return true;
    }
};

using SerializableStringDictionary = SerializableDictionary<std::string, std::string>;

}  // namespace Halvorn::I18n::Data
