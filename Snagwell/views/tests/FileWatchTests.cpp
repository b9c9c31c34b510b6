// The window's reload rules without a display: which file events reload the
// document, which leave it alone, and where the watch points as the
// document's location changes. Events are fired by hand through a scripted
// file-event facility; the files are real.

#include "SnagwellViews/ContentView.h"
#include "SnagwellViews/FileMonitor.h"

#include "RuzezeRev/IssuesJSONCoder.h"

#include "TestSupport/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;
using RuzezeRev::Issue;
using RuzezeRev::IssuesDocumentModel;
using RuzezeRev::Uuid;
using Snagwell::ContentView;
using Snagwell::GlimmetBookmarks;
using Snagwell::IssuesDocument;

// Watches that the test fires itself; like the real facility, a missing file gets none.
struct ScriptedFileEvents final : Platform::FileEvents {
    struct Record {
        fs::path file;
        std::function<void()> onEvent;
        bool running = true;
    };
    struct Handle final : Watch {
        explicit Handle(std::shared_ptr<Record> r) : record(std::move(r)) {}
        ~Handle() override { record->running = false; }
        std::shared_ptr<Record> record;
    };

    std::unique_ptr<Watch> watch(const fs::path& file, std::function<void()> onEvent) override {
        if (!fs::exists(file)) return nullptr;
        records.push_back(std::make_shared<Record>(Record{file, std::move(onEvent)}));
        return std::make_unique<Handle>(records.back());
    }
    std::vector<fs::path> running() const {
        std::vector<fs::path> files;
        for (const auto& record : records)
            if (record->running) files.push_back(record->file);
        return files;
    }
    void fire() {
        for (const auto& record : records)
            if (record->running) record->onEvent();
    }

    std::vector<std::shared_ptr<Record>> records;
};

IssuesDocumentModel modelWith(std::vector<std::string> titles) {
    IssuesDocumentModel model = IssuesDocumentModel::makeEmpty();
    model.project.name = "Watched";
    std::int64_t number = 0;
    for (std::string& title : titles) {
        Issue issue;
        issue.uuid = Uuid::random();
        issue.number = ++number;
        issue.title = std::move(title);
        issue.reported = issue.createdAt = issue.updatedAt = RuzezeRev::Instant(std::chrono::seconds(1'700'000'000));
        model.issues.push_back(std::move(issue));
    }
    return model;
}

std::vector<std::string> titlesOf(const IssuesDocumentModel& model) {
    std::vector<std::string> titles;
    for (const Issue& issue : model.issues) titles.push_back(issue.title);
    return titles;
}

void writeText(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}
void writeModel(const fs::path& file, const IssuesDocumentModel& model) {
    writeText(file, RuzezeRev::IssuesJSONCoder::encode(model));
}

class FileWatchTest : public testing::Test {
protected:
    void SetUp() override {
        file = root / "Tracker.issues";
        services.store = GlimmetBookmarks::Services::standard();
        services.store.openSuite = [folder = root / "suites"] {
            return Platform::SettingsSuite::openInFolder(folder, GlimmetBookmarks::suiteName);
        };
        services.fileEvents = &events;
    }

    std::unique_ptr<ContentView> makeView(Platform::LocalDocumentStore<IssuesDocument>& store,
                                          std::optional<fs::path> url) {
        auto view = std::make_unique<ContentView>(store.binding(), std::move(url), services);
        view->syncFileMonitor();
        return view;
    }
    // A rename onto the path, as an atomic save does.
    void replaceFile(const IssuesDocumentModel& model) {
        writeModel(root / "incoming.tmp", model);
        fs::rename(root / "incoming.tmp", file);
    }

    TestSupport::TempFolder root{"file-watch"};
    fs::path file;
    ScriptedFileEvents events;
    ContentView::Services services;
};

TEST_F(FileWatchTest, AnUntitledDocumentHasNoWatchAndNothingToReload) {
    Platform::LocalDocumentStore<IssuesDocument> store(IssuesDocument{modelWith({"new"})});
    auto view = makeView(store, std::nullopt);
    EXPECT_TRUE(events.running().empty());
    EXPECT_TRUE(view->isAtReloadBaseline());
    EXPECT_FALSE(view->canReload());
    view->reloadIfUnmodified();
    view->reloadFromDisk();
    EXPECT_EQ(store.writeCount(), 0u);
}

TEST_F(FileWatchTest, WithoutEditsTheWindowFollowsTheFileAndIgnoresWhatDoesNotChangeTheModel) {
    const IssuesDocumentModel first = modelWith({"one", "two"});
    writeModel(file, first);
    Platform::LocalDocumentStore<IssuesDocument> store(IssuesDocument{first});
    auto view = makeView(store, file);
    EXPECT_EQ(events.running(), std::vector<fs::path>{file});
    view->select(first.issues[1].uuid);

    // Another program writes different issues: they show, and become the baseline.
    const IssuesDocumentModel second = modelWith({"three"});
    writeModel(file, second);
    events.fire();
    EXPECT_EQ(store.value().model, second);
    EXPECT_TRUE(view->isAtReloadBaseline());
    EXPECT_EQ(store.writeCount(), 1u);
    // The selection stays, though its issue is gone.
    EXPECT_EQ(view->state().selection, std::optional(first.issues[1].uuid));
    EXPECT_FALSE(view->selectedIssue());

    // None of these changes the model, so none writes to the document.
    std::string sameModelOtherLayout = RuzezeRev::IssuesJSONCoder::encode(second);
    sameModelOtherLayout.insert(1, "   \n\t");
    sameModelOtherLayout += "\n\n";
    const struct {
        const char* name;
        std::function<void()> change;
    } unchanged[] = {
        {"same bytes again", [&] { writeModel(file, second); }},
        {"same model in another layout", [&] { writeText(file, sameModelOtherLayout); }},
        {"invalid JSON", [&] { writeText(file, "{ \"schemaVersion\": 1, "); }},
        {"a newer schema", [&] { writeText(file, "{\"schemaVersion\": 99}\n"); }},
        {"deleted", [&] { fs::remove(file); }},
        {"a folder in its place",
         [&] {
             fs::remove(file);
             fs::create_directory(file);
         }},
        {"a FIFO in its place (must not wait for a writer)",
         [&] {
             fs::remove(file);
             ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
         }},
    };
    for (const auto& each : unchanged) {
        SCOPED_TRACE(each.name);
        fs::remove_all(file);
        writeModel(file, second);
        each.change();
        events.fire();
        view->reloadFromDisk(); // Reload, too, leaves a failed read alone
        EXPECT_EQ(store.value().model, second);
        EXPECT_TRUE(view->isAtReloadBaseline());
    }
    // Two of them reloaded through Reload (same bytes, other layout); no event wrote anything.
    EXPECT_EQ(store.writeCount(), 3u);

    // A file moved onto the path is read like any other change.
    fs::remove_all(file);
    const IssuesDocumentModel third = modelWith({"four", "five"});
    replaceFile(third);
    events.fire();
    EXPECT_EQ(store.value().model, third);
}

TEST_F(FileWatchTest, AnEditIsNeverDiscardedByAnEventOnlyByReload) {
    const IssuesDocumentModel first = modelWith({"one"});
    writeModel(file, first);
    Platform::LocalDocumentStore<IssuesDocument> store(IssuesDocument{first});
    auto view = makeView(store, file);

    Issue edited = first.issues[0];
    edited.title = "edited here";
    view->saveIssue(edited);
    const IssuesDocumentModel local = store.value().model;

    // Outside changes are ignored, also once the edit has been saved to the file.
    writeModel(file, modelWith({"outside"}));
    events.fire();
    EXPECT_EQ(store.value().model, local);
    writeModel(file, local);
    events.fire();
    writeModel(file, modelWith({"outside again"}));
    events.fire();
    EXPECT_EQ(store.value().model, local);
    EXPECT_FALSE(view->isAtReloadBaseline());

    // Back at the baseline (undo), events count again.
    ASSERT_TRUE(store.undo());
    EXPECT_EQ(store.value().model, first);
    events.fire();
    EXPECT_EQ(titlesOf(store.value().model), std::vector<std::string>{"outside again"});

    // Edit once more; Reload brings the file back and the edit is gone, without asking.
    edited = store.value().model.issues[0];
    edited.title = "edited twice";
    view->saveIssue(edited);
    const IssuesDocumentModel onDisk = modelWith({"on disk"});
    writeModel(file, onDisk);
    events.fire();
    EXPECT_EQ(titlesOf(store.value().model), std::vector<std::string>{"edited twice"});
    view->reloadFromDisk();
    EXPECT_EQ(store.value().model, onDisk);
    EXPECT_TRUE(view->isAtReloadBaseline());

    // Reload took a new baseline: automatic reloads work again.
    const IssuesDocumentModel later = modelWith({"later"});
    writeModel(file, later);
    events.fire();
    EXPECT_EQ(store.value().model, later);
}

TEST_F(FileWatchTest, EachNewLocationTakesANewBaselineAndMovesTheWatch) {
    // Untitled, with an issue added: no watch.
    Platform::LocalDocumentStore<IssuesDocument> store(IssuesDocument{IssuesDocumentModel::makeEmpty()});
    auto view = makeView(store, std::nullopt);
    view->saveIssue(modelWith({"first of many"}).issues[0]);
    EXPECT_TRUE(events.running().empty());

    // The first save gives it a file.
    writeModel(file, store.value().model);
    view->setFilePath(file);
    EXPECT_EQ(events.running(), std::vector<fs::path>{file});
    EXPECT_TRUE(view->isAtReloadBaseline());
    const IssuesDocumentModel outside = modelWith({"outside"});
    writeModel(file, outside);
    events.fire();
    EXPECT_EQ(store.value().model, outside);

    // Save As elsewhere, with an edit: the edited model is the new baseline, the old file is left.
    Issue edited = store.value().model.issues[0];
    edited.title = "edited before Save As";
    view->saveIssue(edited);
    const fs::path copy = root / "Copy.issues";
    writeModel(copy, store.value().model);
    const std::shared_ptr<ScriptedFileEvents::Record> oldWatch = events.records.back();
    view->setFilePath(copy);
    EXPECT_EQ(events.running(), std::vector<fs::path>{copy});
    EXPECT_FALSE(oldWatch->running);
    EXPECT_EQ(titlesOf(store.value().model), std::vector<std::string>{"edited before Save As"});
    writeModel(copy, modelWith({"copy changed"}));
    events.fire();
    EXPECT_EQ(titlesOf(store.value().model), std::vector<std::string>{"copy changed"});

    // Closing the window releases its view, and with it the watch.
    view.reset();
    EXPECT_TRUE(events.running().empty());
}

TEST_F(FileWatchTest, AFileThatCannotBeWatchedGetsNoAutomaticReloadsButReloadWorks) {
    Platform::LocalDocumentStore<IssuesDocument> store(IssuesDocument{modelWith({"in memory"})});
    auto view = makeView(store, file); // no file there yet
    EXPECT_TRUE(events.running().empty());
    EXPECT_FALSE(view->fileMonitor().isWatching());
    EXPECT_TRUE(view->canReload());
    const IssuesDocumentModel onDisk = modelWith({"on disk"});
    writeModel(file, onDisk);
    view->reloadFromDisk();
    EXPECT_EQ(store.value().model, onDisk);
}

TEST_F(FileWatchTest, ManyOutsideRewritesKeepUndoWithinItsBudgetAndTheLastReloadUndoable) {
    // About 4 MB of model per version: forty rewrites would keep 160 MB without a budget.
    auto large = [](const std::string& title) {
        IssuesDocumentModel model = modelWith(std::vector<std::string>(200, title));
        for (Issue& each : model.issues) each.notes = std::string(20'000, 'n');
        return model;
    };
    writeModel(file, large("version 0"));
    Platform::LocalDocumentStore<IssuesDocument> store(IssuesDocument{large("version 0")});
    auto view = makeView(store, file);
    for (int version = 1; version <= 40; ++version) {
        writeModel(file, large("version " + std::to_string(version)));
        if (version % 2) events.fire();
        else view->reloadFromDisk();
        ASSERT_EQ(store.value().model.issues[0].title, "version " + std::to_string(version));
    }
    EXPECT_LE(store.undoBytes(), Platform::UndoBudget::minimumBytes);
    EXPECT_LT(store.undoCount(), 20u);
    EXPECT_TRUE(view->isAtReloadBaseline());
    ASSERT_TRUE(store.undo());
    EXPECT_EQ(store.value().model.issues[0].title, "version 39");
    EXPECT_FALSE(view->isAtReloadBaseline());
}

} // namespace
