/*
 * Builds a bookmark store in its own temporary folder that tests can fill the way a registration
 * does, plus helpers that make issues and encoded document bytes. WidgetStore starts from the
 * standard services and replaces only openSuite, so the settings suite opens under the folder's
 * "suites" directory. publish reads the current list, moves or adds the entry, trims the list,
 * writes it back through setList and, when given, stores the bytes. unavailable() gives services
 * whose suite never opens. issue and documentBytes build a model and encode it with the JSON
 * coder, for tests that need real document bytes.
 */
#pragma once

// A widget store in a temporary folder, filled the way the application fills
// it, and documents made to order for it.

#include "WidgetStore/GlimmetBookmarks.h"

#include "RuzezeRev/IssuesDocumentModel.h"
#include "RuzezeRev/IssuesJSONCoder.h"

#include "TestSupport/TempFolder.h"

#include <filesystem>
#include <string>
#include <vector>

namespace GlimmetTesting {

class WidgetStore {
public:
    WidgetStore() {
        services_ = Snagwell::GlimmetBookmarks::Services::standard();
        // The lambda keeps its own copy of the folder path, so each call opens a suite on the same
        // folder; root_ is declared before services_ and so is built first.
        services_.openSuite = [folder = root_ / "suites"] {
            return Platform::SettingsSuite::openInFolder(folder, Snagwell::GlimmetBookmarks::suiteName);
        };
    }

    const Snagwell::GlimmetBookmarks::Services& services() const { return services_; }
    const std::filesystem::path& root() const { return root_.path(); }

    static Snagwell::GlimmetBookmarks::Services unavailable() {
        auto services = Snagwell::GlimmetBookmarks::Services::standard();
        services.openSuite = [] { return std::optional<Platform::SettingsSuite>{}; };
        return services;
    }

    // What a registration leaves: the entry at the front (at most ten kept) and, when given, the bytes.
    void publish(const std::string& id, const std::string& displayName, const std::optional<std::string>& bytes = {}) {
        auto entries = Snagwell::GlimmetBookmarks::load(services_);
        // Removing any entry with the same id first means a second publish moves that entry to the
        // front instead of adding it twice, e.g. publishing b onto [a, b, c] gives [b, a, c].
        std::erase_if(entries, [&](const auto& entry) { return entry.id == id; });
        entries.insert(entries.begin(), {id, displayName, "bookmark:" + id});
        if (entries.size() > Snagwell::GlimmetBookmarks::maximumEntries)
            entries.resize(Snagwell::GlimmetBookmarks::maximumEntries);
        setList(*Snagwell::GlimmetBookmarks::encodeList(entries));
        if (bytes) Snagwell::GlimmetBookmarks::storeDocumentData(*bytes, id, services_);
    }
    // Writes the given JSON as it is under the list key, so a test can store a list that
    // encodeList would not produce.
    void setList(const std::string& json) { services_.openSuite()->setData(Snagwell::GlimmetBookmarks::listKey, json); }

private:
    TestSupport::TempFolder root_{"glimmet-store"};
    Snagwell::GlimmetBookmarks::Services services_;
};

inline RuzezeRev::Issue issue(std::int64_t number, RuzezeRev::IssueStatus status = RuzezeRev::IssueStatus::open,
                              std::string title = {}) {
    RuzezeRev::Issue made;
    made.uuid = RuzezeRev::Uuid::random();
    made.number = number;
    // An empty title becomes "Issue N", e.g. number 7 with no title gives "Issue 7".
    made.title = title.empty() ? "Issue " + std::to_string(number) : std::move(title);
    made.status = status;
    return made;
}

inline std::string documentBytes(const std::string& projectName, std::vector<RuzezeRev::Issue> issues) {
    auto model = RuzezeRev::IssuesDocumentModel::makeEmpty();
    model.project.name = projectName;
    model.issues = std::move(issues);
    return RuzezeRev::IssuesJSONCoder::encode(model);
}

} // namespace GlimmetTesting
