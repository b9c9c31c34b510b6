#pragma once

// A named, per-user key/value store of byte strings that several programs of
// the application share (the app writes, the widget host reads). One SQLite
// database per suite in WAL mode: every write is one transaction, so a reader
// in another process sees either the old or the new value, never a mix.
//
//   if (auto suite = Platform::SettingsSuite::open("group.com.corvane.Snagwell"))
//       suite->setData("key", bytes);
//
// Open a suite anew for each use; `open` gives none when the store is
// unavailable (no home folder, unwritable folder, broken database).

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;

namespace Platform {

class SettingsSuite {
public:
    // The suite in the user's data folder ($XDG_DATA_HOME or ~/.local/share, then snagwell/settings).
    static std::optional<SettingsSuite> open(std::string_view suiteName);
    // The suite in the given folder, which is created (mode 0700) when missing.
    static std::optional<SettingsSuite> openInFolder(const std::filesystem::path& folder, std::string_view suiteName);

    // The folder `open` uses, or none without a usable home.
    static std::optional<std::filesystem::path> defaultFolder();
    // A file name that names the suite and cannot leave its folder: bytes outside
    // [A-Za-z0-9._-] and a leading dot are percent-encoded.
    static std::string fileNameForSuite(std::string_view suiteName);

    SettingsSuite(SettingsSuite&& other) noexcept;
    SettingsSuite& operator=(SettingsSuite&& other) noexcept;
    SettingsSuite(const SettingsSuite&) = delete;
    SettingsSuite& operator=(const SettingsSuite&) = delete;
    ~SettingsSuite();

    // The bytes stored under the key; none when absent or not stored as bytes.
    std::optional<std::string> data(std::string_view key) const;
    // Stores the bytes, replacing any previous value, in one transaction; false on failure.
    bool setData(std::string_view key, std::string_view bytes);
    // Removes the key and its bytes, if any; false on failure.
    bool removeData(std::string_view key);

private:
    explicit SettingsSuite(sqlite3* db) : db_(db) {}
    sqlite3* db_ = nullptr;
};

} // namespace Platform
