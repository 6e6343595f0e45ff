#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class FileLock;

// Thrown only by Open when no usable store can be made at the given path.
class StorageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Thrown by Open when another process (or another store of this one) has the file open.
class StoreInUse : public StorageError {
public:
    StoreInUse(const std::string& message, std::optional<int> holder) : StorageError(message), holder_(holder) {}
    // The other process's id, when its lock file says.
    std::optional<int> holder() const { return holder_; }

private:
    std::optional<int> holder_;
};

// Saved progress: one SQLite file per profile holding integer, float or text values by key.
// Reads come from a cache loaded at open; every Set/Delete is on disk when it returns, and while
// writes fail (a full disk) the changes stay in the cache and go out with the next write that works.
// One store at a time may have a file open: Open takes an exclusive lock on "<file>.lock".
// A stored value that cannot be read as asked (another type, an integer past the int range, a row
// of a type this game does not know) is said once, naming the key, and its row is copied to the
// file's table "kv_aside" before any write replaces it, so nothing that was in the file is lost.
// Not thread-safe: use a store from one thread.
class KeyValueStore {
public:
    static std::unique_ptr<KeyValueStore> Open(const std::filesystem::path& file);
    static std::unique_ptr<KeyValueStore> OpenInMemory();

    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    bool HasKey(std::string_view key) const;
    // A key holding another type reads as the default; an integer past the int range as the nearest int.
    int GetInt(std::string_view key, int def = 0) const;
    std::int64_t GetInt64(std::string_view key, std::int64_t def = 0) const;
    float GetFloat(std::string_view key, float def = 0) const;
    std::string GetString(std::string_view key, std::string_view def = "") const;

    void SetInt(std::string_view key, int value);
    void SetInt64(std::string_view key, std::int64_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Runs `changes` as one transaction: its Sets and Deletes reach the file together, so a kill at any
    // moment leaves all of them or none. If `changes` throws, none is kept and every value reads as
    // before. Transactions inside one join the outer one.
    void Transaction(const std::function<void()>& changes);

    // Empty for an in-memory store.
    const std::filesystem::path& File() const { return file_; }

private:
    using Value = std::variant<std::int64_t, float, std::string>;

    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    struct DbCloser {
        void operator()(sqlite3* db) const;
    };
    struct StmtFinalizer {
        void operator()(sqlite3_stmt* stmt) const;
    };
    using Db = std::unique_ptr<sqlite3, DbCloser>;
    using Stmt = std::unique_ptr<sqlite3_stmt, StmtFinalizer>;

    explicit KeyValueStore(std::filesystem::path file);

    void Connect(const std::string& name);
    void PrepareStatements();
    void LoadCache();
    Stmt Prepare(const char* sql, bool checksLayout) const;
    void Exec(const char* sql) const;
    std::string QueryText(const char* sql) const;
    [[noreturn]] void Fail(std::string_view doing) const;
    std::string Label() const;

    void Put(std::string_view key, Value value);
    void Save(std::string_view key);
    bool WriteKey(std::string_view key, std::string& error);
    bool KeepAside(std::string_view key, std::string& error);
    bool Run(sqlite3_stmt* stmt, std::string& error);
    bool FlushPending(std::string& error);
    // Says once that the key's stored value cannot be read as asked, and marks its row to keep.
    void Unreadable(std::string_view key, std::string reason) const;
    // Counts a failed save; only the first of a run of them is logged.
    void SaveFailed(std::string_view what, const std::string& error);
    void SaveWorked();

    std::filesystem::path file_;
    std::unique_ptr<FileLock> lock_;  // released last, after the file is closed
    // Declared before the statements so it is closed after they are finalized.
    Db db_;
    Stmt upsert_, delete_, deleteAll_, begin_, commit_, rollback_;
    std::unordered_map<std::string, Value, KeyHash, std::equal_to<>> cache_;
    // Changes in the cache that failed to reach the file; retried on the next write and at close.
    std::set<std::string, std::less<>> pendingKeys_;
    bool pendingWipe_ = false;
    // Keys whose stored row is copied to kv_aside before a write replaces it, with why.
    mutable std::map<std::string, std::string, std::less<>> unreadable_;
    int failedSaves_ = 0;  // in the current run of failures
    int transactionDepth_ = 0;
};

}  // namespace engine
