/*
 * Exercises a key-value store kept in an SQLite file: typed values, deletes, damaged files, places
 * that cannot be written, killed processes, full disks and locking. The usual path is to open a
 * store, change it, close it by destroying it, then open the same file again and compare. Closing
 * comes before reopening because a second store on one file is refused. Some tests write or read
 * the file with plain SQLite, to make states the store would not produce or to see rows it hides.
 * LogCapture shows what the store reports.
 */
#include "engine/storage/KeyValueStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <random>
#include <regex>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/UserDataDir.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ScratchFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Reads the whole file as raw bytes. A file that cannot be opened gives an empty string.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Runs SQL on a file without the store, to build files the store did not make.
void RunSqlite(const fs::path& file, const char* sql) {
    // The ASSERT below leaves only this helper and not the test that called it. The test is still
    // marked as failed.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    // The message is allocated by SQLite and has to be released by it; a null pointer is fine.
    sqlite3_free(error);
    sqlite3_close(db);
}

// The rows of a query, each as its columns' text joined by '|' (NULL as "null").
std::vector<std::string> QueryRows(const fs::path& file, const char* sql) {
    std::vector<std::string> rows;
    sqlite3* db = nullptr;
    // Read-only, so that looking can neither create nor change the file. SQLite may hand out a
    // handle even when opening fails, hence the close on that path too.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return rows;
    }
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK) {
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            std::string row;
            for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
                // SQLite returns a null pointer for NULL, from which a std::string must not be
                // built.
                row += (c ? "|" : "") + std::string(text ? text : "null");
            }
            rows.push_back(row);
        }
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return rows;
}

// The set-aside copies of unreadable saves in a folder, without SQLite's side files.
std::vector<fs::path> CorruptCopies(const fs::path& dir) {
    // The whole name must match: a date, a time and an optional counter for copies made in the
    // same second. A side file has a further suffix and so falls out.
    static const std::regex name(R"(.*\.corrupt-\d{8}-\d{6}(-\d+)?)");
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (std::regex_match(entry.path().filename().string(), name)) found.push_back(entry.path());
    }
    return found;
}

// Both texts must stand in the same record; finding them in two separate errors is not enough.
bool LoggedError(const LogCapture& log, std::string_view a, std::string_view b) {
    for (const LogRecord& r : log.Records()) {
        if (r.level == LogLevel::Error && r.message.find(a) != std::string::npos &&
            r.message.find(b) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// Names the instances of a parameterised test after their case. GoogleTest wants these names
// unique and made of letters, digits and underscores, so the name fields below hold no spaces.
template <typename Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& param) {
    return param.param.name;
}

// A store in a folder of the test's own; the store's lines go to the test's engine.
class StoreTest : public support::EngineFixture {
protected:
    // The same path on each call, so opening File() again reopens the save the test wrote before.
    fs::path File() const { return dir_ / "profile.db"; }

    support::ScratchFolder dir_;
};

// --- values ---

using Stored = std::variant<int, float, std::string>;

struct ValueCase {
    const char* key;
    Stored value;
};

const std::vector<ValueCase>& ValueCases() {
    using F = std::numeric_limits<float>;
    // The edges of each type. Negative zero equals zero under ==, which is why ExpectStored
    // compares bits. The text with a NUL is built with its length of 3, as it would otherwise end
    // after the "a".
    static const std::vector<ValueCase> cases = {
        {"int zero", 0},
        {"int min", std::numeric_limits<int>::min()},
        {"int max", std::numeric_limits<int>::max()},
        {"float fraction", 0.1f},
        {"float negative zero", -0.0f},
        {"float max", F::max()},
        {"float smallest", F::denorm_min()},
        {"float infinity", -F::infinity()},
        {"float nan", F::quiet_NaN()},
        {"text empty", std::string()},
        {"text utf8", std::string("Çiçek dağı \xF0\x9F\x8F\x8D")},
        {"text with nul", std::string("a\0b", 3)},
        {"text long", std::string(100000, 'r')},
    };
    return cases;
}

// The three fallbacks equal none of the stored values, so a getter that returns one has clearly
// not read the key.
constexpr int kNoInt = 12345;
constexpr float kNoFloat = -7.5f;
constexpr const char* kNoText = "absent";

// A variant holds one type at a time, so exactly one of the three calls is made.
void SetStored(KeyValueStore& store, const char* key, const Stored& value) {
    if (const int* i = std::get_if<int>(&value)) store.SetInt(key, *i);
    if (const float* f = std::get_if<float>(&value)) store.SetFloat(key, *f);
    if (const std::string* s = std::get_if<std::string>(&value)) store.SetString(key, *s);
}

// Asks for the key through all three getters. Only the one of the stored type may give the value,
// the others must give their fallback: "int zero" reads as 0, -7.5 and "absent".
void ExpectStored(const KeyValueStore& store, const ValueCase& c) {
    SCOPED_TRACE(c.key);
    EXPECT_TRUE(store.HasKey(c.key));
    const bool isInt = std::holds_alternative<int>(c.value);
    const bool isFloat = std::holds_alternative<float>(c.value);
    const bool isText = std::holds_alternative<std::string>(c.value);
    const int asInt = store.GetInt(c.key, kNoInt);
    const float asFloat = store.GetFloat(c.key, kNoFloat);
    const std::string asText = store.GetString(c.key, kNoText);

    EXPECT_EQ(asInt, isInt ? std::get<int>(c.value) : kNoInt);
    // NaN is not equal even to itself, so it needs a check of its own.
    if (isFloat && std::isnan(std::get<float>(c.value))) {
        EXPECT_TRUE(std::isnan(asFloat));
    } else {
        // Bitwise, so a lost sign on -0 shows.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(asFloat),
                  std::bit_cast<std::uint32_t>(isFloat ? std::get<float>(c.value) : kNoFloat));
    }
    EXPECT_EQ(asText, isText ? std::get<std::string>(c.value) : std::string(kNoText));
}

class KeyValueStoreValues : public StoreTest {};

TEST_F(KeyValueStoreValues, EachTypeReadsBackOnlyAsItselfBeforeAndAfterReopen) {
    {
        // Lives only in this block. It must be closed before the file is opened again, and the
        // second round then reads from disk and not from this store's memory.
        auto store = KeyValueStore::Open(File());
        for (const ValueCase& c : ValueCases()) {
            // Each key first holds another type, so the real Set must replace type and value.
            if (std::holds_alternative<std::string>(c.value)) {
                store->SetInt(c.key, 99);
            } else {
                store->SetString(c.key, "old");
            }
            SetStored(*store, c.key, c.value);
        }
        for (const ValueCase& c : ValueCases()) ExpectStored(*store, c);
    }
    auto store = KeyValueStore::Open(File());
    for (const ValueCase& c : ValueCases()) ExpectStored(*store, c);
    EXPECT_FALSE(store->HasKey("never set"));
    EXPECT_EQ(store->GetInt("never set", 3), 3);
    EXPECT_EQ(store->GetString("never set", "x"), "x");
}

TEST_F(KeyValueStoreValues, DeletesSurviveReopen) {
    {
        auto store = KeyValueStore::Open(File());
        store->SetInt("a", 1);
        store->SetInt("b", 2);
        store->SetString("c", "three");
        store->DeleteKey("b");
        // Deleting a key that was not set must pass without an error.
        store->DeleteKey("never set");
    }
    {
        auto store = KeyValueStore::Open(File());
        EXPECT_EQ(store->GetInt("a"), 1);
        EXPECT_FALSE(store->HasKey("b"));
        EXPECT_EQ(store->GetString("c"), "three");
        store->DeleteAll();
        EXPECT_FALSE(store->HasKey("a"));
        // Written after the reset in the same session, to show that DeleteAll clears what was
        // there and not what follows.
        store->SetInt("after reset", 5);
    }
    auto store = KeyValueStore::Open(File());
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_FALSE(store->HasKey("c"));
    EXPECT_EQ(store->GetInt("after reset"), 5);
}

TEST_F(KeyValueStoreValues, KeysThatLookLikeSqlAreJustKeys) {
    // Quotes and semicolons would break SQL put together from text, and % and _ would match other
    // keys under LIKE. The empty string is a key like the rest.
    const std::vector<std::string> keys = {
        "it's", "\"quoted\"", "a;b", "'; DROP TABLE kv; --", "x' OR '1'='1", "); DELETE FROM kv; --",
        "%",    "_",          "",    "StarLevel?1",
    };
    // Pasted into a DELETE, this key would make the condition true for every row. That the other
    // keys and "control" survive shows it was compared as plain text.
    const std::string deleted = "x' OR '1'='1";
    {
        auto store = KeyValueStore::Open(File());
        // Each key gets its own number, so two keys that ended up as one would show.
        for (std::size_t i = 0; i < keys.size(); ++i) store->SetInt(keys[i], static_cast<int>(i) + 1);
        store->SetInt("control", -1);
        store->DeleteKey(deleted);
    }
    auto store = KeyValueStore::Open(File());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        SCOPED_TRACE(keys[i]);
        if (keys[i] == deleted) {
            EXPECT_FALSE(store->HasKey(keys[i]));
        } else {
            EXPECT_EQ(store->GetInt(keys[i]), static_cast<int>(i) + 1);
        }
    }
    EXPECT_EQ(store->GetInt("control"), -1);
}

// --- files that are not a store ---

struct CorruptCase {
    const char* name;
    // Writes the bad file at the given path, before any store has opened it.
    void (*make)(const fs::path& file);
    // A part of the error line the store must log when it sets the file aside.
    const char* reason;
};

void MakeGarbage(const fs::path& file) {
    std::string bytes;
    // Since 37 and 256 share no factor, the pattern runs through all 256 byte values, sixteen
    // times over. The text put in front stands where SQLite expects its header.
    for (int i = 0; i < 4096; ++i) bytes += static_cast<char>(i * 37 % 256);
    WriteBytes(file, "not a save file\n" + bytes);
}

void MakeTruncated(const fs::path& file) {
    {
        auto store = KeyValueStore::Open(file);
        store->SetInt("coins", 5);
        // About 80,000 bytes of text, enough to spread over many pages, so that half the file
        // keeps a proper header but lacks pages it refers to.
        for (int i = 0; i < 400; ++i) store->SetString(Log::Cat("StarLevel", i), std::string(200, 'a' + i % 26));
    }
    // Only after the block above has closed the store, so that nothing rewrites the file once it
    // is cut.
    fs::resize_file(file, fs::file_size(file) / 2);
}

void MakeOtherProgramsDatabase(const fs::path& file) {
    // A sound SQLite file with someone else's table, which must be recognised by its layout and
    // not by whether it opens.
    RunSqlite(file, "CREATE TABLE scores (name TEXT, points INTEGER); INSERT INTO scores VALUES ('ann', 3);");
}

void MakeNewerVersion(const fs::path& file) {
    // The temporary store is closed at the end of this statement, so the next line has the file to
    // itself.
    KeyValueStore::Open(file)->SetInt("coins", 5);
    RunSqlite(file, "PRAGMA user_version = 2;");
}

// GoogleTest finds this by its name and prints the case with it, in place of the raw bytes of the
// struct.
void PrintTo(const CorruptCase& c, std::ostream* out) { *out << c.name; }

class KeyValueStoreCorruptFile : public StoreTest, public ::testing::WithParamInterface<CorruptCase> {};

TEST_P(KeyValueStoreCorruptFile, IsKeptAsideIntactAndAFreshStoreOpens) {
    const fs::path file = File();
    GetParam().make(file);
    // Read before Open, which moves the file away and puts a new one in its place.
    const std::string original = ReadBytes(file);
    ASSERT_FALSE(original.empty());

    LogCapture log;
    auto store = KeyValueStore::Open(file);
    EXPECT_TRUE(LoggedError(log, file.string(), GetParam().reason)) << "no Error naming the file and why";

    const auto copies = CorruptCopies(dir_.path());
    ASSERT_EQ(copies.size(), 1u);
    // Compared inside EXPECT_TRUE so that a failure does not print both files in full.
    EXPECT_TRUE(ReadBytes(copies[0]) == original) << "the kept copy differs from the bad file";
    EXPECT_TRUE(log.Contains(copies[0].string())) << "where the file was kept is not logged";
    EXPECT_FALSE(store->HasKey("coins"));

    store->SetInt("coins", 7);
    store.reset();
    log.Clear();
    store = KeyValueStore::Open(file);
    EXPECT_EQ(store->GetInt("coins"), 7);
    // An empty text is found in every message, so this rules out any error at all.
    EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
    // Still one copy: the fresh store opened normally and was not set aside in its turn.
    EXPECT_EQ(CorruptCopies(dir_.path()).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(, KeyValueStoreCorruptFile,
                         ::testing::Values(CorruptCase{"Garbage", MakeGarbage, "not a database"},
                                           CorruptCase{"TruncatedDatabase", MakeTruncated, "malformed"},
                                           CorruptCase{"OtherProgramsDatabase", MakeOtherProgramsDatabase,
                                                       "not a nitroridge save"},
                                           CorruptCase{"NewerVersion", MakeNewerVersion, "newer version"}),
                         CaseName<CorruptCase>);

class KeyValueStoreCorruptAgain : public StoreTest {};

TEST_F(KeyValueStoreCorruptAgain, SecondBadFileDoesNotReplaceTheFirstKeptOne) {
    LogCapture quiet;
    WriteBytes(File(), std::string(600, '1'));
    // The two opens usually fall within the same second, so a name made of the time alone would
    // clash and the second copy would replace the first. The counter at the end of the name keeps
    // them apart.
    KeyValueStore::Open(File()).reset();
    WriteBytes(File(), std::string(600, '2'));
    KeyValueStore::Open(File()).reset();

    std::set<std::string> kept;
    for (const fs::path& copy : CorruptCopies(dir_.path())) kept.insert(ReadBytes(copy));
    EXPECT_EQ(kept, (std::set<std::string>{std::string(600, '1'), std::string(600, '2')}));
}

// --- places where no store can be made ---

struct OpenFailureCase {
    const char* name;
    // Returns the file to open, or an empty path when the case cannot be set up here.
    fs::path (*setup)(const fs::path& dir);
};

// Same purpose as the PrintTo for CorruptCase.
void PrintTo(const OpenFailureCase& c, std::ostream* out) { *out << c.name; }

class KeyValueStoreOpenFailure : public StoreTest, public ::testing::WithParamInterface<OpenFailureCase> {};

TEST_P(KeyValueStoreOpenFailure, ThrowsStorageErrorNamingTheFile) {
    const fs::path file = GetParam().setup(dir_.path());
    // Permission bits do not stop a user such as root, so the read-only case cannot be made there.
    if (file.empty()) GTEST_SKIP() << "this user can write into a read-only folder";
    try {
        // A try block and not EXPECT_THROW, because the message is checked too. An exception of
        // another type passes through and fails the test.
        KeyValueStore::Open(file);
        ADD_FAILURE() << "opened a store at " << file;
    } catch (const StorageError& e) {
        EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
    }
    // A place that cannot be opened is not a damaged save, so nothing may be renamed.
    EXPECT_TRUE(CorruptCopies(dir_.path()).empty()) << "something was set aside";
    std::error_code ec;
    // Gives the locked folder its rights back, so that its contents can be removed. Errors go to
    // ec and are ignored, since the other cases have no need of this.
    fs::permissions(file.parent_path(), fs::perms::owner_all, ec);
}

INSTANTIATE_TEST_SUITE_P(, KeyValueStoreOpenFailure,
                         ::testing::Values(OpenFailureCase{"PathIsAFolder",
                                                           [](const fs::path& dir) {
                                                               fs::create_directory(dir / "profile.db");
                                                               return dir / "profile.db";
                                                           }},
                                           OpenFailureCase{"ParentIsAFile",
                                                           [](const fs::path& dir) {
                                                               // A plain file where the path needs a folder, so the
                                                               // save's parent can never be created.
                                                               WriteBytes(dir / "saves", "x");
                                                               return dir / "saves" / "profile.db";
                                                           }},
                                           OpenFailureCase{"FolderNotWritable",
                                                           [](const fs::path& dir) {
                                                               const fs::path locked = dir / "locked";
                                                               fs::create_directory(locked);
                                                               fs::permissions(locked, fs::perms::owner_read |
                                                                                           fs::perms::owner_exec);
                                                               // Asks the system whether writing is really denied.
                                                               // If it is not, the empty path tells the test to
                                                               // skip.
                                                               return ::access(locked.c_str(), W_OK) == 0
                                                                          ? fs::path()
                                                                          : locked / "profile.db";
                                                           }}),
                         CaseName<OpenFailureCase>);

// --- a process killed while saving ---

bool WriteAll(int fd, const void* data, std::size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        // write may take fewer bytes than it is given, so the loop moves on by what went out. An
        // interrupted call is simply repeated; any other error or a zero count gives up.
        const ssize_t n = ::write(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Fills the buffer completely or returns false, which also happens when the pipe is empty and its
// last writer is gone. The loops in the kill tests end that way.
bool ReadAll(int fd, void* data, std::size_t size) {
    char* p = static_cast<char*>(data);
    while (size > 0) {
        const ssize_t n = ::read(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// In the forked child: no gtest, no return, only _exit.
[[noreturn]] void WriteUntilKilled(const fs::path& file, int ackFd) {
    // No exception may leave this function, or the child would unwind into the test runner's
    // frames. The exit codes tell the cases apart in the parent's message: 2 for an exception, 3
    // for a failed acknowledgement.
    try {
        auto store = KeyValueStore::Open(file);
        for (std::int32_t i = 0; i < 10'000'000; ++i) {
            store->SetInt(Log::Cat("k", i), i);
            // Sent only after SetInt has returned, so each number in the pipe stands for a write
            // the store has promised to keep.
            if (!WriteAll(ackFd, &i, sizeof i)) ::_exit(3);
        }
    } catch (...) {
        ::_exit(2);
    }
    ::_exit(0);
}

class KeyValueStoreKill : public StoreTest {};

TEST_F(KeyValueStoreKill, EveryAcknowledgedWriteSurvivesSigkill) {
    // A fixed seed, so runs choose the same count. The exact point at which the kill strikes the
    // child still varies.
    std::mt19937 rng(20240611);
    const int killAfter = std::uniform_int_distribution<int>(300, 700)(rng);

    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::close(fds[0]);
        // Does not return, so the child never runs the parent's part of the test.
        WriteUntilKilled(File(), fds[1]);
    }
    ::close(fds[1]);
    // The parent has given up its own write end by now. With it open, ReadAll would wait for ever
    // once the child was gone.
    support::Child child(pid);

    // Acks still in the pipe after the kill were sent after their Set returned, so they count too.
    std::int32_t last = -1;
    std::int32_t index = 0;
    int acks = 0;
    while (ReadAll(fds[0], &index, sizeof index)) {
        EXPECT_EQ(index, last + 1);
        last = index;
        // True for one value of acks only, so the kill is sent once, and the loop goes on to drain
        // the pipe.
        if (++acks == killAfter) child.Kill();
    }
    ::close(fds[0]);
    const int status = child.Wait();
    // If the child had stopped for another reason, the test would say nothing about a kill, so it
    // ends here.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the writer ended by itself after " << acks << " writes, status " << status;
    ASSERT_GE(acks, killAfter);

    LogCapture log;
    auto store = KeyValueStore::Open(File());
    // The message is built only when the check fails, and an error has then been logged, so
    // front() has a record to return.
    EXPECT_FALSE(log.Contains(LogLevel::Error, "")) << log.Records().front().message;
    EXPECT_TRUE(CorruptCopies(dir_.path()).empty());
    // Covers 0 to last without a gap. A further write may have been saved without being
    // acknowledged, and nothing is claimed about that one.
    for (std::int32_t i = 0; i <= last; ++i) {
        ASSERT_EQ(store->GetInt(Log::Cat("k", i), -1), i) << "acknowledged write k" << i << " of " << last;
    }
    // The store must also be writable after the recovery, not merely readable.
    store->SetInt("after the crash", 1);
    store.reset();
    EXPECT_EQ(KeyValueStore::Open(File())->GetInt("after the crash"), 1);
}

// A purchase in a loop, each one transaction (coins down, bike owned, bike chosen), every key
// carrying the purchase's number; in the forked child, like WriteUntilKilled.
constexpr int kStartCoins = 1'000'000;
// Cycles through 17 keys, UnlockBike2 to UnlockBike18: purchase 1 goes to UnlockBike3 and purchase
// 17 to UnlockBike2. A key used again holds the number of its latest purchase.
std::string OwnedKey(std::int32_t i) { return Log::Cat("UnlockBike", 2 + i % 17); }

[[noreturn]] void BuyUntilKilled(const fs::path& file, int ackFd) {
    try {
        auto store = KeyValueStore::Open(file);
        for (std::int32_t i = 1; i < 10'000'000; ++i) {
            // The acknowledgement follows the return of Transaction, so a number in the pipe means
            // that all three changes were committed together.
            store->Transaction([&] {
                store->SetInt("Coin", kStartCoins - i);
                store->SetInt(OwnedKey(i), i);
                store->SetInt("ChoseBike", i);
            });
            if (!WriteAll(ackFd, &i, sizeof i)) ::_exit(3);
        }
    } catch (...) {
        ::_exit(2);
    }
    ::_exit(0);
}

TEST_F(KeyValueStoreKill, ATransactionSurvivesSigkillWholeOrNotAtAll) {
    std::mt19937 rng(20261225);
    const int killAfter = std::uniform_int_distribution<int>(200, 500)(rng);
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::close(fds[0]);
        BuyUntilKilled(File(), fds[1]);
    }
    ::close(fds[1]);
    support::Child child(pid);
    std::int32_t last = 0, index = 0;
    int acks = 0;
    while (ReadAll(fds[0], &index, sizeof index)) {
        last = index;
        if (++acks == killAfter) child.Kill();
    }
    ::close(fds[0]);
    const int status = child.Wait();
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;

    auto store = KeyValueStore::Open(File());
    const int chosen = store->GetInt("ChoseBike", -1);
    // Not equality, because the kill can strike after a commit but before its acknowledgement. If
    // 350 was the last number received, the file may hold purchase 350 or 351.
    EXPECT_GE(chosen, last) << "an acknowledged purchase was lost";
    // All three keys must tell of the same purchase: with 351 chosen, the coins must be 999,649
    // and that purchase's bike key must hold 351.
    EXPECT_EQ(store->GetInt("Coin", -1), kStartCoins - chosen) << "coins and bike of different purchases";
    EXPECT_EQ(store->GetInt(OwnedKey(chosen), -1), chosen) << "coins spent without the bike";
}

// The sound transaction: a throw inside keeps nothing, in the file or in what reads back.
TEST_F(KeyValueStoreValues, ATransactionThatThrowsKeepsNothing) {
    auto store = KeyValueStore::Open(File());
    store->SetInt("Coin", 500);
    // Overwrites a value, adds a key and deletes one before throwing. The exception must reach the
    // caller as well as undo the changes.
    EXPECT_THROW(store->Transaction([&] {
        store->SetInt("Coin", 0);
        store->SetInt("UnlockBike7", 1);
        store->DeleteKey("ChoseBike");
        throw std::runtime_error("interrupted");
    }),
                 std::runtime_error);
    // Read from the store that is still open, so its memory must have been rolled back and not
    // just the file.
    EXPECT_EQ(store->GetInt("Coin"), 500);
    EXPECT_FALSE(store->HasKey("UnlockBike7"));
    store->SetInt("Other", 1);  // a later save must not carry the dropped changes out
    store.reset();
    auto again = KeyValueStore::Open(File());
    EXPECT_EQ(again->GetInt("Coin"), 500);
    EXPECT_FALSE(again->HasKey("UnlockBike7"));
}

// --- writes that fail ---

// While alive, writing past `bytes` into any file fails, as on a full disk.
class FileSizeLimit {
public:
    // Going past the limit raises SIGXFSZ, which by default ends the process. With the signal
    // ignored, the write returns an error the store can handle. It is ignored before the limit is
    // set.
    explicit FileSizeLimit(rlim_t bytes) : oldHandler_(std::signal(SIGXFSZ, SIG_IGN)) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit limited = saved_;
        // Only the soft limit is lowered. The hard limit stays, so an ordinary process may raise
        // the soft one again in the destructor.
        limited.rlim_cur = bytes;
        applied_ = ::setrlimit(RLIMIT_FSIZE, &limited) == 0;
    }
    // Undoes the steps in reverse: the limit is lifted first, so the signal is no longer to be
    // expected when its old handler returns.
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    // A copy would put the limit and the handler back a second time, at the wrong moment.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    bool Applied() const { return applied_; }

private:
    void (*oldHandler_)(int);
    rlimit saved_{};
    bool applied_ = false;
};

class KeyValueStoreWriteFailure : public StoreTest {};

TEST_F(KeyValueStoreWriteFailure, ValueStaysForTheSessionAndIsSavedLater) {
    // One mebibyte, four times the limit set below, so this value cannot fit while the small one
    // before it does.
    const std::string replay(1 << 20, 'r');
    // The unsaved value has two later chances to reach the disk, the next write and the closing of
    // the store. Each gets a file of its own.
    for (const bool savedByClosing : {false, true}) {
        SCOPED_TRACE(savedByClosing ? "saved at close" : "saved by the next write");
        const fs::path file = dir_.path() / (savedByClosing ? "close.db" : "next.db");
        auto store = KeyValueStore::Open(file);
        store->SetInt("coins", 10);
        {
            LogCapture log;
            // Ends with this block, so the disk has room again before the retry.
            FileSizeLimit full(rlim_t{256} * 1024);
            ASSERT_TRUE(full.Applied());
            store->SetString("replay", replay);
            EXPECT_TRUE(LoggedError(log, "'replay'", file.string()));
        }
        // The value must be readable at once although saving it failed. The comparison sits in
        // EXPECT_TRUE to keep a mebibyte out of the failure text.
        EXPECT_TRUE(store->GetString("replay") == replay);
        // A write to another key, which must carry the waiting "replay" out with it.
        if (!savedByClosing) store->SetInt("coins", 11);
        store.reset();

        store = KeyValueStore::Open(file);
        EXPECT_TRUE(store->GetString("replay") == replay);
        EXPECT_EQ(store->GetInt("coins"), savedByClosing ? 10 : 11);
    }
}

// --- values the game cannot read as asked ---

// A save of our layout made elsewhere, whose table does not check the type (ours does, and a file that
// breaks that check is kept aside whole), holding `rows`.
void MakeForeignSave(const fs::path& file, const std::string& rows) {
    RunSqlite(file, ("CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID;"
                     " PRAGMA user_version = 1; INSERT INTO kv VALUES " +
                     rows + ";")
                        .c_str());
}

class KeyValueStoreUnreadable : public StoreTest {};

// Each of these was read wrong or lost: an integer cut to 32 bits, another type read as 0, a row of
// an unknown type overwritten with a default. Now each is said once by its key, and its row survives.
TEST_F(KeyValueStoreUnreadable, RowsThatCannotBeReadAsAskedAreNamedAndKeptAside) {
    // In the second column 1 marks an integer, 2 a float and 3 text, while 7 is a type the store
    // does not know. The row 'untouched' is in order and serves as the control.
    MakeForeignSave(File(),
                    "('untouched', 1, 1), ('Coin', 1, 99999999999999), ('Debt', 1, -99999999999999),"
                    " ('Stars', 2, 1.5), ('Level', 1, 'abc'), ('Name', 3, 42), ('Mystery', 7, 'x')");
    LogCapture log;
    auto store = KeyValueStore::Open(File());
    EXPECT_EQ(store->GetInt64("Coin"), 99999999999999);
    // Asked twice on purpose: the warning for a key must appear once, however often it is read.
    // The value is held to the nearest int, not cut to its low 32 bits.
    EXPECT_EQ(store->GetInt("Coin"), std::numeric_limits<int>::max());
    EXPECT_EQ(store->GetInt("Coin"), std::numeric_limits<int>::max());
    EXPECT_EQ(store->GetInt("Debt"), std::numeric_limits<int>::min());
    EXPECT_EQ(store->GetInt("Stars", -1), -1);
    EXPECT_FLOAT_EQ(store->GetFloat("Stars"), 1.5f);
    // A row whose content contradicts its type counts as absent, as does one of an unknown type.
    EXPECT_FALSE(store->HasKey("Level"));
    EXPECT_FALSE(store->HasKey("Name"));
    EXPECT_FALSE(store->HasKey("Mystery"));
    const struct {
        const char* key;
        const char* reason;
    } said[] = {{"Coin", "holds 99999999999999, past the range of an int; it reads as 2147483647"},
                {"Debt", "holds -99999999999999, past the range of an int; it reads as -2147483648"},
                {"Stars", "holds a float, not an integer; it reads as -1"},
                {"Level", "is marked an integer but holds text"},
                {"Name", "is marked text but holds an integer"},
                {"Mystery", "has a value type (7) this game does not know"}};
    for (const auto& s : said) {
        const std::string line = "Saved value '" + std::string(s.key) + "' in '" + File().string() + "' " + s.reason;
        int times = 0;
        // rfind with position 0 tests whether the message begins with the line. Each match adds
        // one, so a missing and a repeated warning both fail.
        for (const LogRecord& r : log.Records()) times += r.level == LogLevel::Warn && r.message.rfind(line, 0) == 0;
        EXPECT_EQ(times, 1) << line;
    }

    // The game writes its own values over them, as it does at start with a default.
    for (const char* key : {"Coin", "Debt", "Stars", "Level", "Name", "Mystery"}) store->SetInt(key, 0);
    store.reset();
    // The original types and contents, not the values GetInt made of them: Coin is still
    // 99999999999999 and not 2147483647. The rows come from the file itself, after the store has
    // closed.
    EXPECT_EQ(QueryRows(File(), "SELECT key, type, value FROM kv_aside ORDER BY key"),
              (std::vector<std::string>{"Coin|1|99999999999999", "Debt|1|-99999999999999", "Level|1|abc", "Mystery|7|x",
                                        "Name|3|42", "Stars|2|1.5"}));
    store = KeyValueStore::Open(File());
    EXPECT_EQ(store->GetInt("Coin", -1), 0);
    EXPECT_EQ(store->GetInt("untouched"), 1);
}

TEST_F(KeyValueStoreUnreadable, IntegersRoundTripInSixtyFourBitsAndAResetKeepsUnreadableRows) {
    {
        auto store = KeyValueStore::Open(File());
        // The smallest 64-bit value, which would not survive a detour through int or a floating
        // type with too few digits for its neighbours.
        store->SetInt64("big", std::numeric_limits<std::int64_t>::min());
    }
    EXPECT_EQ(KeyValueStore::Open(File())->GetInt64("big"), std::numeric_limits<std::int64_t>::min());
    // The store of the line above was a temporary and is closed, so the path is free for a foreign
    // save.
    fs::remove(File());
    MakeForeignSave(File(), "('Mystery', 9, 'x')");
    auto store = KeyValueStore::Open(File());
    store->DeleteAll();
    store.reset();
    // The reset empties the main table, but the row it could not read is moved aside first and not
    // lost.
    EXPECT_EQ(QueryRows(File(), "SELECT key, type, value FROM kv_aside"), std::vector<std::string>{"Mystery|9|x"});
    EXPECT_TRUE(QueryRows(File(), "SELECT key FROM kv").empty());
}

// --- one game per profile ---

class KeyValueStoreLock : public StoreTest {};

TEST_F(KeyValueStoreLock, ASecondStoreOnTheFileIsRefusedUntilTheFirstCloses) {
    // Stays open throughout the attempt below, which is what makes the file busy.
    auto first = KeyValueStore::Open(File());
    try {
        KeyValueStore::Open(File());
        ADD_FAILURE() << "two stores on one file";
    } catch (const StoreInUse& e) {
        // Both stores are in this process, so the holder named is the test itself. The lock must
        // therefore also work within one process.
        EXPECT_EQ(e.holder(), static_cast<int>(::getpid()));
        EXPECT_EQ(std::string(e.what()),
                  Log::Cat("Save file '", File().string(), "' is in use by another game (process ", ::getpid(), ")"));
    }
    first->SetInt("coins", 3);
    // Closing releases the file, so the next Open succeeds and finds the value saved in between.
    first.reset();
    EXPECT_EQ(KeyValueStore::Open(File())->GetInt("coins"), 3);
}

// A full disk once wrote a line for every failed save (39,230 in 2 s).
TEST_F(KeyValueStoreWriteFailure, ARunOfFailedSavesIsLoggedOnceAndItsEndOnce) {
    auto store = KeyValueStore::Open(File());
    store->SetInt("coins", 1);
    constexpr int kSaves = 200;
    LogCapture log;
    {
        // The saves come to 200 times 4096 bytes, about 800 KiB against a limit of 64 KiB, so most
        // of them fail in one unbroken run.
        FileSizeLimit full(rlim_t{64} * 1024);
        ASSERT_TRUE(full.Applied());
        for (int i = 0; i < kSaves; ++i) store->SetString(Log::Cat("replay", i), std::string(4096, 'r'));
    }
    int errors = 0;
    for (const LogRecord& r : log.Records()) errors += r.level == LogLevel::Error;
    EXPECT_EQ(errors, 1);
    // Searches for the start of the key only, since which save fails first depends on how much of
    // the file is already in use.
    EXPECT_TRUE(LoggedError(log, "Could not save 'replay", File().string()));

    // The first write with room on the disk ends the run of failures, and that end must be logged
    // once too.
    store->SetInt("coins", 2);
    int recovered = 0;
    for (const LogRecord& r : log.Records()) recovered += r.message.find(" works again after ") != std::string::npos;
    EXPECT_EQ(recovered, 1);
    store.reset();
    store = KeyValueStore::Open(File());
    // The last value was set while saves were failing, so finding it in the reopened file shows
    // that the waiting values were written later.
    EXPECT_EQ(store->GetString(Log::Cat("replay", kSaves - 1)), std::string(4096, 'r'));
}

// --- where saves live ---

TEST(KeyValueStoreUserDataDir, PrefersAbsoluteXdgThenHomeThenCurrentFolder) {
    struct Case {
        // No value means that the variable is unset, which is not the same as set but empty.
        std::optional<std::string> xdg, home;
        fs::path expected;
    };
    // An absolute XDG_DATA_HOME wins. A relative one is passed over as if unset, leaving HOME, and
    // with neither the folder lies under the current one and has a different name.
    const Case cases[] = {
        {"/xdg/data", "/home/ann", "/xdg/data/nitroridge"},
        {"relative/data", "/home/ann", "/home/ann/.local/share/nitroridge"},
        {std::nullopt, "/home/ann", "/home/ann/.local/share/nitroridge"},
        {std::nullopt, std::nullopt, fs::current_path() / "nitroridge-data"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Log::Cat("XDG_DATA_HOME=", c.xdg.value_or("(unset)"), " HOME=", c.home.value_or("(unset)")));
        // A null pointer stands for unset, so that the machine's real variables do not leak into
        // the case.
        support::ScopedEnv xdg("XDG_DATA_HOME", c.xdg ? c.xdg->c_str() : nullptr);
        support::ScopedEnv home("HOME", c.home ? c.home->c_str() : nullptr);
        EXPECT_EQ(UserDataDir("nitroridge"), c.expected);
    }
}

}  // namespace
}  // namespace engine
