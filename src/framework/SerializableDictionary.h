#pragma once
#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/text/Format.h"

// A map that a serializer of plain lists can store: before storing, the
// entries are copied into two parallel lists; after loading, the map is
// rebuilt from them. Keys and values are of kinds the formatter prints.
template <class K, class V>
class SerializableDictionary : public std::map<K, V> {
public:
    // Refills the lists from the map, pair by pair, in the map's order.
    void OnBeforeSerialize() {
        _keys.clear();
        _values.clear();
        for (const auto& [k, v] : *this) {
            _keys.push_back(k);
            _values.push_back(v);
        }
    }
    // Rebuilds the map from the lists, up to the shorter one's length; a key
    // that repeats is inconsistent data and throws.
    void OnAfterDeserialize() {
        this->clear();
        size_t n = std::min(_keys.size(), _values.size());
        for (size_t i = 0; i < n; ++i)
            if (!this->emplace(_keys[i], _values[i]).second)
                throw std::invalid_argument(platform::Format("SerializableDictionary: duplicate key {0}", _keys[i]));
    }

    std::vector<K>& Keys() { return _keys; }
    std::vector<V>& Values() { return _values; }

    std::string ToString() const {
        std::string out = platform::Format("count:{0}\n", this->size());
        for (const auto& [k, v] : *this) out += platform::Format("{0}:{1}\n", k, v);
        return out;
    }

private:
    std::vector<K> _keys;
    std::vector<V> _values;
};
