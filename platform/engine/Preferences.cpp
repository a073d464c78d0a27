/*
 * Keeps typed key-value pairs in one SQLite table, where a value is stored as text beside a number
 * for its kind. The constructor opens the connection and makes the table, so the other methods
 * rely on both being there. Reads of a key go through `Read` and sets through `Write`, which
 * prepare a fresh statement per call on the shared `db_`. A failed step becomes a
 * `PreferencesError`, while a missing key or another kind gives the caller's fallback.
 */
#include "platform/engine/Preferences.h"

#include <charconv>
#include <cstdio>
#include <system_error>

#include <sqlite3.h>

namespace engine {

struct Preferences::Stored {
    Kind kind;
    std::string text;
};

namespace {

// A prepared statement that finalises itself.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) {
        // A failed prepare leaves null, so callers test `Ok` before they bind or step.
        if (sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr) != SQLITE_OK) statement_ = nullptr;
    }
    ~Statement() { sqlite3_finalize(statement_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool Ok() const { return statement_ != nullptr; }
    void Bind(int index, std::string_view text) {
        // The length is passed because a view need not end in NUL, and SQLITE_TRANSIENT has SQLite
        // copy the bytes before the call returns. Parameters count from 1, columns from 0.
        sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    void Bind(int index, int value) { sqlite3_bind_int(statement_, index, value); }
    int Step() { return sqlite3_step(statement_); }
    int ColumnInt(int column) const { return sqlite3_column_int(statement_, column); }
    std::string ColumnText(int column) const {
        // The text is fetched before its byte count, since fetching may convert the value. The
        // pointer belongs to the statement, hence the copy.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
        return text == nullptr ? std::string() : std::string(text, sqlite3_column_bytes(statement_, column));
    }

private:
    sqlite3_stmt* statement_ = nullptr;
};

// SQLite follows a link at the store's path and keeps its journal beside the target, so a planted
// link would have the store written outside the data folder. The link (not its target) is removed
// and a fresh store made in its place.
void RemovePlantedLink(const std::filesystem::path& file) {
    std::error_code error;
    // `symlink_status` looks at the link itself where `status` would follow it. A path that does
    // not exist yet is no link and passes.
    if (!std::filesystem::is_symlink(std::filesystem::symlink_status(file, error))) return;
    if (!std::filesystem::remove(file, error) || error) {
        throw PreferencesError("preferences store '" + file.string() + "' is a link that cannot be removed");
    }
}

}  // namespace

Preferences::Preferences(const std::filesystem::path& file) : file_(file) {
    if (!file.empty() && file.has_parent_path()) {
        std::error_code ignored;
        // A folder that could not be made shows up as a failure to open the store below.
        std::filesystem::create_directories(file.parent_path(), ignored);
    }
    if (!file.empty()) RemovePlantedLink(file);
    const std::string name = file.empty() ? std::string(":memory:") : file.string();
    if (sqlite3_open_v2(name.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        // A failed open usually still yields a connection, which holds the message and must be
        // closed; the text is copied first.
        const std::string message = db_ != nullptr ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        db_ = nullptr;
        throw PreferencesError("preferences store '" + name + "' cannot be opened: " + message);
    }
    sqlite3_busy_timeout(db_, 2000);
    // The first statement reads the file header, so a damaged file is caught here.
    try {
        Execute(
            "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
            "value TEXT NOT NULL)");
        Execute("PRAGMA quick_check");
    } catch (...) {
        // The destructor does not run when a constructor throws, so the connection is closed here.
        sqlite3_close(db_);
        db_ = nullptr;
        throw;
    }
}

Preferences::~Preferences() { sqlite3_close(db_); }

void Preferences::Execute(const char* sql) const {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        // SQLite allocated this text, so it is copied and freed before `Fail` throws.
        const std::string message = error != nullptr ? error : sqlite3_errmsg(db_);
        sqlite3_free(error);
        Fail(message);
    }
}

void Preferences::Fail(std::string_view what) const {
    const std::string name = file_.empty() ? std::string(":memory:") : file_.string();
    // `what` may point into the connection's own message buffer; it is copied here, before
    // unwinding finalises the caller's statement.
    throw PreferencesError("preferences store '" + name + "' is unusable: " + std::string(what));
}

std::optional<Preferences::Stored> Preferences::Read(std::string_view key) const {
    Statement statement(db_, "SELECT kind, value FROM prefs WHERE key = ?1");
    if (!statement.Ok()) Fail(sqlite3_errmsg(db_));
    statement.Bind(1, key);
    const int rc = statement.Step();
    // The key is the primary key, so one step decides: done means absent, a row means found.
    if (rc == SQLITE_DONE) return std::nullopt;
    if (rc != SQLITE_ROW) Fail(sqlite3_errmsg(db_));
    return Stored{static_cast<Kind>(statement.ColumnInt(0)), statement.ColumnText(1)};
}

void Preferences::Write(std::string_view key, Kind kind, const std::string& text) {
    // Kind and value change in one statement, so they always match. After `SetString("a", "x")`,
    // `SetInt("a", 5)` leaves kind 1 with text "5", and `GetString` then gives its fallback.
    Statement statement(db_,
                        "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
                        "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value");
    if (!statement.Ok()) Fail(sqlite3_errmsg(db_));
    statement.Bind(1, key);
    statement.Bind(2, static_cast<int>(kind));
    statement.Bind(3, text);
    if (statement.Step() != SQLITE_DONE) Fail(sqlite3_errmsg(db_));
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) const {
    const auto stored = Read(key);
    return stored && stored->kind == Kind::String ? stored->text : std::string(fallback);
}

int Preferences::GetInt(std::string_view key, int fallback) const {
    const auto stored = Read(key);
    if (!stored || stored->kind != Kind::Int) return fallback;
    int value = fallback;
    const auto* end = stored->text.data() + stored->text.size();
    // Text that starts with no number, or one beyond the range of int, gives the fallback.
    return std::from_chars(stored->text.data(), end, value).ec == std::errc() ? value : fallback;
}

float Preferences::GetFloat(std::string_view key, float fallback) const {
    const auto stored = Read(key);
    if (!stored || stored->kind != Kind::Float) return fallback;
    float value = fallback;
    // Hexadecimal float text keeps every bit and ignores the locale.
    return std::sscanf(stored->text.c_str(), "%a", &value) == 1 ? value : fallback;
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    Write(key, Kind::String, std::string(value));
}

void Preferences::SetInt(std::string_view key, int value) { Write(key, Kind::Int, std::to_string(value)); }

void Preferences::SetFloat(std::string_view key, float value) {
    char text[64];
    // Widening to double is exact, so no bits are lost before formatting.
    std::snprintf(text, sizeof text, "%a", static_cast<double>(value));
    Write(key, Kind::Float, text);
}

// True for a key of any kind, even one a typed getter answers with its fallback.
bool Preferences::HasKey(std::string_view key) const { return Read(key).has_value(); }

void Preferences::DeleteKey(std::string_view key) {
    Statement statement(db_, "DELETE FROM prefs WHERE key = ?1");
    if (!statement.Ok()) Fail(sqlite3_errmsg(db_));
    statement.Bind(1, key);
    // Deleting an absent key also ends in done, so it is no error.
    if (statement.Step() != SQLITE_DONE) Fail(sqlite3_errmsg(db_));
}

void Preferences::DeleteAll() { Execute("DELETE FROM prefs"); }

void Preferences::Save() {
    // Writes are committed as they happen; nothing is buffered.
}

}  // namespace engine
