#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;

namespace engine {

class PreferencesError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Persistent key-value store of strings, ints and floats. Every write is committed at once, so
// nothing stored is lost if the process dies; `Save` exists for callers that flush explicitly.
// A value read with another type than it was stored with answers the default.
class Preferences {
public:
    // An empty path keeps the store in memory (nothing survives the process). A link at the path is
    // never followed: it is removed and a fresh store made in its place.
    explicit Preferences(const std::filesystem::path& file);
    ~Preferences();
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0.0F) const;
    void SetString(std::string_view key, std::string_view value);
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();
    void Save();

private:
    enum class Kind { String = 0, Int = 1, Float = 2 };
    struct Stored;
    std::optional<Stored> Read(std::string_view key) const;
    void Write(std::string_view key, Kind kind, const std::string& text);
    void Execute(const char* sql) const;
    [[noreturn]] void Fail(std::string_view what) const;

    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
};

}  // namespace engine
