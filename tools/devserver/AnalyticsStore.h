#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/base/Result.h"
#include "tools/devserver/AnalyticsBatch.h"

struct sqlite3;

namespace Tools {

// The SQLite database the analytics batches go into: one table of events, one of user-property operations,
// and the batch ids already stored, so that a replayed batch or item is stored once. Every statement binds
// its values, since names and properties come from outside. Safe to call from several threads.
class AnalyticsStore {
public:
    // What one batch added.
    struct Outcome {
        bool duplicate = false;              // the batch id was stored before; nothing was added
        std::vector<std::size_t> newEvents;  // indices into the batch's events that were not stored before
        std::vector<std::size_t> newOperations;
    };

    // Opens or creates the database at `path` with its tables.
    static Engine::Result<std::unique_ptr<AnalyticsStore>> Open(const std::string& path);
    ~AnalyticsStore();
    AnalyticsStore(const AnalyticsStore&) = delete;
    AnalyticsStore& operator=(const AnalyticsStore&) = delete;

    // Stores the batch in one transaction; `receivedAt` is the arrival time in milliseconds since the Unix
    // epoch. A failure stores nothing.
    Engine::Result<Outcome> Store(const AnalyticsBatch& batch, std::int64_t receivedAt);

private:
    explicit AnalyticsStore(sqlite3* database);
    Engine::Result<Outcome> StoreInTransaction(const AnalyticsBatch& batch, std::int64_t receivedAt);

    sqlite3* database_;
    std::mutex mutex_;
};

}  // namespace Tools
