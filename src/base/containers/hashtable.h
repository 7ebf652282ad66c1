#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "base/strings/rstring.h"

/// The ELF string hash over signed bytes, up to the first NUL. Pass a result as `hash` to go on
/// over a further text.
constexpr std::uint32_t elfHash(std::string_view text, std::uint32_t hash = 0) {
    for (signed char byte : text) {
        if (byte == 0) break;
        hash = (hash << 4) + static_cast<std::uint32_t>(byte);
        const std::uint32_t top = hash & 0xF0000000;
        hash ^= top >> 24 ^ top;
    }
    return hash;
}

template <class Key, class Value>
class HashTableBase;

template <class Key, class Value>
class HashEntry {
public:
    HashEntry(const Key& key, Value value) : key(key), value(std::move(value)) {}

    const Key key;
    Value value;

private:
    friend class HashTableBase<Key, Value>;

    std::unique_ptr<HashEntry> next_;
};

/// A chained hash table with a fixed number of buckets. Entries keep their address until they are
/// removed. A subclass supplies the hash; `StringHashTable` is the one for text keys.
template <class Key, class Value>
class HashTableBase {
public:
    using Entry = HashEntry<Key, Value>;

    explicit HashTableBase(unsigned bucketCount) : buckets_(bucketCount) {}
    HashTableBase(const HashTableBase&) = delete;
    HashTableBase& operator=(const HashTableBase&) = delete;
    virtual ~HashTableBase() { free(); }

    /// Any number that equal keys share; the table reduces it to a bucket.
    virtual unsigned hash(const Key& key) const = 0;

    int count() const { return count_; }
    unsigned bucketCount() const { return static_cast<unsigned>(buckets_.size()); }

    /// Null when the key is absent.
    Entry* find(const Key& key) const { return find(key, bucketOf(key)); }
    Entry* find(const Key& key, unsigned bucket) const {
        Entry* entry = buckets_[bucket].get();
        while (entry && !(entry->key == key))
            entry = entry->next_.get();
        return entry;
    }

    /// Adds the key, or replaces its value.
    Entry* insertEntry(const Key& key, Value value) {
        const unsigned bucket = bucketOf(key);
        if (Entry* known = find(key, bucket)) {
            known->value = std::move(value);
            return known;
        }
        auto entry = std::make_unique<Entry>(key, std::move(value));
        entry->next_ = std::move(buckets_[bucket]);
        buckets_[bucket] = std::move(entry);
        ++count_;
        return buckets_[bucket].get();
    }

    /// Null when the key is absent.
    std::unique_ptr<Entry> removeEntry(const Key& key) {
        std::unique_ptr<Entry>* link = &buckets_[bucketOf(key)];
        while (*link && !((*link)->key == key))
            link = &(*link)->next_;
        return *link ? unlink(*link) : nullptr;
    }

    /// Walk the entries bucket by bucket, the newest of a bucket first. Null at the end.
    Entry* first() const { return firstFrom(0); }
    Entry* next(const Entry* entry) const {
        return entry->next_ ? entry->next_.get() : firstFrom(bucketOf(entry->key) + 1);
    }

    /// Deletes all entries. What a pointer value points to is not the table's.
    void free() {
        for (std::unique_ptr<Entry>& chain : buckets_) {
            while (chain)
                unlink(chain);
        }
    }

private:
    unsigned bucketOf(const Key& key) const { return hash(key) % bucketCount(); }

    Entry* firstFrom(unsigned bucket) const {
        while (bucket < bucketCount() && !buckets_[bucket])
            ++bucket;
        return bucket < bucketCount() ? buckets_[bucket].get() : nullptr;
    }

    std::unique_ptr<Entry> unlink(std::unique_ptr<Entry>& link) {
        std::unique_ptr<Entry> entry = std::move(link);
        link = std::move(entry->next_);
        --count_;
        return entry;
    }

    std::vector<std::unique_ptr<Entry>> buckets_;
    int count_ = 0;
};

template <class Value>
class StringHashTable : public HashTableBase<RString, Value> {
public:
    using HashTableBase<RString, Value>::HashTableBase;

    unsigned hash(const RString& key) const override { return elfHash(key); }
};
