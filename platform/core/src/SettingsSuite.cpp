/*
 * Stores byte values under string keys for a named suite, each suite in its own SQLite database
 * inside a private per-user folder. open finds the folder, and openInFolder creates the folder
 * chain and the file, opens the database, switches it to WAL and creates the one table. data,
 * setData and removeData each prepare, run and finalize a single statement. A suite owns its
 * connection; moving it hands the handle over and leaves the source empty.
 */
#include "PlatformCore/SettingsSuite.h"

#include "PlatformCore/PercentEncoding.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace Platform {

namespace {

// How long a statement waits on a lock held by another connection before it fails as busy.
constexpr int busyTimeoutMilliseconds = 2000;

// Creates the folder chain; new folders are private to the user.
bool makeFolder(const std::filesystem::path& folder) {
    std::error_code error;
    if (std::filesystem::is_directory(folder, error)) return true;
    // Parents are made first; the recursion stops at a path with no parent, or at one that is its
    // own parent, such as the root.
    if (folder.has_parent_path() && folder.parent_path() != folder && !makeFolder(folder.parent_path())) return false;
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return false;
    // Checked again, because EEXIST may mean a non-folder holds the name; the 0700 mode applies
    // only to folders made here.
    return std::filesystem::is_directory(folder, error);
}

// The database file exists with mode 0600 before SQLite opens it (SQLite would
// create it 0644, and its -wal and -shm files copy the database's mode).
bool preparePrivateFile(const std::filesystem::path& file) {
    // O_NOFOLLOW refuses a symbolic link as the last component; the umask can only narrow 0600,
    // and an existing file keeps its mode until the check below.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return false;
    struct stat info {};
    // A non-regular file fails; any mode other than exactly 0600 is reset with fchmod.
    const bool ok =
        ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && ((info.st_mode & 0777) == 0600 || ::fchmod(fd, 0600) == 0);
    ::close(fd);
    return ok;
}

bool exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

} // namespace

std::string SettingsSuite::fileNameForSuite(std::string_view suiteName) {
    // A leading dot would hide the file, and "~" is kept out of file names.
    const bool leadingDot = suiteName.starts_with('.');
    std::string name = leadingDot ? "%2E" : "";
    name += PercentEncoding::encode(suiteName.substr(leadingDot ? 1 : 0),
                                    [](unsigned char c) { return PercentEncoding::isUnreserved(c) && c != '~'; });
    // .hidden gives %2Ehidden.sqlite and a~b gives a%7Eb.sqlite; an empty name gives %.sqlite,
    // which no other name can produce, because encode writes % only before two hex digits.
    name += name.empty() ? "%.sqlite" : ".sqlite";
    return name;
}

std::optional<std::filesystem::path> SettingsSuite::defaultFolder() {
    std::filesystem::path base;
    // Each variable is used only when it holds an absolute path; with XDG_DATA_HOME=/d the folder
    // is /d followed by two fixed subfolders.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && data[0] == '/') {
        base = data;
    } else if (const char* home = std::getenv("HOME"); home && home[0] == '/') {
        base = std::filesystem::path(home) / ".local" / "share";
    } else {
        return std::nullopt;
    }
    return base / "snagwell" / "settings";
}

std::optional<SettingsSuite> SettingsSuite::open(std::string_view suiteName) {
    auto folder = defaultFolder();
    if (!folder) return std::nullopt;
    return openInFolder(*folder, suiteName);
}

std::optional<SettingsSuite> SettingsSuite::openInFolder(const std::filesystem::path& folder,
                                                         std::string_view suiteName) {
    if (!makeFolder(folder)) return std::nullopt;
    const auto file = folder / fileNameForSuite(suiteName);
    if (!preparePrivateFile(file)) return std::nullopt;

    sqlite3* db = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW;
    // SQLite may allocate a handle even when the open fails, so it is closed here; without a
    // create flag, the file prepared above must already exist.
    if (sqlite3_open_v2(file.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return std::nullopt;
    }
    SettingsSuite suite(db);
    sqlite3_busy_timeout(db, busyTimeoutMilliseconds);
    // WAL lets the widget read while the app writes; the table is created once.
    if (!exec(db, "PRAGMA journal_mode=WAL") ||
        !exec(db, "CREATE TABLE IF NOT EXISTS entries (key TEXT PRIMARY KEY NOT NULL, value BLOB NOT NULL)")) {
        return std::nullopt;
    }
    return suite;
}

SettingsSuite::SettingsSuite(SettingsSuite&& other) noexcept : db_(std::exchange(other.db_, nullptr)) {}

SettingsSuite& SettingsSuite::operator=(SettingsSuite&& other) noexcept {
    if (this != &other) {
        // The current handle is closed before the other's is taken; self-assignment changes
        // nothing.
        sqlite3_close(db_);
        db_ = std::exchange(other.db_, nullptr);
    }
    return *this;
}

SettingsSuite::~SettingsSuite() { sqlite3_close(db_); }

std::optional<std::string> SettingsSuite::data(std::string_view key) const {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT value FROM entries WHERE key = ?1", -1, &statement, nullptr) != SQLITE_OK) {
        return std::nullopt;
    }
    std::optional<std::string> result;
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    // A value that isn't a blob is treated as missing, and a failed prepare looks the same.
    if (sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_type(statement, 0) == SQLITE_BLOB) {
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, 0));
        const int size = sqlite3_column_bytes(statement, 0);
        // An empty blob comes back as a null pointer, which is read here as an empty string.
        result = std::string(bytes ? bytes : "", static_cast<std::size_t>(size));
    }
    sqlite3_finalize(statement);
    return result;
}

bool SettingsSuite::setData(std::string_view key, std::string_view bytes) {
    sqlite3_stmt* statement = nullptr;
    // One statement in autocommit mode: one transaction per write.
    const char* sql =
        "INSERT INTO entries (key, value) VALUES (?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value";
    if (sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr) != SQLITE_OK) return false;
    // With SQLITE_TRANSIENT, SQLite copies the key.
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    // The bytes outlive the statement (finalized below), so SQLite need not copy a document of megabytes first.
    sqlite3_bind_blob64(statement, 2, bytes.empty() ? "" : bytes.data(), bytes.size(), SQLITE_STATIC);
    const bool ok = sqlite3_step(statement) == SQLITE_DONE;
    sqlite3_finalize(statement);
    return ok;
}

bool SettingsSuite::removeData(std::string_view key) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, "DELETE FROM entries WHERE key = ?1", -1, &statement, nullptr) != SQLITE_OK)
        return false;
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    // Removing a key that isn't there still completes and returns true.
    const bool ok = sqlite3_step(statement) == SQLITE_DONE;
    sqlite3_finalize(statement);
    return ok;
}

} // namespace Platform
