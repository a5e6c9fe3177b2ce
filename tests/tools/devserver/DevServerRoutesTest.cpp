/*
 * Drives the dev server's routes over real HTTP on the loopback address and checks the answers,
 * the database rows and the log lines. SetUp gives each test a fresh folder with a values file and
 * an SQLite database, mounts the routes and then starts the server and a client. Requests go out
 * through GetValues and Post, while Query reads the database back through a separate read-only
 * connection, so the rows compared are those really written. A fixed clock and captured log make
 * arrival times and log texts exact.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/LogCapture.h"
#include "engine/json/JsonDocument.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TempDirectory.h"
#include "tools/devserver/AnalyticsStore.h"
#include "tools/devserver/DevServerRoutes.h"
#include "tools/devserver/RemoteValuesFile.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;

// Both the key the routes demand and Post's default, so a test that names no key is let in.
constexpr const char* Key = "5f0c2a9e7b3d41c6a8e2f1b0d9c7e6a5";
// The server's clock in these tests. It differs from ClientTime, so a row with received_at and
// client_time swapped fails its comparison.
constexpr std::int64_t ArrivalTime = 1735700000000;
// 2025-01-01 12:34:56.789 UTC
constexpr std::int64_t ClientTime = 1735734896789;

// Repeats one digit to the 32 characters an id must have: Id('a') serves as a batch id, Id('1') as
// an item id.
std::string Id(char digit) {
    return std::string(32, digit);
}

// Name and properties are pasted in as raw JSON, so the caller brings the quotes around a name.
// This lets a test send an empty name, escaped quotes or an array in place of the properties
// object. Only the id is quoted here.
std::string EventItem(const std::string& id, const std::string& name, const std::string& properties) {
    return R"({"id": ")" + id + R"(", "kind": "event", "name": )" + name + R"(, "properties": )" +
           properties + R"(, "time": )" + std::to_string(ClientTime) + "}";
}

// Items is JSON text already joined with commas; an empty string gives an empty array.
std::string Batch(const std::string& batchId, const std::string& items) {
    return R"({"batch_id": ")" + batchId + R"(", "sent_at": 1735734897000, "items": [)" + items + "]}";
}

class DevServerRoutesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Valid values must be on disk from the start: a test that never writes the file still has
        // something to serve.
        WriteValues(R"({"story_version": "old", "select_character": false})");
        auto opened = Tools::AnalyticsStore::Open(databasePath);
        ASSERT_TRUE(opened) << opened.ErrorMessage();
        store = std::move(opened).Value();
        routes = std::make_unique<Tools::DevServerRoutes>(Tools::DevServerRoutes::Options{
            .values = values, .store = *store, .apiKey = Key, .now = [] { return ArrivalTime; }});
        // Mounted before Start, so no request can arrive ahead of its handler.
        routes->MountOn(server);
        server.Start();
        client = std::make_unique<httplib::Client>("127.0.0.1", server.Port());
    }

    // Runs after each test, so every scenario also checks that the real key stays out of the log.
    // It sees the lines captured since the last log.Clear().
    void TearDown() override {
        for (const std::string& line : log.Messages()) {
            EXPECT_EQ(line.find(Key), std::string::npos) << line;
        }
    }

    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before the next request can read it.
    void WriteValues(const std::string& text) { std::ofstream(valuesPath, std::ios::trunc) << text; }

    // Checks status and content type on each call, so tests compare just the body. These are
    // EXPECTs because ASSERT's bare return does not compile in a function that returns a value.
    std::string GetValues() {
        auto answer = client->Get("/remote-config");
        EXPECT_TRUE(answer) << httplib::to_string(answer.error());
        EXPECT_EQ(answer->status, 200);
        EXPECT_EQ(answer->get_header_value("Content-Type"), "application/json");
        return answer->body;
    }

    // An empty key sends no X-Api-Key header at all, which is how a test asks for the missing-key
    // case.
    httplib::Result Post(const std::string& body, const std::string& key = Key) {
        httplib::Headers headers;
        if (!key.empty()) {
            headers.emplace("X-Api-Key", key);
        }
        return client->Post("/analytics", headers, body, "application/json");
    }

    // Every row of `sql`'s answer, each column as text ("NULL" for null), read through a connection of its
    // own.
    Rows Query(const std::string& sql) {
        sqlite3* database = nullptr;
        EXPECT_EQ(sqlite3_open_v2(databasePath.c_str(), &database, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        Rows rows;
        char* error = nullptr;
        // SQLite calls the lambda once per row. The column pointers last only for that call, so
        // the texts are copied into strings. The lambda captures nothing, as it must convert to a
        // C function pointer; the rows travel through the void pointer instead.
        sqlite3_exec(
            database, sql.c_str(),
            [](void* into, int count, char** columns, char**) {
                auto& found = *static_cast<Rows*>(into);
                found.emplace_back();
                for (int i = 0; i < count; ++i) {
                    found.back().emplace_back(columns[i] != nullptr ? columns[i] : "NULL");
                }
                // Zero means go on; another value would make sqlite3_exec stop with an abort
                // error.
                return 0;
            },
            &rows, &error);
        // The message is streamed only when this check fails, which is when the pointer is not
        // null. It was allocated by SQLite and so goes back through sqlite3_free, which accepts
        // null.
        EXPECT_EQ(error, nullptr) << error;
        sqlite3_free(error);
        sqlite3_close(database);
        return rows;
    }

    // Counts of batches, events and user property operations in one string: "2 2 0" is two
    // batches, two events and no operations.
    std::string StoredCount() {
        return Query(
            "select (select count(*) from batches) || ' ' || (select count(*) from events) || ' ' || "
            "(select count(*) from user_property_operations)")[0][0];
    }

    // Comes before the two paths derived from it and is therefore destroyed after the store, when
    // the database file is no longer needed.
    Testing::TempDirectory directory;
    std::string valuesPath = directory.File("values.json");
    std::string databasePath = directory.File("analytics.sqlite");
    Engine::LogCapture log;
    Tools::RemoteValuesFile values{valuesPath};
    std::unique_ptr<Tools::AnalyticsStore> store;
    std::unique_ptr<Tools::DevServerRoutes> routes;
    // Declared after what its handlers use, so that it stops first.
    Testing::LoopbackServer server;
    std::unique_ptr<httplib::Client> client;
};

TEST_F(DevServerRoutesTest, ServesTheValuesFileAsEditedSinceTheLastRequest) {
    // The answer is compact JSON with the members in file order, not a copy of the file's bytes.
    EXPECT_EQ(GetValues(), R"({"story_version":"old","select_character":false})");
    // Same length and, written within one clock tick, possibly the same modification time.
    WriteValues(R"({"story_version": "new", "select_character": true })");
    EXPECT_EQ(GetValues(), R"({"story_version":"new","select_character":true})");
}

TEST_F(DevServerRoutesTest, AValuesFileOutOfShapeKeepsTheLastGoodValuesAndIsLoggedOnce) {
    const std::string good = R"({"story_version":"new"})";
    struct Case {
        std::optional<std::string> text;  // nullopt: the file is removed
        std::string problem;
    };
    // Columns count from 1. In the second case's last line the key and its quotes fill columns 3
    // to 20, the colon is at 21 and "tru" at 23 to 25, so the parser stops at column 26, where the
    // "e" is missing. The last two cases show that one unsuitable member rejects the whole file.
    const Case cases[] = {
        {std::nullopt, ": cannot be read"},
        {"{\"story_version\": \"new\",\n  \"select_character\": tru }", ": line 2, column 26: "},
        {R"(["new"])", ": not a JSON object"},
        {R"({"story_version": {"name": "new"}})", R"(: "story_version" is not a string, number or boolean)"},
        {R"({"story_version": null})", R"(: "story_version" is not a string, number or boolean)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.value_or("(removed)"));
        // Each case starts from a successful read. It gives the server values to fall back on and
        // ends the previous failure, so that the next one is logged again.
        WriteValues(good);
        ASSERT_EQ(GetValues(), good);
        log.Clear();
        if (c.text) {
            WriteValues(*c.text);
        } else {
            std::filesystem::remove(valuesPath);
        }
        // Asked twice on purpose: both answers must be the old values, yet only one error may be
        // logged.
        EXPECT_EQ(GetValues(), good);
        EXPECT_EQ(GetValues(), good);
        const auto errors = log.Messages(Engine::LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(valuesPath + c.problem), std::string::npos) << errors[0];
    }
}

// Sends two events and one user property operation together, so "stored" is 3 although the items
// land in two tables.
TEST_F(DevServerRoutesTest, StoresABatchAsRowsAndLogsEachEvent) {
    const std::string batchId = Id('a');
    const std::string body =
        Batch(batchId, EventItem(Id('1'), R"("level_start")", R"({"level": "3", "name": "Start"})") + "," +
                           EventItem(Id('2'), R"("session_end")", "{}") + "," + R"({"id": ")" + Id('3') +
                           R"(", "kind": "user_property", "operation": "add", "property": "money_spent",
                               "value": 10, "time": 1735734896790})");
    auto answer = Post(body);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 200);
    EXPECT_EQ(answer->body, R"({"stored":3,"duplicate":false})");

    const std::string arrival = std::to_string(ArrivalTime);
    const std::string clientTime = std::to_string(ClientTime);
    EXPECT_EQ(Query("select batch_id, sent_at, received_at from batches"),
              (Rows{{batchId, "1735734897000", arrival}}));
    // Properties are stored compact: the spaces sent after the colons are gone. Sorting by id
    // keeps the row order fixed.
    EXPECT_EQ(
        Query("select id, batch_id, name, properties, client_time, received_at from events order by id"),
        (Rows{{Id('1'), batchId, "level_start", R"({"level":"3","name":"Start"})", clientTime, arrival},
              {Id('2'), batchId, "session_end", "{}", clientTime, arrival}}));
    // typeof shows that the JSON number 10 is stored as an integer, not as the text "10".
    EXPECT_EQ(
        Query("select id, batch_id, operation, property, typeof(value), value, client_time, received_at "
              "from user_property_operations"),
        (Rows{{Id('3'), batchId, "add", "money_spent", "integer", "10", "1735734896790", arrival}}));
    // The logged time of day is the event's own client time in UTC, not the server's arrival time.
    EXPECT_TRUE(
        log.Contains(Engine::LogLevel::Info, R"(12:34:56.789 level_start {"level":"3","name":"Start"})"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "12:34:56.789 session_end {}"));
}

TEST_F(DevServerRoutesTest, AReplayedBatchOrItemIsStoredOnce) {
    const std::string body = Batch(Id('a'), EventItem(Id('1'), R"("level_start")", "{}"));
    ASSERT_EQ(Post(body)->body, R"({"stored":1,"duplicate":false})");
    // Drops the first post's lines, so the final log check covers only the replay and the
    // overlapping batch.
    log.Clear();

    auto replay = Post(body);
    EXPECT_EQ(replay->status, 200);
    EXPECT_EQ(replay->body, R"({"stored":0,"duplicate":true})");
    // A new batch that carries an item already stored adds only what is new.
    auto overlapping = Post(Batch(
        Id('b'), EventItem(Id('1'), R"("level_start")", "{}") + "," + EventItem(Id('2'), R"("x")", "{}")));
    // "duplicate" speaks of the batch id. Batch b is new, so it is false even though one of its
    // two items was skipped.
    EXPECT_EQ(overlapping->body, R"({"stored":1,"duplicate":false})");

    // Batches a and b, and events 1 and 2, with event 1 kept once.
    EXPECT_EQ(StoredCount(), "2 2 0");
    EXPECT_FALSE(log.Contains(Engine::LogLevel::Info, "12:34:56.789 level_start {}"));
}

TEST_F(DevServerRoutesTest, AMissingOrWrongKeyIsRefusedAndStoresNothing) {
    const std::string body = Batch(Id('a'), EventItem(Id('1'), R"("level_start")", "{}"));
    // No key, then three near misses: last character changed, one character too many, one too few.
    // A comparison of just a prefix would let some of these through.
    const std::string wrongKeys[] = {"", "5f0c2a9e7b3d41c6a8e2f1b0d9c7e6a4", std::string(Key) + "0",
                                     std::string(Key).substr(0, 31)};
    for (const std::string& key : wrongKeys) {
        SCOPED_TRACE(key);
        auto answer = Post(body, key);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, 401);
        for (const std::string& line : log.Messages()) {
            // A refused key must not be echoed in the log either. The empty key is exempt because
            // an empty string is found in every line.
            EXPECT_TRUE(key.empty() || line.find(key) == std::string::npos) << line;
        }
    }
    EXPECT_EQ(StoredCount(), "0 0 0");
}

// The web build, served from another port of this machine, calls both routes from the page.
TEST_F(DevServerRoutesTest, OnlyPagesOnThisMachineMayCallTheRoutesFromTheBrowser) {
    const struct {
        std::string origin;
        bool allowed;
    } cases[] = {
        {"http://127.0.0.1:8080", true},
        {"http://localhost:5173", true},
        {"http://127.0.0.1", true},
        {"https://127.0.0.1:8080", false},
        {"http://127.0.0.1.example.com", false},
        {"http://localhost:80x", false},
        {"http://evil.example", false},
        {"null", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.origin);
        auto preflight = client->Options("/analytics", {{"Origin", c.origin},
                                                        {"Access-Control-Request-Method", "POST"},
                                                        {"Access-Control-Request-Headers", "x-api-key"}});
        ASSERT_TRUE(preflight);
        // The preflight answers 204 either way; permission lies only in the headers, and an absent
        // header reads as an empty string here. X-Api-Key has to be listed because browsers do not
        // send a custom header across origins without that consent.
        EXPECT_EQ(preflight->status, 204);
        EXPECT_EQ(preflight->get_header_value("Access-Control-Allow-Origin"), c.allowed ? c.origin : "");
        EXPECT_EQ(preflight->get_header_value("Access-Control-Allow-Headers"),
                  c.allowed ? "Content-Type, X-Api-Key" : "");
        auto served = client->Get("/remote-config", {{"Origin", c.origin}});
        ASSERT_TRUE(served);
        EXPECT_EQ(served->get_header_value("Access-Control-Allow-Origin"), c.allowed ? c.origin : "");
    }
    // The permission is no way round the key.
    httplib::Headers headers{{"Origin", "http://127.0.0.1:8080"}};
    auto refused = client->Post("/analytics", headers, Batch(Id('a'), ""), "application/json");
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 401);
    // The refusal carries the origin header too, without which the page could not read the 401.
    EXPECT_EQ(refused->get_header_value("Access-Control-Allow-Origin"), "http://127.0.0.1:8080");
}

TEST_F(DevServerRoutesTest, ABodyOutOfShapeIsRefusedWithItsReasonAndStoresNothing) {
    const std::string event = EventItem(Id('1'), R"("level_start")", "{}");
    std::string tooMany;
    // 101 items, one over the limit. Padding to 32 hex digits keeps each id valid and distinct, so
    // the count is the only thing wrong.
    for (int i = 0; i < 101; ++i) {
        tooMany += (i > 0 ? "," : "") + EventItem(fmt::format("{:032x}", i), R"("e")", "{}");
    }
    struct Case {
        std::string body;
        std::string reason;
    };
    // Items count from 0, so a bad second item is reported as items[1]. A missing batch_id is both
    // empty and not hex, and the first of those messages is the one expected.
    const Case cases[] = {
        {"batch", "body: line 1, column 1: "},
        {"[]", "body: not a JSON object"},
        {R"({"sent_at": 1, "items": []})", R"("batch_id" is not a non-empty string)"},
        {Batch(std::string(32, 'A'), event), R"("batch_id" is not 32 lowercase hex digits)"},
        {Batch(Id('a').substr(1), event), R"("batch_id" is not 32 lowercase hex digits)"},
        {R"({"batch_id": ")" + Id('a') + R"(", "sent_at": "now", "items": []})",
         R"("sent_at" is not a whole number)"},
        {R"({"batch_id": ")" + Id('a') + R"(", "sent_at": 1, "items": {}})", R"("items" is not an array)"},
        {Batch(Id('a'), tooMany), R"("items" holds more than 100 items)"},
        {Batch(Id('a'), event + ", 3"), "items[1]: not an object"},
        {Batch(Id('a'), event + R"(, {"id": ")" + Id('2') + R"(", "kind": "page_view"})"),
         R"(items[1]: "kind" is neither "event" nor "user_property")"},
        {Batch(Id('a'), EventItem("12", R"("e")", "{}")), R"(items[0]: "id" is not 32 hex digits)"},
        {Batch(Id('a'), EventItem(Id('1'), R"("")", "{}")), R"(items[0]: "name" is not a non-empty string)"},
        {Batch(Id('a'), EventItem(Id('1'), R"("e")", "[1]")), R"(items[0]: "properties" is not an object)"},
        {Batch(Id('a'), R"({"id": ")" + Id('1') +
                            R"(", "kind": "event", "name": "e", "properties": {}, "time": 1.5})"),
         R"(items[0]: "time" is not a whole number)"},
        {Batch(
             Id('a'),
             R"({"id": ")" + Id('1') +
                 R"(", "kind": "user_property", "operation": "add", "property": "p", "value": [10], "time": 1})"),
         R"(items[0]: "value" is not a number or a string)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        auto answer = Post(c.body);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, 400);
        // Parsed rather than compared as raw text, since the quotes inside a reason are escaped in
        // the JSON answer.
        auto error = Engine::JsonDocument::Parse(answer->body, "answer");
        ASSERT_TRUE(error) << answer->body;
        EXPECT_NE(error.Value()->Root()["error"].GetString().find(c.reason), std::string::npos)
            << answer->body;
    }
    // Some refused bodies begin with a valid event; it must not have been stored either.
    EXPECT_EQ(StoredCount(), "0 0 0");
}

TEST_F(DevServerRoutesTest, QuotesInNamesAndPropertiesAreStoredAsSent) {
    // This is the decoded name; the request below carries the same text with its double quote
    // escaped for JSON.
    const std::string name = R"(it's"; drop table events; --)";
    // Already compact, so it must come back character for character, with its JSON escapes kept.
    const std::string properties = R"({"who's":"Robert'); drop table events;--","say":"\"hi\""})";
    auto answer = Post(Batch(Id('a'), EventItem(Id('1'), R"("it's\"; drop table events; --")", properties)));
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 200) << answer->body;
    EXPECT_EQ(Query("select name, properties from events"), (Rows{{name, properties}}));
}

}  // namespace
