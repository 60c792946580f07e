// The SQLite connection behind the registry of one emulated root. Every thread keeps its own
// connection per database file; many processes share the file through SQLite's WAL locking.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <memory>
#include <unordered_map>

#include "change_counter.h"
#include "read_cache.h"

namespace mfpwin::registry {

// A prepared statement borrowed from the connection's cache; reset when it goes out of scope.
class Statement {
public:
    explicit Statement(sqlite3_stmt *stmt) : stmt_(stmt) {}
    ~Statement();
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    Statement &Bind(int index, int64_t value);
    Statement &Bind(int index, std::string_view text);
    Statement &BindBlob(int index, const void *data, size_t size);
    // Advances to the next row; false when there is none. Throws StoreError on failure.
    bool Step();
    void Run() { Step(); }

    int64_t Int(int column) const { return sqlite3_column_int64(stmt_, column); }
    bool IsNull(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }
    std::string Text(int column) const;
    std::string Blob(int column) const;

private:
    sqlite3_stmt *stmt_;
};

class Database {
public:
    explicit Database(const std::string &path);
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    const std::string &Path() const { return path_; }
    // The cached prepared form of sql (sql must be a string literal: the cache keys on it).
    Statement Prepare(const char *sql);
    void Execute(const char *sql);
    bool InTransaction() const { return sqlite3_get_autocommit(db_) == 0; }
    // False once the file this connection opened has been removed or replaced (a root deleted
    // and made again): writes through it would reach no one.
    bool StillOnDisk() const;
    // The same check made at most once per short interval, for calls that only read: between
    // checks a read costs no system call.
    bool RecentlyOnDisk();

    // Reads served from memory. A lookup asks CacheToServe() before going to the store and
    // CacheToStore() after reading it; each is null when the cache may not be used for that
    // (inside a write transaction, or when the store has changed since the entries were read).
    const ReadCache *CacheToServe();
    ReadCache *CacheToStore();
    // Called by a write transaction before it commits: takes the store's next change number and
    // publishes it, so every process's cached reads stop being served.
    void CountChange();

private:
    friend class ReadTransaction;
    friend class WriteTransaction;

    void CreateSchema();
    // Starts the read snapshot a read scope put off until the first statement needed it.
    void BeginPendingSnapshot();

    std::string path_;
    sqlite3 *db_ = nullptr;
    uint64_t device_ = 0;
    uint64_t inode_ = 0;
    int64_t lastOnDiskCheck_ = 0;  // coarse monotonic milliseconds
    std::unordered_map<const char *, sqlite3_stmt *> statements_;

    std::unique_ptr<ChangeCounter> counter_;
    ReadCache cache_;
    // The read scope (ReadTransaction) open on this connection: whether one is open, whether its
    // snapshot has been begun, and the change number of that snapshot.
    bool inReadScope_ = false;
    bool snapshotPending_ = false;
    bool snapshotBegun_ = false;
    bool scopeSeesCache_ = false;  // the cache matched the store when the scope opened
    int64_t snapshotChanges_ = -1;
};

// The calling thread's connection to the registry file of the current root (MFP_ROOT).
Database &CurrentDatabase();
// The calling thread's connection to a given registry file (for handles opened under an
// earlier root).
Database &DatabaseAt(const std::string &path);
// The same for calls that only read: the root and the file are checked on disk at most once per
// short interval instead of on every call.
Database &CurrentDatabaseForReading();
Database &DatabaseAtForReading(const std::string &path);

// A write transaction: takes the write lock at once (waiting for other writers), commits on
// Commit(), rolls back when destroyed uncommitted.
class WriteTransaction {
public:
    explicit WriteTransaction(Database &db);
    ~WriteTransaction();
    WriteTransaction(const WriteTransaction &) = delete;
    WriteTransaction &operator=(const WriteTransaction &) = delete;
    void Commit();

private:
    Database &db_;
    bool open_ = true;
};

// A read transaction: one consistent snapshot for several queries (and far fewer lock round
// trips than one snapshot per statement). Inside another transaction it does nothing. The
// snapshot is begun by the first statement that reaches the store: a call answered wholly from
// the read cache never touches the store.
class ReadTransaction {
public:
    explicit ReadTransaction(Database &db);
    ~ReadTransaction();
    ReadTransaction(const ReadTransaction &) = delete;
    ReadTransaction &operator=(const ReadTransaction &) = delete;

private:
    Database &db_;
    bool opened_ = false;  // this object opened the connection's read scope
};

}  // namespace mfpwin::registry
