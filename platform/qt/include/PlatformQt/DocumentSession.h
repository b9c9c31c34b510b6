#pragma once

// One open document inside the machinery: its value, its undo stack and how to
// read, write and show it. DocumentController makes them from a DocumentType;
// application code sees only the binding and the DocumentWindow.

#include "PlatformCore/FileBaseline.h"
#include "PlatformQt/DocumentType.h"

#include <QUndoCommand>
#include <QUndoStack>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Platform {

class DocumentSession {
public:
    virtual ~DocumentSession() = default;
    virtual void read(const FileWrapper& file) = 0; // replaces the value and takes the baseline; throws
    // What the file's first bytes must pass before the file is read whole.
    virtual FileWrapper::StartCheck startCheck() const { return {}; }
    virtual std::string write() const = 0; // throws
    virtual QWidget* makeContent(std::optional<std::filesystem::path> filePath, DocumentWindow& window) = 0;
    virtual std::uint64_t valueVersion() const = 0;
    // The writer's bytes for the document that a file holds; none when it does not read.
    virtual std::optional<std::string> rewrite(const FileWrapper& file) const = 0;
    QUndoStack& undoStack() { return undoStack_; }

    // What the document last read from or wrote to its file; none while untitled.
    std::optional<FileBaseline>& fileBaseline() { return baseline_; }
    // Whether the file at `path` changed since, by another program.
    bool fileChangedAt(const std::filesystem::path& path) {
        if (!baseline_) return false;
        FileBaseline::Canonical canonical{[this](const FileWrapper& file) { return rewrite(file); },
                                          [this] { return write(); }, valueVersion()};
        return baseline_->changedAt(path, canonical);
    }

protected:
    QUndoStack undoStack_;
    std::optional<FileBaseline> baseline_;
};

template <class Doc>
class TypedDocumentSession final : public DocumentSession, public DocumentStore<Doc> {
public:
    explicit TypedDocumentSession(const DocumentType<Doc>& type) : type_(type), value_(type.makeNew()) {}

    void read(const FileWrapper& file) override {
        value_ = type_.read(file);
        version_ = ++lastVersion_;
        baseline_ = FileBaseline::ofRead(file, version_);
        documentBytes_ = 0;
        undoStack_.clear();
        undoStack_.setClean();
        notifier_.notify();
    }
    FileWrapper::StartCheck startCheck() const override { return type_.startCheck; }
    std::string write() const override { return type_.write(value_); }
    std::optional<std::string> rewrite(const FileWrapper& file) const override {
        try {
            return type_.write(type_.read(file));
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }
    void takeFileBaseline(const FileBaseline& baseline) override { baseline_ = baseline; }
    QWidget* makeContent(std::optional<std::filesystem::path> filePath, DocumentWindow& window) override {
        return type_.makeContent(DocumentBinding<Doc>(*this), std::move(filePath), window);
    }

    const Doc& value() const override { return value_; }
    void apply(std::unique_ptr<DocumentChange<Doc>> change) override {
        undoStack_.push(new Command(*this, Step{std::move(change), 0, 0}));
        trim();
    }
    Subscription subscribe(std::function<void()> onChange) override { return notifier_.subscribe(std::move(onChange)); }
    ChangeNotice<Doc> notice() const override { return notice_; }
    std::uint64_t valueVersion() const override { return version_; }

    // What the undo steps hold, for the budget.
    std::size_t undoBytes() const {
        std::size_t total = 0;
        for (int i = 0; i < undoStack_.count(); ++i) total += commandAt(i).heldBytes();
        return total;
    }

private:
    struct Step {
        std::unique_ptr<DocumentChange<Doc>> change;
        std::uint64_t before; // the value versions on either side of the step
        std::uint64_t after;
    };

    class Command final : public QUndoCommand {
    public:
        Command(TypedDocumentSession& session, Step step)
            : QUndoCommand(QString::fromStdString(step.change->name())), session_(session), step_(std::move(step)) {}
        void redo() override {
            if (session_.replaying_) return; // put back on the stack by trim(), already applied
            step_.change->redo(session_.value_);
            if (step_.after == 0) {
                step_.before = session_.version_;
                step_.after = ++session_.lastVersion_;
            }
            session_.version_ = step_.after;
            session_.notify({step_.change.get(), false});
        }
        void undo() override {
            step_.change->undo(session_.value_);
            session_.version_ = step_.before;
            session_.notify({step_.change.get(), true});
        }
        int id() const override { return 1; } // every change may try to merge; the change decides
        bool mergeWith(const QUndoCommand* other) override {
            if (session_.replaying_) return false;
            const auto* next = static_cast<const Command*>(other);
            if (!step_.change->mergeWith(*next->step_.change)) return false;
            step_.after = next->step_.after;
            return true;
        }
        std::size_t heldBytes() const { return step_.change->heldBytes(); }
        Step release() { return std::move(step_); }

    private:
        TypedDocumentSession& session_;
        Step step_;
    };

    const Command& commandAt(int index) const { return *static_cast<const Command*>(undoStack_.command(index)); }

    void notify(ChangeNotice<Doc> notice) {
        const ChangeNotice<Doc> outer = notice_; // an observer may write again while it is told
        notice_ = notice;
        notifier_.notify();
        notice_ = outer;
    }

    // Keeps the history within its budget. QUndoStack cannot drop its oldest
    // commands, so the steps that stay are put on a fresh stack, unapplied, with
    // the saved state where it was (or unreachable when it went with the dropped).
    void trim() {
        const int count = undoStack_.count();
        std::vector<std::size_t> sizes;
        sizes.reserve(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) sizes.push_back(commandAt(i).heldBytes());
        if (UndoBudget::oldestToDrop(sizes, UndoBudget::forDocument(documentBytes_)) == 0) return;
        using Platform::heldBytes;
        documentBytes_ = heldBytes(value_); // measured only when the steps outgrow the last measure
        const auto drop = static_cast<int>(UndoBudget::oldestToDrop(sizes, UndoBudget::forDocument(documentBytes_)));
        if (drop == 0) return;
        const int clean = undoStack_.cleanIndex();
        std::vector<Step> kept;
        for (int i = drop; i < count; ++i) kept.push_back(const_cast<Command&>(commandAt(i)).release());
        replaying_ = true;
        undoStack_.clear();
        for (std::size_t k = 0; k < kept.size(); ++k) {
            if (clean == drop + static_cast<int>(k)) undoStack_.setClean();
            undoStack_.push(new Command(*this, std::move(kept[k])));
        }
        if (clean == count) undoStack_.setClean();
        else if (clean < drop) undoStack_.resetClean();
        replaying_ = false;
    }

    const DocumentType<Doc>& type_;
    Doc value_;
    std::uint64_t version_ = 0;
    std::uint64_t lastVersion_ = 0;
    std::size_t documentBytes_ = 0;
    bool replaying_ = false;
    ChangeNotice<Doc> notice_;
    ChangeNotifier notifier_;
};

} // namespace Platform
