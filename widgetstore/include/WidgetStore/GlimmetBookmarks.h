#pragma once

#include "PlatformCore/SettingsSuite.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Snagwell {

// The recent-documents list and the cached document bytes that the app
// publishes for the desktop widget, in the shared settings suite. No operation
// reports an error: each failure writes nothing or answers empty.
class GlimmetBookmarks {
public:
    static constexpr std::string_view suiteName = "group.com.corvane.Snagwell";
    static constexpr std::string_view listKey = "com.corvane.snagwell.widget.bookmarks";
    static constexpr std::string_view documentKeyPrefix = "com.corvane.snagwell.widget.data:";
    static constexpr std::size_t maximumEntries = 10;

    struct Entry {
        std::string id;           // the file's path
        std::string displayName;  // the file name without its extension
        std::string bookmarkData; // opaque bookmark bytes
        friend bool operator==(const Entry&, const Entry&) = default;
    };

    // What the store stands on; tests hand in a temporary suite and their own bookmark maker.
    struct Services {
        std::function<std::optional<Platform::SettingsSuite>()> openSuite;
        std::function<std::optional<std::string>(const std::filesystem::path&)> makeBookmark;
        std::function<std::optional<std::string>(const std::filesystem::path&)> readFile;
        // Set: the document bytes that a registration stores are handed here instead
        // (the app's writer off the UI thread); the list is always written at once.
        std::function<void(std::string path, std::string bytes)> storeSnapshot;
        // The user's suite, Platform::Bookmark and a plain file read.
        static Services standard();
    };

    // `register` in the app's words (a reserved word in C++).
    static void registerDocument(const std::filesystem::path& filePath,
                                 const Services& services = Services::standard());
    static void storeDocumentData(std::string_view bytes, const std::string& path,
                                  const Services& services = Services::standard());
    static std::vector<Entry> load(const Services& services = Services::standard());
    static std::optional<std::string> documentData(const std::string& path,
                                                   const Services& services = Services::standard());

    static std::string documentKey(std::string_view path) { return std::string(documentKeyPrefix) + std::string(path); }
    // The list's JSON form; none when a text is not valid UTF-8.
    static std::optional<std::string> encodeList(const std::vector<Entry>& entries);
    // None when the text is not such a list (one bad entry spoils the whole list).
    static std::optional<std::vector<Entry>> decodeList(std::string_view json);
};

} // namespace Snagwell
