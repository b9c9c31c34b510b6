// The main window's speed on generated documents, with the real widgets on the
// offscreen platform: one keystroke in the notes editor (commit, save, undo
// step, widget snapshot, repaint), opening a document to a painted window, and
// moving through the sidebar.
#include "DocumentGenerator.h"

#include "SnagwellApp/SnagwellApp.h"
#include "SnagwellDocuments/HeldBytes.h"
#include "SnagwellViews/ContentView.h"
#include "SnagwellViews/WidgetSnapshotWriter.h"
#include "SnagwellWidgets/ContentWindow.h"
#include "SnagwellWidgets/SidebarListModel.h"

#include "PlatformQt/DocumentWindow.h"
#include "PlatformQt/FocusedValues.h"
#include "PlatformQt/MessageBoxPresenter.h"
#include "PlatformQt/PathText.h"
#include "PlatformQt/ScriptedFilePanels.h"
#include "PlatformQt/WidgetCenter.h"
#include "RuzezeRev/IssuesJSONCoder.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <QListView>
#include <QScrollBar>
#include <QTemporaryDir>

#include <QFileInfo>
#include <QProcess>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>

namespace {

using Snagwell::ContentWindow;
using Snagwell::GlimmetBookmarks;

// One generated document per size, written once to a file.
const QString& documentFile(std::size_t issues) {
    static QTemporaryDir folder;
    static std::map<std::size_t, QString> files;
    auto found = files.find(issues);
    if (found == files.end()) {
        const QString path = folder.path() + QString("/Generated-%1.issues").arg(issues);
        std::ofstream(Platform::toPath(path), std::ios::binary)
            << RuzezeRev::IssuesJSONCoder::encode(SnagwellBench::generateDocument(issues));
        found = files.emplace(issues, path).first;
    }
    return found->second;
}

// The application as it runs, with its widget store in a folder of its own.
struct Application {
    QTemporaryDir folder;
    Platform::MessageBoxPresenter dialogs;
    Platform::ScriptedFilePanels panels;
    Platform::FocusedValues focus;
    Platform::WidgetCenter widgetCenter;
    GlimmetBookmarks::Services store = makeStore(folder.path());
    Snagwell::SnagwellApp app{{dialogs, panels, focus, widgetCenter, store}};

    static GlimmetBookmarks::Services makeStore(const QString& root) {
        GlimmetBookmarks::Services services = GlimmetBookmarks::Services::standard();
        services.openSuite = [path = Platform::toPath(root + "/suites")] {
            return Platform::SettingsSuite::openInFolder(path, GlimmetBookmarks::suiteName);
        };
        return services;
    }
    Platform::DocumentWindow* open(std::size_t issues) { return open(documentFile(issues)); }
    // The file's window at the size the figures are taken at, painted; null if it cannot be opened.
    Platform::DocumentWindow* open(const QString& file) {
        Platform::DocumentWindow* window = app.documents().openDocument(Platform::toPath(file));
        if (!window) return nullptr;
        window->resize(1120, 720);
        settle(window);
        return window;
    }
    static void settle(QWidget* window) {
        QApplication::processEvents();
        window->repaint();
        QApplication::processEvents();
    }
    ~Application() {
        for (Platform::DocumentWindow* window : app.documents().windows()) {
            window->undoStack().setClean();
            window->closeWithoutAsking();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

ContentWindow* contentOf(Platform::DocumentWindow* window) {
    return dynamic_cast<ContentWindow*>(window->centralWidget());
}

void selectMiddleIssue(ContentWindow* content) {
    const auto& open = content->view().sections().open;
    content->view().select(open[open.size() / 2].uuid);
}

void type(QWidget* editor, Qt::Key key, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(editor, &press);
    QApplication::sendEvent(editor, &release);
}

void BM_NotesKeystroke(benchmark::State& state) {
    Application application;
    Platform::DocumentWindow* window = application.open(static_cast<std::size_t>(state.range(0)));
    ContentWindow* content = contentOf(window);
    selectMiddleIssue(content);
    Application::settle(window);
    QWidget* notes = content->findChild<QWidget*>("notesEditor");
    if (!notes) {
        state.SkipWithError("no notes editor");
        return;
    }
    notes->setFocus();
    bool typed = false;
    for (auto _ : state) {
        // Typing and erasing one letter keeps the notes the same length over the run.
        if (typed) type(notes, Qt::Key_Backspace, {});
        else type(notes, Qt::Key_A, "a");
        typed = !typed;
        QApplication::processEvents();
    }
    state.counters["undoSteps"] = window->undoStack().count();
    // The widget's copy is written off the UI thread; it must keep up, not pile up.
    application.app.flushWidgetSnapshots();
}
BENCHMARK(BM_NotesKeystroke)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same commit without any widget, as the UI thread sees it: the save, the
// undo step, the encoding and the hand-over of the bytes to the store's writer.
void BM_SaveIssueWithoutWidgets(benchmark::State& state) {
    QTemporaryDir folder;
    Platform::LocalDocumentStore<Snagwell::IssuesDocument> store(
        Snagwell::IssuesDocument{SnagwellBench::generateDocument(static_cast<std::size_t>(state.range(0)))});
    Snagwell::ContentView::Services services;
    services.store = Application::makeStore(folder.path());
    Snagwell::WidgetSnapshotWriter writer(services.store, {});
    services.storeSnapshot = [&writer](std::string path, std::string bytes) {
        writer.store(std::move(path), std::move(bytes));
    };
    Snagwell::ContentView view(store.binding(), Platform::toPath(folder.path() + "/Bench.issues"), services);
    RuzezeRev::Issue issue = store.value().model.issues[store.value().model.issues.size() / 2];
    for (auto _ : state) {
        issue.notes += "a";
        issue.updatedAt = RuzezeRev::now();
        view.saveIssue(issue, Snagwell::ContentView::UndoGrouping::typing);
    }
    writer.flush();
}
BENCHMARK(BM_SaveIssueWithoutWidgets)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The writer's side: one snapshot of the document into the settings suite, off the UI thread.
void BM_WidgetStoreWrite(benchmark::State& state) {
    QTemporaryDir folder;
    const std::string bytes =
        RuzezeRev::IssuesJSONCoder::encode(SnagwellBench::generateDocument(static_cast<std::size_t>(state.range(0))));
    const GlimmetBookmarks::Services store = Application::makeStore(folder.path());
    const std::string path = Platform::toPath(folder.path() + "/Bench.issues").native();
    for (auto _ : state) GlimmetBookmarks::storeDocumentData(bytes, path, store);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_WidgetStoreWrite)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_OpenToPaintedWindow(benchmark::State& state) {
    Application application;
    const std::size_t issues = static_cast<std::size_t>(state.range(0));
    documentFile(issues);
    for (auto _ : state) {
        Platform::DocumentWindow* window = application.open(issues);
        state.PauseTiming();
        window->closeWithoutAsking();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenToPaintedWindow)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);

void BM_SidebarSelectionChange(benchmark::State& state) {
    Application application;
    Platform::DocumentWindow* window = application.open(static_cast<std::size_t>(state.range(0)));
    ContentWindow* content = contentOf(window);
    QListView* list = content->issueList();
    auto* model = static_cast<Snagwell::SidebarListModel*>(list->model());
    const auto& open = content->view().sections().open;
    const int rows[] = {model->rowOf(open[open.size() / 2].uuid), model->rowOf(open[open.size() / 2 + 1].uuid)};
    int next = 0;
    for (auto _ : state) {
        list->selectionModel()->setCurrentIndex(model->index(rows[next]), QItemSelectionModel::ClearAndSelect);
        next = 1 - next;
        QApplication::processEvents();
        window->repaint();
    }
}
BENCHMARK(BM_SidebarSelectionChange)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

// A document of 1,000 issues in which the middle open issue carries one huge text:
// a description of 10 million characters, or a title of 1 million.
enum class HugeText { description, title, notes };

std::string hugeText(std::size_t characters) {
    // Words with line feeds and non-ASCII letters, as a pasted log would have.
    static constexpr std::string_view pattern = "Überlauf beim Speichern — données perdues, line ";
    std::string text;
    text.reserve(characters + 64);
    std::size_t counted = 0;
    for (std::size_t line = 0; counted < characters; ++line) {
        text += pattern;
        text += std::to_string(line);
        text += line % 8 == 7 ? '\n' : ' ';
        counted += 48 + std::to_string(line).size() + 1; // the pattern has 48 characters
    }
    return text;
}

const QString& hugeDocumentFile(HugeText kind) {
    static QTemporaryDir folder;
    static std::map<HugeText, QString> files;
    auto found = files.find(kind);
    if (found == files.end()) {
        RuzezeRev::IssuesDocumentModel model = SnagwellBench::generateDocument(1000);
        RuzezeRev::Issue& issue = model.issues[model.issues.size() / 2];
        issue.status = RuzezeRev::IssueStatus::open;
        if (kind == HugeText::description) issue.description = hugeText(10'000'000);
        else if (kind == HugeText::notes) issue.notes = hugeText(10'000'000);
        else issue.title = hugeText(1'000'000);
        const QString path = folder.path() + QString("/Huge%1.issues").arg(static_cast<int>(kind));
        std::ofstream(Platform::toPath(path), std::ios::binary) << RuzezeRev::IssuesJSONCoder::encode(model);
        found = files.emplace(kind, path).first;
    }
    return found->second;
}

// Selecting the issue with the huge text, from another one: the detail pane shows it
// and the sidebar paints its row. Going back to the other issue is not timed.
void BM_SelectIssueWithHugeText(benchmark::State& state) {
    const auto kind = static_cast<HugeText>(state.range(0));
    Application application;
    Platform::DocumentWindow* window =
        application.app.documents().openDocument(Platform::toPath(hugeDocumentFile(kind)));
    window->resize(1120, 720);
    Application::settle(window);
    ContentWindow* content = contentOf(window);
    QListView* list = content->issueList();
    auto* model = static_cast<Snagwell::SidebarListModel*>(list->model());
    const RuzezeRev::IssuesDocumentModel& document = content->view().model();
    const RuzezeRev::Issue& huge = document.issues[document.issues.size() / 2];
    const RuzezeRev::Issue& other = document.issues[document.issues.size() / 2 + 1];
    const int hugeRow = model->rowOf(huge.uuid);
    const int otherRow = model->rowOf(other.uuid);
    auto select = [&](int row) {
        list->selectionModel()->setCurrentIndex(model->index(row), QItemSelectionModel::ClearAndSelect);
        list->scrollTo(model->index(row));
        QApplication::processEvents();
        window->repaint();
    };
    for (auto _ : state) {
        state.PauseTiming();
        select(otherRow);
        state.ResumeTiming();
        select(hugeRow);
    }
    state.SetLabel(kind == HugeText::description ? "description of 10M characters"
                   : kind == HugeText::notes     ? "notes of 10M characters, in the notes editor"
                                                 : "title of 1M characters");
}
BENCHMARK(BM_SelectIssueWithHugeText)
    ->Arg(static_cast<int>(HugeText::description))
    ->Arg(static_cast<int>(HugeText::title))
    ->Arg(static_cast<int>(HugeText::notes))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_SidebarScrollPage(benchmark::State& state) {
    Application application;
    Platform::DocumentWindow* window = application.open(static_cast<std::size_t>(state.range(0)));
    QListView* list = contentOf(window)->issueList();
    QScrollBar* bar = list->verticalScrollBar();
    for (auto _ : state) {
        const int target = bar->value() + bar->pageStep();
        bar->setValue(target > bar->maximum() ? 0 : target);
        list->viewport()->repaint();
    }
}
BENCHMARK(BM_SidebarScrollPage)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

// A field of /proc/self/status in bytes ("VmRSS", "VmHWM"); 0 when it cannot be read.
double statusBytes(const std::string& field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(field + ":", 0) == 0) return std::strtod(line.c_str() + field.size() + 1, nullptr) * 1024;
    return 0;
}

// A generated document written by a child process, so that generating it leaves
// nothing behind in this process's memory.
const QString& documentFileWrittenApart(std::size_t issues) {
    static QTemporaryDir folder;
    static std::map<std::size_t, QString> files;
    auto found = files.find(issues);
    if (found == files.end()) {
        const QString path = folder.path() + QString("/Apart-%1.issues").arg(issues);
        QProcess::execute(QCoreApplication::applicationFilePath(), {"--write-document", QString::number(issues), path});
        found = files.emplace(issues, path).first;
    }
    return found->second;
}

// The app's resident memory with the document open, then after typing in the notes,
// against the file's size. Run one size per process for clean figures
// (--benchmark_filter=BM_MemoryOpenAndTyping/100000); "Delta" leaves out what the
// process held before the document was opened.
void BM_MemoryOpenAndTyping(benchmark::State& state) {
    const QString& file = documentFileWrittenApart(static_cast<std::size_t>(state.range(0)));
    const double fileBytes = static_cast<double>(QFileInfo(file).size());
    for (auto _ : state) {
        std::ofstream("/proc/self/clear_refs") << "5"; // restarts the peak
        const double before = statusBytes("VmRSS");
        Application application;
        Platform::DocumentWindow* window = application.open(file);
        if (!window) {
            state.SkipWithError("cannot open the document");
            return;
        }
        application.app.flushWidgetSnapshots();
        const double open = statusBytes("VmRSS");
        ContentWindow* content = contentOf(window);
        selectMiddleIssue(content);
        Application::settle(window);
        QWidget* notes = content->findChild<QWidget*>("notesEditor");
        notes->setFocus();
        for (int i = 0; i < 200; ++i) {
            type(notes, i % 2 ? Qt::Key_Backspace : Qt::Key_A, i % 2 ? QString() : QString("a"));
            QApplication::processEvents();
        }
        application.app.flushWidgetSnapshots();
        const double typing = statusBytes("VmRSS");
        state.counters["fileMB"] = fileBytes / 1e6;
        state.counters["openMB"] = open / 1e6;
        state.counters["typingMB"] = typing / 1e6;
        state.counters["peakMB"] = statusBytes("VmHWM") / 1e6;
        state.counters["modelMB"] = static_cast<double>(Snagwell::heldBytes(content->view().model())) / 1e6;
        state.counters["openPerFile"] = open / fileBytes;
        state.counters["typingPerFile"] = typing / fileBytes;
        state.counters["openDeltaPerFile"] = (open - before) / fileBytes;
        state.counters["typingDeltaPerFile"] = (typing - before) / fileBytes;
    }
}
BENCHMARK(BM_MemoryOpenAndTyping)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

// One document opened, painted and closed, twice over: what the app keeps once its window
// is gone, against the file's size. The budget for the reading's
// buffers is 64 MB plus a quarter of the largest document. One size per process
// (--benchmark_filter=BM_MemoryAfterClosing/100000).
void BM_MemoryAfterClosing(benchmark::State& state) {
    const QString& file = documentFileWrittenApart(static_cast<std::size_t>(state.range(0)));
    const double fileBytes = static_cast<double>(QFileInfo(file).size());
    for (auto _ : state) {
        Application application;
        const double before = statusBytes("VmRSS");
        double afterFirst = 0;
        for (int round = 0; round < 2; ++round) {
            Platform::DocumentWindow* window = application.open(file);
            if (!window) {
                state.SkipWithError("cannot open the document");
                return;
            }
            application.app.flushWidgetSnapshots();
            window->closeWithoutAsking();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QApplication::processEvents();
            if (round == 0) afterFirst = statusBytes("VmRSS");
        }
        const double after = statusBytes("VmRSS");
        state.counters["fileMB"] = fileBytes / 1e6;
        state.counters["keptAfterFirstMB"] = (afterFirst - before) / 1e6;
        state.counters["keptMB"] = (after - before) / 1e6;
        state.counters["budgetMB"] = (64e6 + fileBytes / 4) / 1e6;
        state.counters["peakMB"] = statusBytes("VmHWM") / 1e6;
    }
}
BENCHMARK(BM_MemoryAfterClosing)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

// Another program rewrites the open document 200 times, and the window reloads each
// time: the undo history keeps within its budget, so the app stays near its size.
void BM_MemoryAfterOutsideRewrites(benchmark::State& state) {
    const std::size_t issues = static_cast<std::size_t>(state.range(0));
    const std::string versions[] = {RuzezeRev::IssuesJSONCoder::encode(SnagwellBench::generateDocument(issues, 1)),
                                    RuzezeRev::IssuesJSONCoder::encode(SnagwellBench::generateDocument(issues, 2))};
    QTemporaryDir folder;
    const QString path = folder.path() + "/Rewritten.issues";
    std::ofstream(Platform::toPath(path), std::ios::binary) << versions[0];
    for (auto _ : state) {
        Application application;
        Platform::DocumentWindow* window = application.app.documents().openDocument(Platform::toPath(path));
        Application::settle(window);
        ContentWindow* content = contentOf(window);
        const double open = statusBytes("VmRSS");
        for (int i = 1; i <= 200; ++i) {
            std::ofstream(Platform::toPath(path), std::ios::binary | std::ios::trunc) << versions[i % 2];
            content->view().reloadFromDisk();
            QApplication::processEvents();
        }
        application.app.flushWidgetSnapshots();
        const double rewritten = statusBytes("VmRSS");
        state.counters["fileMB"] = static_cast<double>(versions[0].size()) / 1e6;
        state.counters["openMB"] = open / 1e6;
        state.counters["after200MB"] = rewritten / 1e6;
        state.counters["undoSteps"] = window->undoStack().count();
    }
}
BENCHMARK(BM_MemoryAfterOutsideRewrites)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--write-document") {
        std::ofstream out(argv[3], std::ios::binary);
        out << RuzezeRev::IssuesJSONCoder::encode(SnagwellBench::generateDocument(std::strtoull(argv[2], nullptr, 10)));
        return out ? 0 : 1;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
