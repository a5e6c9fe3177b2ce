#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/base/StringHash.h"

namespace Engine {

// A map from text to V that keeps keys in insertion order and finds them in constant time (a small one by a
// short ordered search).
// Nothing is ever erased: the game replaces whole maps instead, which keeps the index simple.
template <class V>
class OrderedMap {
public:
    using Entry = std::pair<std::string, V>;

    OrderedMap() = default;
    // Copies rebuild the index, since it holds views of the copied keys.
    OrderedMap(const OrderedMap& other) : entries_(other.entries_) { Reindex(); }
    OrderedMap& operator=(const OrderedMap& other) {
        if (this != &other) {
            entries_ = other.entries_;
            Reindex();
        }
        return *this;
    }
    OrderedMap(OrderedMap&&) noexcept = default;
    OrderedMap& operator=(OrderedMap&&) noexcept = default;

    void Reserve(std::size_t count) { entries_.reserve(count); }

    // Sets the value of `key`, adding the key at the end when it is new. Returns true when it was new.
    template <class T>
    bool Set(std::string_view key, T&& value) {
        if (V* found = Find(key)) {
            *found = std::forward<T>(value);
            return false;
        }
        Append(key, std::forward<T>(value));
        return true;
    }

    // Adds a key known to be new; false (and no change) when it is already present.
    template <class T>
    bool TryAdd(std::string_view key, T&& value) {
        if (Contains(key)) {
            return false;
        }
        Append(key, std::forward<T>(value));
        return true;
    }

    const V* Find(std::string_view key) const {
        std::size_t position = Position(key);
        return position == missing ? nullptr : &entries_[position].second;
    }
    V* Find(std::string_view key) {
        std::size_t position = Position(key);
        return position == missing ? nullptr : &entries_[position].second;
    }
    bool Contains(std::string_view key) const { return Position(key) != missing; }

    std::size_t Size() const { return entries_.size(); }
    bool Empty() const { return entries_.empty(); }
    const Entry& At(std::size_t position) const { return entries_[position]; }

    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

private:
    static constexpr std::size_t missing = static_cast<std::size_t>(-1);
    // A map this small (a passage's level dictionary) is searched in order, which beats hashing and spares
    // an index node per key; larger ones (the saved-data store, the story's passages) are indexed.
    static constexpr std::size_t scanLimit = 16;

    std::size_t Position(std::string_view key) const {
        if (entries_.size() <= scanLimit) {
            for (std::size_t i = 0; i < entries_.size(); ++i) {
                if (entries_[i].first == key) {
                    return i;
                }
            }
            return missing;
        }
        auto found = index_.find(key);
        return found == index_.end() ? missing : found->second;
    }

    template <class T>
    void Append(std::string_view key, T&& value) {
        // Built in place: the key from its view, the value from whatever V is made of.
        entries_.emplace_back(std::piecewise_construct, std::forward_as_tuple(key),
                              std::forward_as_tuple(std::forward<T>(value)));
        if (entries_.size() <= scanLimit) {
            return;
        }
        // Views into the strings stay valid while the vector grows only for short strings stored inline,
        // so the index keys are rebuilt whenever the vector reallocates, and built when the map outgrows
        // the ordered search.
        if (entries_.size() == scanLimit + 1 || entries_.capacity() != indexedCapacity_) {
            Reindex();
        } else {
            index_.emplace(entries_.back().first, entries_.size() - 1);
        }
    }
    void Reindex() {
        index_.clear();
        indexedCapacity_ = entries_.capacity();
        if (entries_.size() <= scanLimit) {
            return;
        }
        index_.reserve(entries_.capacity());
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            index_.emplace(entries_[i].first, i);
        }
    }

    std::vector<Entry> entries_;
    std::unordered_map<std::string_view, std::size_t, StringHash, std::equal_to<>> index_;
    std::size_t indexedCapacity_ = 0;
};

}  // namespace Engine
