#include "database.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <map>
#include <memory>
#include <thread>

#include "private_files.h"
#include "root.h"
#include "store_error.h"

namespace mfpwin::registry {

namespace {

// Connections a thread keeps open to registry files of earlier roots.
constexpr size_t kConnectionsPerThread = 8;

// How long a caller waits for other processes' writes before the call fails.
constexpr int kBusyTimeoutMs = 60000;

// How long a reading call trusts that the root and its registry file are still the ones on
// disk before it looks again (a root removed and made again is noticed within this time).
constexpr int64_t kOnDiskRecheckMs = 50;

// A cheap clock for the recheck above: the coarse clock is read without a system call.
int64_t CoarseMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
    return static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

LSTATUS StatusOf(int sqliteCode)
{
    switch (sqliteCode & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_FULL:
    case SQLITE_IOERR: return ERROR_CANTWRITE;
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH: return ERROR_ACCESS_DENIED;
    case SQLITE_CANTOPEN: return ERROR_CANTOPEN;
    case SQLITE_NOMEM: return ERROR_NOT_ENOUGH_MEMORY;
    default: return ERROR_BADDB;
    }
}

// Holds an exclusive lock on "<database>.lock" while a connection sets the file up. Switching a
// new file to WAL and creating the schema must not race with other processes doing the same:
// SQLite reports such collisions as "busy" without waiting.
class SetupLock {
public:
    explicit SetupLock(const std::string &databasePath)
    {
        fd_ = OpenPrivateFile((databasePath + ".lock").c_str(), O_RDWR | O_CREAT);
        if (fd_ < 0) throw StoreError(ERROR_CANTOPEN, "cannot open " + databasePath + ".lock");
        while (flock(fd_, LOCK_EX) != 0) {
            if (errno != EINTR) {
                close(fd_);
                throw StoreError(ERROR_CANTOPEN, "cannot lock " + databasePath + ".lock");
            }
        }
    }
    ~SetupLock() { close(fd_); }
    SetupLock(const SetupLock &) = delete;
    SetupLock &operator=(const SetupLock &) = delete;

private:
    int fd_ = -1;
};

[[noreturn]] void Fail(sqlite3 *db, int code, const std::string &doing)
{
    throw StoreError(StatusOf(code), doing + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(code)));
}

const char *const kSchema = R"sql(
CREATE TABLE IF NOT EXISTS keys(
    id      INTEGER PRIMARY KEY AUTOINCREMENT,
    parent  INTEGER NOT NULL,
    name    TEXT    NOT NULL,
    fold    TEXT    NOT NULL,
    class   TEXT    NOT NULL DEFAULT '',
    written INTEGER NOT NULL,
    UNIQUE(parent, fold));
CREATE TABLE IF NOT EXISTS vals(
    seq  INTEGER PRIMARY KEY,
    key  INTEGER NOT NULL,
    name TEXT    NOT NULL,
    fold TEXT    NOT NULL,
    type INTEGER NOT NULL,
    data BLOB    NOT NULL,
    UNIQUE(key, fold));
INSERT OR IGNORE INTO keys(id, parent, name, fold, written)
    VALUES (1, 0, 'HKEY_LOCAL_MACHINE', 'HKEY_LOCAL_MACHINE', 0),
           (2, 0, 'HKEY_USERS', 'HKEY_USERS', 0);
CREATE TABLE IF NOT EXISTS changes(n INTEGER NOT NULL);
INSERT INTO changes(n) SELECT 0 WHERE NOT EXISTS (SELECT 1 FROM changes);
PRAGMA user_version = 2;
)sql";

// The schema version kSchema creates; older files are brought up to it when opened.
constexpr int64_t kSchemaVersion = 2;

// Counts the forks this process has come out of as the child. Asking it costs no system call,
// unlike getpid(), and registry calls ask on every call.
std::atomic<uint64_t> forksAsChild{0};

uint64_t ForkGeneration()
{
    static const bool registered = [] {
        pthread_atfork(nullptr, nullptr, [] { forksAsChild.fetch_add(1); });
        return true;
    }();
    (void)registered;
    return forksAsChild.load(std::memory_order_relaxed);
}

// Connections of one thread, one per registry file. A child process after fork() must not use
// its parent's connections (their locks belong to the parent), so they are dropped unclosed.
struct ThreadConnections {
    uint64_t generation = ForkGeneration();  // the process the connections belong to
    std::map<std::string, std::unique_ptr<Database>> byPath;
    // The connection CurrentDatabaseForReading() found last, and the environment that named its
    // root; forgotten whenever a connection is dropped.
    Database *current = nullptr;
    std::string currentNamedBy;

    ~ThreadConnections()
    {
        if (!OwnedHere()) ReleaseInherited();
    }

    bool OwnedHere() const { return generation == ForkGeneration(); }

    void ReleaseInherited()
    {
        for (auto &entry : byPath) (void)entry.second.release();
        byPath.clear();
        current = nullptr;
        generation = ForkGeneration();
    }
};

thread_local ThreadConnections connections;

}  // namespace

Statement::~Statement()
{
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

Statement &Statement::Bind(int index, int64_t value)
{
    sqlite3_bind_int64(stmt_, index, value);
    return *this;
}

Statement &Statement::Bind(int index, std::string_view text)
{
    // A default-constructed view has no data pointer; it still means the empty text, not NULL.
    sqlite3_bind_text(stmt_, index, text.data() ? text.data() : "", static_cast<int>(text.size()), SQLITE_TRANSIENT);
    return *this;
}

Statement &Statement::BindBlob(int index, const void *data, size_t size)
{
    static const char empty = 0;
    sqlite3_bind_blob(stmt_, index, size ? data : &empty, static_cast<int>(size), SQLITE_TRANSIENT);
    return *this;
}

bool Statement::Step()
{
    // SQLite answers "busy" without waiting in a few moments of another process's life (its
    // connection setting up or recovering the log); the statement has done nothing then, so it
    // is run again until the busy timeout has passed.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kBusyTimeoutMs);
    while (true) {
        int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        if ((rc & 0xff) != SQLITE_BUSY || std::chrono::steady_clock::now() >= deadline)
            Fail(sqlite3_db_handle(stmt_), rc, "registry statement");
        sqlite3_reset(stmt_);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

std::string Statement::Text(int column) const
{
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(stmt_, column));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt_, column))) : std::string();
}

std::string Statement::Blob(int column) const
{
    const auto *data = static_cast<const char *>(sqlite3_column_blob(stmt_, column));
    return data ? std::string(data, static_cast<size_t>(sqlite3_column_bytes(stmt_, column))) : std::string();
}

Database::Database(const std::string &path) : path_(path)
{
    SetupLock setup(path);
    // A new store is made here, the user's alone whatever the umask; SQLite gives its log and
    // shared-memory files the same permissions.
    if (const int made = OpenPrivateFile(path.c_str(), O_RDWR | O_CREAT | O_EXCL); made >= 0) close(made);
    int rc =
        sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        std::string message = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        sqlite3_close(db_);
        throw StoreError(ERROR_CANTOPEN, "cannot open " + path + ": " + message);
    }
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    // The log and its shared-memory index stay on disk when the last connection closes, so the
    // next process (each tool call is one) reuses the files instead of making both again. The
    // log is emptied then (see the journal size limit below): a log left full would be read
    // whole by the next process to rebuild its index, and copied into the store again when that
    // process closes.
    int persistLog = 1;
    sqlite3_file_control(db_, nullptr, SQLITE_FCNTL_PERSIST_WAL, &persistLog);
    try {
        counter_ = std::make_unique<ChangeCounter>(path);
        Execute("PRAGMA journal_mode=WAL");
        // With WAL, NORMAL keeps every committed transaction across a crash of the process.
        Execute("PRAGMA synchronous=NORMAL");
        // With a limit set, the last connection to close truncates the checkpointed log to
        // nothing, and a log restarted while in use is cut back to this size.
        Execute("PRAGMA journal_size_limit=1048576");
        // Every thread has a connection of its own: a program asking many printers from a pool
        // of threads would otherwise hold SQLite's default page cache (up to 2 MB) per thread.
        // 64 KB holds the few pages one lookup walks through; the operating system's file cache
        // keeps the rest of the store warm for every connection.
        Execute("PRAGMA cache_size=-64");
        CreateSchema();
        struct stat file {};
        if (stat(path.c_str(), &file) == 0) {
            device_ = file.st_dev;
            inode_ = file.st_ino;
        }
        lastOnDiskCheck_ = CoarseMilliseconds();
    } catch (...) {
        // A connection with statements still prepared does not close: finalize them first.
        for (auto &entry : statements_) sqlite3_finalize(entry.second);
        sqlite3_close(db_);
        throw;
    }
}

Database::~Database()
{
    for (auto &entry : statements_) sqlite3_finalize(entry.second);
    sqlite3_close(db_);
}

void Database::CreateSchema()
{
    {
        Statement version = Prepare("PRAGMA user_version");
        if (version.Step() && version.Int(0) >= kSchemaVersion) return;
    }
    WriteTransaction transaction(*this);
    char *error = nullptr;
    int rc = sqlite3_exec(db_, kSchema, nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        std::string message = error ? error : "";
        sqlite3_free(error);
        throw StoreError(StatusOf(rc), "cannot create the registry schema: " + message);
    }
    transaction.Commit();
}

bool Database::StillOnDisk() const
{
    struct stat file {};
    return stat(path_.c_str(), &file) == 0 && file.st_dev == device_ && file.st_ino == inode_ &&
           (counter_ == nullptr || counter_->StillOnDisk());
}

bool Database::RecentlyOnDisk()
{
    const int64_t now = CoarseMilliseconds();
    if (now - lastOnDiskCheck_ < kOnDiskRecheckMs) return true;
    if (!StillOnDisk()) return false;
    lastOnDiskCheck_ = now;
    return true;
}

const ReadCache *Database::CacheToServe()
{
    if (cache_.Changes() < 0) return nullptr;
    if (snapshotBegun_) return snapshotChanges_ == cache_.Changes() ? &cache_ : nullptr;
    if (InTransaction()) return nullptr;  // a write transaction sees its own uncommitted changes
    if (inReadScope_) return scopeSeesCache_ ? &cache_ : nullptr;
    return counter_->Load() == cache_.Changes() ? &cache_ : nullptr;
}

ReadCache *Database::CacheToStore()
{
    // Only what a read snapshot of known change number returned may be kept.
    if (!snapshotBegun_ || snapshotChanges_ < 0 || snapshotChanges_ != cache_.Changes()) return nullptr;
    return &cache_;
}

void Database::BeginPendingSnapshot()
{
    snapshotPending_ = false;
    if (InTransaction()) return;
    Execute("BEGIN");
    snapshotBegun_ = true;
    // The first read fixes the snapshot: the change number and every later query see one state.
    Statement changes = Prepare("SELECT n FROM changes");
    snapshotChanges_ = changes.Step() ? changes.Int(0) : -1;
    if (snapshotChanges_ != cache_.Changes()) cache_.Reset(snapshotChanges_);
}

void Database::CountChange()
{
    Statement next = Prepare("UPDATE changes SET n = n + 1 RETURNING n");
    if (!next.Step()) throw StoreError(ERROR_BADDB, "the registry file has no change counter");
    const int64_t changes = next.Int(0);
    while (next.Step()) {
    }
    // Published before the commit: a reader that sees the new number re-reads the store, and
    // one that read the old state meanwhile keeps it under the old number only. If the process
    // dies before committing, the number matches no state and readers go to the store until the
    // next write.
    counter_->Publish(changes);
}

Statement Database::Prepare(const char *sql)
{
    if (snapshotPending_) BeginPendingSnapshot();
    auto found = statements_.find(sql);
    if (found != statements_.end()) return Statement(found->second);
    sqlite3_stmt *stmt = nullptr;
    int rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
    if (rc != SQLITE_OK) Fail(db_, rc, "prepare");
    try {
        statements_.emplace(sql, stmt);
    } catch (...) {
        sqlite3_finalize(stmt);  // an unfinalized statement would keep the connection from closing
        throw;
    }
    return Statement(stmt);
}

void Database::Execute(const char *sql)
{
    Statement statement = Prepare(sql);
    while (statement.Step()) {
    }
}

Database &DatabaseAt(const std::string &path)
{
    if (!connections.OwnedHere()) connections.ReleaseInherited();
    auto &byPath = connections.byPath;
    if (auto found = byPath.find(path); found != byPath.end() && !found->second->StillOnDisk()) {
        connections.current = nullptr;
        byPath.erase(found);
    }
    if (!byPath.count(path) && byPath.size() >= kConnectionsPerThread) {
        connections.current = nullptr;
        byPath.erase(byPath.begin());  // every call resolves its connection once, so none is in use
    }
    auto &slot = byPath[path];
    if (!slot) {
        try {
            slot = std::make_unique<Database>(path);
        } catch (...) {
            connections.byPath.erase(path);
            throw;
        }
    }
    return *slot;
}

Database &DatabaseAtForReading(const std::string &path)
{
    if (connections.OwnedHere()) {
        auto found = connections.byPath.find(path);
        if (found != connections.byPath.end() && found->second->RecentlyOnDisk()) return *found->second;
    }
    return DatabaseAt(path);
}

namespace {

// The variables that name the root, in the order they are consulted: a non-empty MFP_ROOT
// names it alone.
constexpr const char *kRootVariables[] = {"MFP_ROOT", "XDG_DATA_HOME", "HOME"};

// The values of the variables that name the root now, each followed by a NUL.
std::string RootNamingNow()
{
    std::string naming;
    for (const char *variable : kRootVariables) {
        const char *value = std::getenv(variable);
        naming += value ? value : "";
        naming += '\0';
        if (variable == kRootVariables[0] && value && *value) break;
    }
    return naming;
}

// Whether the environment still names the root as naming recorded it; compares in place,
// since readers ask on every call.
bool RootStillNamedAs(std::string_view naming)
{
    for (const char *variable : kRootVariables) {
        const char *value = std::getenv(variable);
        const std::string_view now = value ? value : "";
        if (naming.size() <= now.size() || naming.substr(0, now.size()) != now || naming[now.size()] != '\0')
            return false;
        naming.remove_prefix(now.size() + 1);
        if (variable == kRootVariables[0] && !now.empty()) break;
    }
    return naming.empty();
}

}  // namespace

Database &CurrentDatabaseForReading()
{
    // The root is named by the environment; while it names the same root and the file was
    // checked a moment ago, the connection found last is the one.
    if (connections.OwnedHere() && connections.current != nullptr && RootStillNamedAs(connections.currentNamedBy) &&
        connections.current->RecentlyOnDisk())
        return *connections.current;
    std::string namedBy = RootNamingNow();
    Database &db = CurrentDatabase();
    connections.current = &db;
    connections.currentNamedBy = std::move(namedBy);
    return db;
}

Database &CurrentDatabase()
{
    const std::filesystem::path root = RootDirectory();
    if (const std::string reason = UnsafeRootReason(root); !reason.empty())
        throw StoreError(ERROR_ACCESS_DENIED, reason);
    return DatabaseAt((root / "registry.db").string());
}

WriteTransaction::WriteTransaction(Database &db) : db_(db)
{
    // A read scope that has not reached the store yet never will: this transaction is its
    // snapshot from now on.
    db_.snapshotPending_ = false;
    db_.Execute("BEGIN IMMEDIATE");
}

WriteTransaction::~WriteTransaction()
{
    if (open_) {
        try {
            db_.Execute("ROLLBACK");
        } catch (...) {
        }
    }
}

void WriteTransaction::Commit()
{
    db_.CountChange();
    db_.Execute("COMMIT");
    open_ = false;
}

ReadTransaction::ReadTransaction(Database &db) : db_(db)
{
    if (db_.InTransaction() || db_.inReadScope_) return;
    opened_ = true;
    db_.inReadScope_ = true;
    db_.snapshotPending_ = true;
    db_.scopeSeesCache_ = db_.cache_.Changes() >= 0 && db_.counter_->Load() == db_.cache_.Changes();
}

ReadTransaction::~ReadTransaction()
{
    if (!opened_) return;
    const bool begun = db_.snapshotBegun_;
    db_.inReadScope_ = false;
    db_.snapshotPending_ = false;
    db_.snapshotBegun_ = false;
    db_.scopeSeesCache_ = false;
    db_.snapshotChanges_ = -1;
    if (!begun) return;
    try {
        db_.Execute("COMMIT");
    } catch (...) {
    }
}

}  // namespace mfpwin::registry
