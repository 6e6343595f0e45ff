/*
 * Keeps typed key-value pairs in a SQLite table, with a full copy in memory that answers every
 * read. Opening takes the profile lock, checks the file, loads the copy, and moves a file it
 * cannot use aside to start afresh. A change goes into the cache first and its key into a pending
 * set; FlushPending then writes all that is pending in one SQL transaction, at once or when the
 * outermost Transaction ends. A failed write keeps both cache and pending set, so the next save
 * tries again. Rows that do not read as asked are copied to a second table before being replaced.
 */
#include "engine/storage/KeyValueStore.h"

#include <bit>
#include <cstdint>
#include <ctime>
#include <limits>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/storage/FileLock.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Stored in the file's user_version. It cannot be 0, which is what SQLite reports for a database
// that never set one.
constexpr int kSchemaVersion = 1;
// The profile lock keeps other games out, so only a foreign tool can hold the file busy; a save that
// meets one fails after this long and goes out with the next one, instead of holding up the frame.
constexpr int kBusyTimeoutMs = 50;

// These numbers are written to the type column and repeated in the table's CHECK, so changing one
// would make existing saves read wrongly.
enum ValueTag : int { kIntTag = 1, kFloatTag = 2, kTextTag = 3 };

// Thrown while opening when SQLite can read the file but it is not one of our stores.
struct NotAStore {
    std::string reason;
};

// Extended codes carry the primary code in their low byte: SQLITE_CORRUPT_VTAB is 267, and 267 &
// 0xff is 11, SQLITE_CORRUPT.
bool IsDamage(int rc) {
    rc &= 0xff;
    return rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT;
}

// SQLITE_STATIC makes SQLite keep the pointer instead of copying, so the text must outlive the
// step that uses it.
int BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
    // An empty string_view may have no data pointer, which SQLite would bind as NULL.
    return sqlite3_bind_text64(stmt, index, text.empty() ? "" : text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

// The view points into SQLite's own buffer and dies with the next step, reset or finalize; callers
// copy it. The size is asked after the text, so that it counts the UTF-8 form.
std::string_view ColumnText(sqlite3_stmt* stmt, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    const int size = sqlite3_column_bytes(stmt, column);
    return text ? std::string_view(text, static_cast<std::size_t>(size)) : std::string_view{};
}

const char* StorageClassName(int type) {
    switch (type) {
        case SQLITE_INTEGER: return "an integer";
        case SQLITE_FLOAT: return "a real number";
        case SQLITE_TEXT: return "text";
        case SQLITE_BLOB: return "bytes";
        default: return "nothing";
    }
}

// Goes by position in the variant, so its alternatives must stay in the order integer, float,
// text.
template <typename V>
const char* TypeName(const V& value) {
    return value.index() == 0 ? "an integer" : value.index() == 1 ? "a float" : "text";
}

template <typename V>
bool SameValue(const V& a, const V& b) {
    if (a.index() != b.index()) return false;
    // Bitwise, so -0 replaces 0 and a stored NaN is not rewritten on every call.
    if (const float* f = std::get_if<float>(&a)) {
        return std::bit_cast<std::uint32_t>(*f) == std::bit_cast<std::uint32_t>(std::get<float>(b));
    }
    // The indexes match and floats are done with, so this compares two integers or two strings.
    return a == b;
}

// Appends to the name itself without a separator, so "save.db" and "-wal" give "save.db-wal", the
// way SQLite names its side files.
fs::path WithSuffix(const fs::path& path, std::string_view suffix) {
    fs::path out = path;
    out += suffix;
    return out;
}

// Gives fifteen characters for a four-digit year, such that names sort by time. Two calls within
// one second return the same text, so SetAside still has to look for a free name.
std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

// Makes a created or renamed file's name survive power loss, not only its bytes. Best effort.
void SyncFolder(const fs::path& folder) {
    // A bare file name has an empty parent path, which stands for the current directory.
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

constexpr std::string_view kSideFiles[] = {"-wal", "-shm", "-journal"};

// Looks at the link itself, so a dangling symlink counts as taken too. The side names matter
// because SetAside moves those files under the same new name, and a rename replaces what is
// already there.
bool NameTaken(const fs::path& path) {
    std::error_code ec;
    if (fs::exists(fs::symlink_status(path, ec))) return true;
    for (std::string_view side : kSideFiles) {
        if (fs::exists(fs::symlink_status(WithSuffix(path, side), ec))) return true;
    }
    return false;
}

// Moves an unreadable save and SQLite's files beside it out of the way. Never deletes anything.
fs::path SetAside(const fs::path& file) {
    const fs::path base = WithSuffix(file, ".corrupt-" + UtcStamp());
    fs::path aside = base;
    // Tries the stamped name as it is, then with "-1", "-2" and so on until neither it nor its
    // side names exist.
    for (int n = 1; NameTaken(aside); ++n) aside = WithSuffix(base, Log::Cat("-", n));

    std::error_code ec;
    auto move = [&](const fs::path& from, const fs::path& to) {
        fs::rename(from, to, ec);
        if (ec) {
            throw StorageError(Log::Cat("Cannot move unreadable save file '", from.string(), "' aside to '",
                                        to.string(), "': ", ec.message()));
        }
    };
    // Side files first: SQLite deletes a WAL it finds next to an empty database.
    for (std::string_view side : kSideFiles) {
        const fs::path from = WithSuffix(file, side);
        if (fs::exists(fs::symlink_status(from, ec))) move(from, WithSuffix(aside, side));
    }
    // The main file goes last, so a failure among the side files leaves it under its own name.
    move(file, aside);
    SyncFolder(file.parent_path());
    return aside;
}

}  // namespace

// The v2 close accepts statements that are not finalized yet and completes once the last of them
// is gone.
void KeyValueStore::DbCloser::operator()(sqlite3* db) const { sqlite3_close_v2(db); }
void KeyValueStore::StmtFinalizer::operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }

KeyValueStore::KeyValueStore(fs::path file) : file_(std::move(file)) {}

// Last attempt for changes that earlier saves could not write. begin_ is null when opening stopped
// before the statements were prepared, and then there is nothing to flush with.
KeyValueStore::~KeyValueStore() {
    if (!begin_ || (pendingKeys_.empty() && !pendingWipe_)) return;
    std::string error;
    if (!FlushPending(error)) {
        Log::Error(Log::Cat("Lost ", pendingKeys_.size(), pendingWipe_ ? " changes and a reset" : " changes", " to ",
                            Label(), ": ", error));
    }
}

// Makes at most two attempts. Only NotAStore from the first leads to moving the file and trying
// again; a StorageError, such as a read-only file, passes straight to the caller and leaves the
// file where it is. NotAStore from the second attempt becomes a StorageError, so there is no loop.
std::unique_ptr<KeyValueStore> KeyValueStore::Open(const fs::path& file) {
    const fs::path folder = file.parent_path();
    if (!folder.empty()) {
        std::error_code ec;
        fs::create_directories(folder, ec);
        if (ec) {
            throw StorageError(Log::Cat("Cannot create folder '", folder.string(), "' for save file '", file.string(),
                                        "': ", ec.message()));
        }
    }

    // Before anything reads or moves the file: two games on one profile would overwrite each other.
    FileLock::Refused refused;
    std::unique_ptr<FileLock> lock;
    try {
        lock = FileLock::Acquire(WithSuffix(file, ".lock"), &refused);
    } catch (const std::system_error& e) {
        throw StorageError(Log::Cat("Cannot lock save file '", file.string(), "': ", e.what()));
    }
    if (!lock) {
        const std::string by = refused.holder ? Log::Cat(" (process ", *refused.holder, ")") : std::string();
        throw StoreInUse(Log::Cat("Save file '", file.string(), "' is in use by another game", by),
                         refused.holder ? std::optional<int>(*refused.holder) : std::nullopt);
    }

    std::string reason;
    try {
        std::unique_ptr<KeyValueStore> store(new KeyValueStore(file));
        store->Connect(file.string());
        // Handed over only after Connect succeeds. If Connect throws, the local variable still
        // holds the lock during SetAside and the second attempt.
        store->lock_ = std::move(lock);
        return store;
    } catch (const NotAStore& bad) {
        reason = bad.reason;
    }
    // The failed store is closed by now, so nothing holds the file while it moves.
    Log::Error(Log::Cat("Save file '", file.string(), "' is not readable (", reason, "); starting a fresh one"));
    const fs::path aside = SetAside(file);
    Log::Warn(Log::Cat("Kept the unreadable save file as '", aside.string(), "'"));

    std::unique_ptr<KeyValueStore> store(new KeyValueStore(file));
    try {
        store->Connect(file.string());
    } catch (const NotAStore& bad) {
        throw StorageError(Log::Cat("Cannot create save file '", file.string(), "': ", bad.reason));
    }
    store->lock_ = std::move(lock);
    return store;
}

// The empty path marks a store without a file: it takes no lock, syncs no folder, and Label names
// it "(in memory)".
std::unique_ptr<KeyValueStore> KeyValueStore::OpenInMemory() {
    std::unique_ptr<KeyValueStore> store(new KeyValueStore({}));
    store->Connect(":memory:");
    return store;
}

// The order matters: read-only checks first, then the switch to WAL, then the tables of a new
// file. Anything that writes to the file has to stay below the checks.
void KeyValueStore::Connect(const std::string& name) {
    sqlite3* raw = nullptr;
    // NOMUTEX turns off SQLite's own locking on this connection, so two threads must not use one
    // store at the same time.
    const int rc =
        sqlite3_open_v2(name.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    // Taken over before the result is checked, because a failed open usually still returns a
    // handle; it has to be closed, and Fail reads its message.
    db_.reset(raw);
    if (rc != SQLITE_OK) Fail("opening");
    sqlite3* db = db_.get();
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    // Until the file is known to be ours, closing must not checkpoint a WAL into it.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    // Up to the layout check everything only reads, so a bad file is set aside byte for byte.
    const std::string check = QueryText("PRAGMA quick_check");
    // A sound file answers with the single row "ok"; otherwise the first row describes a problem
    // and becomes the reason.
    if (check != "ok") throw NotAStore{"failed its integrity check: " + check};
    const int version = std::stoi(QueryText("PRAGMA user_version"));
    // A new or empty file has version 0 and no tables. Version 0 with even one table belongs to
    // some other program and is refused below.
    const bool fresh = version == 0 && QueryText("SELECT count(*) FROM sqlite_master") == "0";
    if (!fresh) {
        if (version > kSchemaVersion) {
            throw NotAStore{Log::Cat("written by a newer version of the game, format ", version)};
        }
        if (version != kSchemaVersion) throw NotAStore{Log::Cat("not a nitroridge save, format ", version)};
        // Preparing against kv doubles as the layout check: a missing table or column throws
        // NotAStore before any row is loaded.
        PrepareStatements();
        LoadCache();
    }
    // SQLite falls back to read-only when it may not write the file, and the open still succeeds,
    // so it has to be asked.
    if (sqlite3_db_readonly(db, "main") == 1) {
        throw StorageError(Log::Cat("Cannot write save file ", Label(), ": it is read-only"));
    }

    // WAL with synchronous=FULL: each commit is one append and one fsync of the log, and a kill at any
    // moment leaves the last commit whole; a rollback journal needs several fsyncs per commit.
    const std::string mode = QueryText("PRAGMA journal_mode = WAL");
    if (mode != "wal" && mode != "memory") {
        Log::Warn(Log::Cat("Save file ", Label(), " cannot use WAL, staying in ", mode, " journal mode"));
    }
    Exec("PRAGMA synchronous = FULL");
    if (fresh) {
        // Table and version are committed together: a kill in between leaves an empty database,
        // which the next open again takes as fresh, never a table with version 0.
        Exec("BEGIN IMMEDIATE");
        Exec(
            "CREATE TABLE IF NOT EXISTS kv ("
            " key TEXT PRIMARY KEY NOT NULL,"
            " type INTEGER NOT NULL CHECK (type IN (1, 2, 3)),"
            " value"  // no affinity: ints, reals and text are stored exactly as bound
            ") WITHOUT ROWID");
        Exec(Log::Cat("PRAGMA user_version = ", kSchemaVersion).c_str());
        Exec("COMMIT");
        // Has to wait until kv exists, or preparing would fail as an unexpected layout.
        PrepareStatements();
        if (!file_.empty()) SyncFolder(file_.parent_path());
    }
    // The file has passed as ours, so closing may fold the WAL back into it.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
}

// The statements that name kv check the layout; BEGIN, COMMIT and ROLLBACK depend on no table. Key
// is parameter 1 in both the upsert and the delete, which lets WriteKey bind it before telling
// them apart.
void KeyValueStore::PrepareStatements() {
    upsert_ = Prepare(
        "INSERT INTO kv (key, type, value) VALUES (?1, ?2, ?3)"
        " ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value",
        true);
    delete_ = Prepare("DELETE FROM kv WHERE key = ?1", true);
    deleteAll_ = Prepare("DELETE FROM kv", true);
    begin_ = Prepare("BEGIN IMMEDIATE", false);
    commit_ = Prepare("COMMIT", false);
    rollback_ = Prepare("ROLLBACK", false);
}

void KeyValueStore::LoadCache() {
    Stmt load = Prepare("SELECT key, type, value FROM kv", true);
    sqlite3_stmt* row = load.get();
    int rc;
    while ((rc = sqlite3_step(row)) == SQLITE_ROW) {
        std::string key(ColumnText(row, 0));
        const int tag = sqlite3_column_int(row, 1);
        // Asked before the value is fetched, since SQLite leaves the type undefined once a column
        // has been converted.
        const int stored = sqlite3_column_type(row, 2);
        // Rows the file says hold something they do not (edited by hand, or by another program)
        // are left out of the cache, but never out of the file.
        auto mismatch = [&](const char* marked) {
            Unreadable(key, Log::Cat("is marked ", marked, " but holds ", StorageClassName(stored)));
        };
        switch (tag) {
            case kIntTag:
                if (stored != SQLITE_INTEGER) {
                    mismatch("an integer");
                    break;
                }
                cache_.insert_or_assign(std::move(key), Value{std::int64_t{sqlite3_column_int64(row, 2)}});
                break;
            case kFloatTag: {
                // An integer is accepted as well, so a stored 3 reads as 3.0.
                if (stored != SQLITE_FLOAT && stored != SQLITE_INTEGER && stored != SQLITE_NULL) {
                    mismatch("a float");
                    break;
                }
                // SQLite keeps a NaN as NULL.
                const float value = stored == SQLITE_NULL ? std::numeric_limits<float>::quiet_NaN()
                                                          : static_cast<float>(sqlite3_column_double(row, 2));
                cache_.insert_or_assign(std::move(key), Value{value});
                break;
            }
            case kTextTag:
                if (stored != SQLITE_TEXT) {
                    mismatch("text");
                    break;
                }
                cache_.insert_or_assign(std::move(key), Value{std::string(ColumnText(row, 2))});
                break;
            default: Unreadable(key, Log::Cat("has a value type (", tag, ") this game does not know")); break;
        }
    }
    // The loop also ends on an error. Damage found this late still becomes NotAStore through Fail,
    // and the half-filled cache goes away with the store.
    if (rc != SQLITE_DONE) Fail("reading saved values");
}

// With checksLayout a plain SQL error throws NotAStore, which makes Open set the file aside;
// without it the error goes through Fail.
KeyValueStore::Stmt KeyValueStore::Prepare(const char* sql, bool checksLayout) const {
    sqlite3_stmt* raw = nullptr;
    const int rc = sqlite3_prepare_v3(db_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    Stmt stmt(raw);
    // A missing table or column on our own statements means something else made the file.
    if (checksLayout && (rc & 0xff) == SQLITE_ERROR) {
        throw NotAStore{Log::Cat("unexpected layout: ", sqlite3_errmsg(db_.get()))};
    }
    if (rc != SQLITE_OK) Fail(sql);
    return stmt;
}

void KeyValueStore::Exec(const char* sql) const {
    if (sqlite3_exec(db_.get(), sql, nullptr, nullptr, nullptr) != SQLITE_OK) Fail(sql);
}

// Returns the first column of the first row, or an empty string when there is no row. The copy is
// made before stmt is finalized, which would free the text.
std::string KeyValueStore::QueryText(const char* sql) const {
    Stmt stmt = Prepare(sql, false);
    const int rc = sqlite3_step(stmt.get());
    if (rc == SQLITE_DONE) return {};
    if (rc != SQLITE_ROW) Fail(sql);
    return std::string(ColumnText(stmt.get(), 0));
}

// Always throws, and the type decides the file's fate: damage gives NotAStore, so Open moves the
// file away, while a busy or failing disk gives StorageError and the file stays.
void KeyValueStore::Fail(std::string_view doing) const {
    sqlite3* db = db_.get();
    // sqlite3_open_v2 leaves no handle at all only when it cannot allocate one.
    const int rc = db ? sqlite3_extended_errcode(db) : SQLITE_NOMEM;
    std::string message = db ? sqlite3_errmsg(db) : "out of memory";
    if (IsDamage(rc)) throw NotAStore{std::move(message)};
    throw StorageError(Log::Cat("Cannot open save file ", Label(), ": ", message, " (", doing, ")"));
}

std::string KeyValueStore::Label() const {
    return file_.empty() ? std::string("(in memory)") : Log::Cat("'", file_.string(), "'");
}

// Rows that LoadCache left out count as absent here.
bool KeyValueStore::HasKey(std::string_view key) const { return cache_.find(key) != cache_.end(); }

// A wrong type gives def, but a number outside int gives the nearest limit: with a 32-bit int,
// 3000000000 reads as 2147483647. Both are noted through Unreadable, so the stored row is copied
// before a later write replaces it.
int KeyValueStore::GetInt(std::string_view key, int def) const {
    auto it = cache_.find(key);
    if (it == cache_.end()) return def;
    const std::int64_t* value = std::get_if<std::int64_t>(&it->second);
    if (!value) {
        Unreadable(key, Log::Cat("holds ", TypeName(it->second), ", not an integer; it reads as ", def));
        return def;
    }
    using Limits = std::numeric_limits<int>;
    if (*value < Limits::min() || *value > Limits::max()) {
        const int nearest = *value < 0 ? Limits::min() : Limits::max();
        Unreadable(key, Log::Cat("holds ", *value, ", past the range of an int; it reads as ", nearest));
        return nearest;
    }
    return static_cast<int>(*value);
}

std::int64_t KeyValueStore::GetInt64(std::string_view key, std::int64_t def) const {
    auto it = cache_.find(key);
    if (it == cache_.end()) return def;
    const std::int64_t* value = std::get_if<std::int64_t>(&it->second);
    if (!value) Unreadable(key, Log::Cat("holds ", TypeName(it->second), ", not an integer; it reads as ", def));
    return value ? *value : def;
}

float KeyValueStore::GetFloat(std::string_view key, float def) const {
    auto it = cache_.find(key);
    if (it == cache_.end()) return def;
    const float* value = std::get_if<float>(&it->second);
    if (!value) Unreadable(key, Log::Cat("holds ", TypeName(it->second), ", not a float; it reads as ", def));
    return value ? *value : def;
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view def) const {
    auto it = cache_.find(key);
    if (it == cache_.end()) return std::string(def);
    const std::string* value = std::get_if<std::string>(&it->second);
    if (!value) Unreadable(key, Log::Cat("holds ", TypeName(it->second), ", not text; it reads as '", def, "'"));
    return value ? *value : std::string(def);
}

// Does more than log: the entry in unreadable_ is what makes WriteKey and a wipe call KeepAside
// for this key. The first reason stays, and repeated reads of the key log nothing more.
void KeyValueStore::Unreadable(std::string_view key, std::string reason) const {
    if (unreadable_.find(key) != unreadable_.end()) return;
    Log::Warn(Log::Cat("Saved value '", key, "' in ", Label(), " ", reason,
                       "; its stored row is kept in the table kv_aside before anything replaces it"));
    unreadable_.emplace(std::string(key), std::move(reason));
}

// Widened to 64 bits before storing, so GetInt and GetInt64 can read each other's values.
void KeyValueStore::SetInt(std::string_view key, int value) { Put(key, Value{std::int64_t{value}}); }
void KeyValueStore::SetInt64(std::string_view key, std::int64_t value) { Put(key, Value{value}); }
void KeyValueStore::SetFloat(std::string_view key, float value) { Put(key, Value{value}); }
void KeyValueStore::SetString(std::string_view key, std::string_view value) {
    Put(key, Value{std::in_place_type<std::string>, value});
}

// With the cache entry gone, WriteKey finds nothing for the pending key and runs the delete
// instead of the upsert.
void KeyValueStore::DeleteKey(std::string_view key) {
    auto it = cache_.find(key);
    if (it == cache_.end()) return;
    cache_.erase(it);
    Save(key);
}

// Keys pending from before are dropped because the wipe covers them. Keys set afterwards in the
// same transaction are queued again and written after the wipe.
void KeyValueStore::DeleteAll() {
    cache_.clear();
    pendingKeys_.clear();
    pendingWipe_ = true;
    if (transactionDepth_ > 0) return;
    std::string error;
    if (FlushPending(error))
        SaveWorked();
    else
        SaveFailed("the reset", error);
}

// The cache changes before the file, so getters return the new value even when the write fails.
void KeyValueStore::Put(std::string_view key, Value value) {
    auto it = cache_.find(key);
    // Code that saves every frame pays nothing while the value stays the same.
    if (it != cache_.end() && SameValue(it->second, value)) return;
    if (it == cache_.end()) {
        cache_.emplace(std::string(key), std::move(value));
    } else {
        it->second = std::move(value);
    }
    Save(key);
}

// Only the key is queued. WriteKey takes the value from the cache at flush time, so several
// changes to one key in a transaction write just the last.
void KeyValueStore::Save(std::string_view key) {
    // Earlier failures go out in the same transaction, so the file never runs ahead of an older change.
    pendingKeys_.emplace(key);
    if (transactionDepth_ > 0) return;
    std::string error;
    if (FlushPending(error))
        SaveWorked();
    else
        SaveFailed(Log::Cat("'", key, "'"), error);
}

// The counter goes up on silent failures too: after three in a row only the first was logged, and
// SaveWorked then reports 3.
void KeyValueStore::SaveFailed(std::string_view what, const std::string& error) {
    // A full disk fails every save of the session: one line says so, not one per frame.
    if (failedSaves_++ > 0) return;
    Log::Error(Log::Cat("Could not save ", what, " to ", Label(), ": ", error,
                        "; keeping the changes for this session and retrying with every save (further failures "
                        "are not logged until one works)"));
}

void KeyValueStore::SaveWorked() {
    if (failedSaves_ == 0) return;
    Log::Warn(Log::Cat("Saving to ", Label(), " works again after ", failedSaves_,
                       failedSaves_ == 1 ? " failed save" : " failed saves", "; every change is on disk"));
    failedSaves_ = 0;
}

// Nested calls join the outermost one, which alone restores and flushes. If changes throws there,
// cache, pending keys and wipe flag return to their earlier state and nothing has reached the
// file. A failed flush does not throw: the changes stay in memory and pending.
void KeyValueStore::Transaction(const std::function<void()>& changes) {
    if (transactionDepth_ > 0) {
        changes();
        return;
    }
    // Copies the whole cache, so an outermost transaction costs time in proportion to everything
    // saved, not to what it changes.
    auto cache = cache_;
    auto pending = pendingKeys_;
    const bool wipe = pendingWipe_;
    ++transactionDepth_;
    try {
        changes();
    } catch (...) {
        --transactionDepth_;
        cache_ = std::move(cache);
        pendingKeys_ = std::move(pending);
        pendingWipe_ = wipe;
        throw;
    }
    --transactionDepth_;
    std::string error;
    if (FlushPending(error))
        SaveWorked();
    else
        SaveFailed("a transaction", error);
}

// Writes in a fixed order: copies of unreadable rows, the wipe, the pending keys, the commit. The
// first failure skips the rest through ok. The pending state is cleared only after the commit, so
// a failed flush can simply be run again.
bool KeyValueStore::FlushPending(std::string& error) {
    bool ok = Run(begin_.get(), error);
    if (ok && pendingWipe_) {
        for (auto it = unreadable_.begin(); ok && it != unreadable_.end(); ++it) ok = KeepAside(it->first, error);
        if (ok) ok = Run(deleteAll_.get(), error);
    }
    for (auto it = pendingKeys_.begin(); ok && it != pendingKeys_.end(); ++it) ok = WriteKey(*it, error);
    if (ok) ok = Run(commit_.get(), error);
    if (!ok) {
        // After some errors, a full disk among them, SQLite may already have rolled back, and a
        // failed BEGIN opened nothing; ROLLBACK would then fail itself. Its message goes to a
        // separate string so that the caller sees the first cause.
        if (!sqlite3_get_autocommit(db_.get())) {
            std::string ignored;
            Run(rollback_.get(), ignored);
        }
        return false;
    }
    // Whatever was replaced is kept aside now.
    if (pendingWipe_) {
        // Not before the commit: a rollback also undoes the copies in kv_aside, and the next
        // attempt needs these entries to make them again.
        unreadable_.clear();
    } else {
        for (const std::string& key : pendingKeys_) {
            if (auto it = unreadable_.find(key); it != unreadable_.end()) unreadable_.erase(it);
        }
    }
    pendingKeys_.clear();
    pendingWipe_ = false;
    return true;
}

// Runs inside FlushPending's transaction, so the copy and the change that replaces the row succeed
// or fail together. The key must be in unreadable_, as its reason is read without a check.
bool KeyValueStore::KeepAside(std::string_view key, std::string& error) {
    // Made when first needed, so files that never need it stay as older versions wrote them.
    if (sqlite3_exec(db_.get(),
                     "CREATE TABLE IF NOT EXISTS kv_aside ("
                     " key TEXT NOT NULL, type INTEGER, value, reason TEXT NOT NULL, kept TEXT NOT NULL)",
                     nullptr, nullptr, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(db_.get());
        return false;
    }
    sqlite3_stmt* raw = nullptr;
    // Prepared here rather than with the other statements because the table may only just have
    // been made. Copying within SQL keeps the value exactly as stored, whatever its type. When a
    // wipe has already removed the row, the SELECT finds none and nothing is added twice.
    if (sqlite3_prepare_v2(db_.get(),
                           "INSERT INTO kv_aside (key, type, value, reason, kept)"
                           " SELECT key, type, value, ?2, ?3 FROM kv WHERE key = ?1",
                           -1, &raw, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(db_.get());
        sqlite3_finalize(raw);
        return false;
    }
    Stmt insert(raw);
    // Needs a name: BindText does not copy, so the text has to live until Run has finished.
    const std::string stamp = UtcStamp();
    const std::string& reason = unreadable_.find(key)->second;
    int rc = BindText(raw, 1, key);
    if (rc == SQLITE_OK) rc = BindText(raw, 2, reason);
    if (rc == SQLITE_OK) rc = BindText(raw, 3, stamp);
    if (rc != SQLITE_OK) {
        error = sqlite3_errstr(rc);
        return false;
    }
    return Run(raw, error);
}

// Brings one row in line with the cache: present there means upsert, absent means delete. The copy
// to kv_aside comes first, while the old row still exists.
bool KeyValueStore::WriteKey(std::string_view key, std::string& error) {
    if (unreadable_.find(key) != unreadable_.end() && !KeepAside(key, error)) return false;
    auto it = cache_.find(key);
    sqlite3_stmt* stmt = it == cache_.end() ? delete_.get() : upsert_.get();
    int rc = BindText(stmt, 1, key);
    if (rc == SQLITE_OK && it != cache_.end()) {
        const Value& value = it->second;
        if (const std::int64_t* i = std::get_if<std::int64_t>(&value)) {
            rc = sqlite3_bind_int(stmt, 2, kIntTag);
            if (rc == SQLITE_OK) rc = sqlite3_bind_int64(stmt, 3, *i);
        } else if (const float* f = std::get_if<float>(&value)) {
            rc = sqlite3_bind_int(stmt, 2, kFloatTag);
            // Every finite float fits a double exactly, so reading it back and narrowing gives the
            // same bits.
            if (rc == SQLITE_OK) rc = sqlite3_bind_double(stmt, 3, *f);
        } else {
            rc = sqlite3_bind_int(stmt, 2, kTextTag);
            if (rc == SQLITE_OK) rc = BindText(stmt, 3, std::get<std::string>(value));
        }
    }
    if (rc != SQLITE_OK) {
        error = sqlite3_errstr(rc);
        // Run is not reached on this path, so the pointers bound so far are dropped here.
        sqlite3_clear_bindings(stmt);
        return false;
    }
    return Run(stmt, error);
}

// Meant for statements that return no rows: anything but SQLITE_DONE counts as failure. The
// message is fetched before the reset, and the reset makes the statement ready for its next use,
// even after an error.
bool KeyValueStore::Run(sqlite3_stmt* stmt, std::string& error) {
    const int rc = sqlite3_step(stmt);
    if (rc != SQLITE_DONE) error = sqlite3_errmsg(db_.get());
    sqlite3_reset(stmt);
    // Bound text points into the cache, which may change before the next run.
    sqlite3_clear_bindings(stmt);
    return rc == SQLITE_DONE;
}

}  // namespace engine
