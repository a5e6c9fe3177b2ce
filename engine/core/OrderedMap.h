#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Engine {

// Heterogeneous lookup, so a std::string_view finds a std::string key without building a string.
struct StringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const noexcept { return std::hash<std::string_view>{}(text); }
};

// A map from text to V that keeps keys in insertion order and finds them in constant time.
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

    void Reserve(std::size_t count) {
        entries_.reserve(count);
        index_.reserve(count);
    }

    // Sets the value of `key`, adding the key at the end when it is new. Returns true when it was new.
    template <class T>
    bool Set(std::string_view key, T&& value) {
        if (auto found = index_.find(key); found != index_.end()) {
            entries_[found->second].second = std::forward<T>(value);
            return false;
        }
        Append(std::string(key), std::forward<T>(value));
        return true;
    }

    // Adds a key known to be new; false (and no change) when it is already present.
    template <class T>
    bool TryAdd(std::string_view key, T&& value) {
        if (index_.contains(key)) {
            return false;
        }
        Append(std::string(key), std::forward<T>(value));
        return true;
    }

    const V* Find(std::string_view key) const {
        auto found = index_.find(key);
        return found == index_.end() ? nullptr : &entries_[found->second].second;
    }
    V* Find(std::string_view key) {
        auto found = index_.find(key);
        return found == index_.end() ? nullptr : &entries_[found->second].second;
    }
    bool Contains(std::string_view key) const { return index_.contains(key); }

    std::size_t Size() const { return entries_.size(); }
    bool Empty() const { return entries_.empty(); }
    const Entry& At(std::size_t position) const { return entries_[position]; }

    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

private:
    template <class T>
    void Append(std::string key, T&& value) {
        entries_.emplace_back(std::move(key), std::forward<T>(value));
        // Views into the strings stay valid while the vector grows only for short strings stored inline,
        // so the index keys are rebuilt whenever the vector reallocates.
        if (entries_.capacity() != indexedCapacity_) {
            Reindex();
        } else {
            index_.emplace(entries_.back().first, entries_.size() - 1);
        }
    }
    void Reindex() {
        index_.clear();
        index_.reserve(entries_.capacity());
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            index_.emplace(entries_[i].first, i);
        }
        indexedCapacity_ = entries_.capacity();
    }

    std::vector<Entry> entries_;
    std::unordered_map<std::string_view, std::size_t, StringHash, std::equal_to<>> index_;
    std::size_t indexedCapacity_ = 0;
};

}  // namespace Engine
