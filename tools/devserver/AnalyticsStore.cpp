/*
 * Keeps analytics batches in SQLite so that sending the same batch or item again adds nothing.
 * Open connects and creates the tables, and the store it returns owns that connection until it is
 * destroyed. Store takes the mutex, begins a transaction, lets StoreInTransaction do the inserts,
 * then commits or rolls back. Inserts go through Statement, which reports how many rows changed,
 * and that count is how new rows are told from ones already there. Failures travel back as
 * Engine::Error values carrying SQLite's message.
 */
#include "tools/devserver/AnalyticsStore.h"

#include <sqlite3.h>

#include <string_view>
#include <utility>
#include <variant>

namespace Tools {
namespace {

// Runs on each Open, so "if not exists" is what lets an existing database pass through untouched.
// The primary keys are what the "insert or ignore" statements below rely on to notice repeats. The
// value column has no declared type, so an integer, a real and a text each keep the form they were
// bound in.
constexpr const char* Schema = R"(
create table if not exists batches (
    batch_id text primary key,
    sent_at integer not null,
    received_at integer not null);
create table if not exists events (
    id text primary key,
    batch_id text not null,
    name text not null,
    properties text not null check (json_valid(properties)),
    client_time integer not null,
    received_at integer not null);
create table if not exists user_property_operations (
    id text primary key,
    batch_id text not null,
    operation text not null,
    property text not null,
    value not null,
    client_time integer not null,
    received_at integer not null);
)";

Engine::Error DatabaseError(sqlite3* database, std::string_view doing) {
    // The connection holds just its latest error, so this has to run before another SQLite call on
    // the same connection.
    return Engine::Error{std::string(doing) + ": " + sqlite3_errmsg(database)};
}

// One prepared statement, finalised when it goes; values are bound, never spliced into the text.
class Statement {
public:
    Statement(sqlite3* database, const char* sql) : database_(database) {
        // A failed prepare leaves statement_ null. The constructor can't return an error, so Run
        // reports it.
        sqlite3_prepare_v2(database, sql, -1, &statement_, nullptr);
    }
    ~Statement() { sqlite3_finalize(statement_); }
    // A copy would hold the same handle and finalise it twice.
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& Bind(int index, std::string_view text) {
        // The length is passed because a string_view need not end in a null. SQLITE_TRANSIENT
        // makes SQLite copy the text, so the caller's string need not live until Run.
        sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement& Bind(int index, std::int64_t number) {
        sqlite3_bind_int64(statement_, index, number);
        return *this;
    }
    Statement& Bind(int index, double number) {
        sqlite3_bind_double(statement_, index, number);
        return *this;
    }
    // Runs it once and makes it ready to be bound again; the number of rows it changed, or the failure.
    Engine::Result<int> Run(std::string_view doing) {
        if (statement_ == nullptr) {
            return DatabaseError(database_, doing);
        }
        // The message is read before the reset, which may replace it.
        Engine::Result<int> outcome = sqlite3_step(statement_) == SQLITE_DONE
                                          ? Engine::Result<int>(sqlite3_changes(database_))
                                          : Engine::Result<int>(DatabaseError(database_, doing));
        // A stepped statement takes new bindings only after a reset. The reset keeps the old
        // values, so they are cleared separately and can't carry over into the next row.
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
        return outcome;
    }

private:
    sqlite3* database_;
    sqlite3_stmt* statement_ = nullptr;
};

Engine::Result<void> Execute(sqlite3* database, const char* sql, std::string_view doing) {
    // sqlite3_exec runs each statement in the text in turn, which is how the whole Schema goes
    // through in one call.
    if (sqlite3_exec(database, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
        return DatabaseError(database, doing);
    }
    return {};
}

}  // namespace

Engine::Result<std::unique_ptr<AnalyticsStore>> AnalyticsStore::Open(const std::string& path) {
    sqlite3* database = nullptr;
    if (sqlite3_open_v2(path.c_str(), &database, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        // SQLite normally hands back a connection even when opening fails. It holds the message,
        // so it is read first, and it still has to be closed.
        Engine::Error error = Engine::Error::Unreadable(path + ": " + sqlite3_errmsg(database));
        sqlite3_close(database);
        return error;
    }
    // From here the store owns the connection, so an early return closes it through the
    // destructor. The constructor is private, which rules out std::make_unique.
    std::unique_ptr<AnalyticsStore> store(new AnalyticsStore(database));
    // Someone reading the database with the sqlite3 shell while batches arrive waits instead of failing.
    sqlite3_busy_timeout(database, 2000);
    if (auto made = Execute(database, Schema, path + ": creating the tables"); !made) {
        return made.Failure();
    }
    return store;
}

AnalyticsStore::AnalyticsStore(sqlite3* database) : database_(database) {}

AnalyticsStore::~AnalyticsStore() {
    // sqlite3_close refuses while prepared statements remain. None do, since each Statement is
    // local to StoreInTransaction.
    sqlite3_close(database_);
}

Engine::Result<AnalyticsStore::Outcome> AnalyticsStore::Store(const AnalyticsBatch& batch,
                                                              std::int64_t receivedAt) {
    // Held for the whole transaction: the connection is shared, SQLite doesn't nest "begin", and
    // sqlite3_changes would otherwise count another thread's insert.
    std::lock_guard lock(mutex_);
    // "immediate" takes the write lock now, so waiting for another writer happens here, under the
    // busy timeout, and not halfway through the inserts.
    if (auto begun = Execute(database_, "begin immediate", "beginning a transaction"); !begun) {
        return begun.Failure();
    }
    auto outcome = StoreInTransaction(batch, receivedAt);
    // Commits only if every insert worked. Otherwise the insert's error is carried in ended, so
    // both kinds of failure reach the same rollback.
    auto ended =
        outcome ? Execute(database_, "commit", "committing") : Engine::Result<void>(outcome.Failure());
    // A failed commit also lands here, and the outcome is dropped with it, so a caller never sees
    // indices of rows that weren't kept. The rollback's own result is ignored because the first
    // error is the one worth reporting.
    if (!ended) {
        (void)Execute(database_, "rollback", "rolling back");
        return ended.Failure();
    }
    return outcome;
}

Engine::Result<AnalyticsStore::Outcome> AnalyticsStore::StoreInTransaction(const AnalyticsBatch& batch,
                                                                           std::int64_t receivedAt) {
    Outcome outcome;
    // The batch id goes in first, in the same transaction as its items. If a later insert fails,
    // the rollback removes the id too, so sending the batch again isn't mistaken for a duplicate.
    auto batchRow =
        Statement(database_,
                  "insert or ignore into batches (batch_id, sent_at, received_at) values (?, ?, ?)")
            .Bind(1, batch.batchId)
            .Bind(2, batch.sentAt)
            .Bind(3, receivedAt)
            .Run("storing the batch id");
    if (!batchRow) {
        return batchRow.Failure();
    }
    // "or ignore" turns a clash on batch_id into zero changed rows, not an error. A duplicate is
    // therefore a success, and Store commits a transaction that changed nothing.
    if (batchRow.Value() == 0) {
        outcome.duplicate = true;
        return outcome;
    }

    // Prepared once and reused for each event, since Run leaves it ready for new bindings.
    Statement event(database_,
                    "insert or ignore into events (id, batch_id, name, properties, client_time, received_at) "
                    "values (?, ?, ?, ?, ?, ?)");
    for (std::size_t i = 0; i < batch.events.size(); ++i) {
        const AnalyticsBatch::Event& item = batch.events[i];
        auto added = event.Bind(1, item.id)
                         .Bind(2, batch.batchId)
                         .Bind(3, item.name)
                         .Bind(4, item.properties)
                         .Bind(5, item.time)
                         .Bind(6, receivedAt)
                         .Run("storing an event");
        if (!added) {
            return added.Failure();
        }
        // An id already in the table changes no row and keeps its first version, even if it came
        // in another batch. With new ids a, b, a in one batch, newEvents becomes 0, 1.
        if (added.Value() > 0) {
            outcome.newEvents.push_back(i);
        }
    }

    Statement operation(database_,
                        "insert or ignore into user_property_operations "
                        "(id, batch_id, operation, property, value, client_time, received_at) "
                        "values (?, ?, ?, ?, ?, ?, ?)");
    for (std::size_t i = 0; i < batch.operations.size(); ++i) {
        const AnalyticsBatch::UserPropertyOperation& item = batch.operations[i];
        operation.Bind(1, item.id).Bind(2, batch.batchId).Bind(3, item.operation).Bind(4, item.property);
        // The alternative held by the variant picks the Bind overload: an integer 5 is stored as
        // an integer, 5.0 as a real and "5" as text.
        std::visit([&operation](const auto& value) { operation.Bind(5, value); }, item.value);
        auto added =
            operation.Bind(6, item.time).Bind(7, receivedAt).Run("storing a user-property operation");
        if (!added) {
            return added.Failure();
        }
        if (added.Value() > 0) {
            outcome.newOperations.push_back(i);
        }
    }
    return outcome;
}

}  // namespace Tools
