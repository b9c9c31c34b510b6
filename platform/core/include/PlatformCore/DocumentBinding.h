#pragma once

// The two-way binding a document window's content gets to its document value.
// Reading is `value()`; writing goes through `apply` (a reversible change, the
// normal way) or `set` (a whole new value). Every write marks the document
// modified and records one undo step; `onChange` runs after every change,
// including undo, redo and revert, never for the first value. While it runs,
// `notice()` tells which change it was, so an observer can follow a small
// change without looking at the whole document.
//
// `valueVersion()` numbers the document's values: every write gives a new
// number, and undo or redo bring back the number of the value they bring back.
// A holder that remembers the number knows, without keeping a copy, whether
// the document still holds that value.
//
// The undo history keeps within Platform::UndoBudget: the oldest steps go first.
//
// A content that reads the document's file itself (a reload) tells the store
// with `takeFileBaseline`, so that the next save knows the file holds it.
//
// The document machinery (Qt) implements DocumentStore; `LocalDocumentStore`
// is a plain one for tests and for logic that runs without a window.

#include "PlatformCore/DocumentChange.h"
#include "PlatformCore/FileBaseline.h"
#include "PlatformCore/Subscription.h"
#include "PlatformCore/UndoBudget.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <vector>

namespace Platform {

// What the observers of a store are told about the change they are notified of.
template <class Doc>
struct ChangeNotice {
    const DocumentChange<Doc>* change = nullptr; // none: the value was replaced outside any change (read, revert)
    bool undone = false;                         // the change was undone rather than applied or redone
};

template <class Doc>
class DocumentStore {
public:
    virtual ~DocumentStore() = default;
    virtual const Doc& value() const = 0;
    virtual void apply(std::unique_ptr<DocumentChange<Doc>> change) = 0;
    virtual Subscription subscribe(std::function<void()> onChange) = 0;
    virtual ChangeNotice<Doc> notice() const = 0;
    virtual std::uint64_t valueVersion() const = 0;
    virtual void takeFileBaseline(const FileBaseline&) {}
};

template <class Doc>
class DocumentBinding {
public:
    explicit DocumentBinding(DocumentStore<Doc>& store) : store_(&store) {}

    const Doc& value() const { return store_->value(); }
    void apply(std::unique_ptr<DocumentChange<Doc>> change) { store_->apply(std::move(change)); }
    // Writes a whole new value; the undo step keeps the old one.
    void set(Doc newValue, std::string actionName = "Change") {
        store_->apply(makeWholeValueChange<Doc>(std::move(actionName), std::move(newValue)));
    }
    [[nodiscard]] Subscription onChange(std::function<void()> action) { return store_->subscribe(std::move(action)); }
    ChangeNotice<Doc> notice() const { return store_->notice(); }
    std::uint64_t valueVersion() const { return store_->valueVersion(); }
    void takeFileBaseline(const FileBaseline& baseline) { store_->takeFileBaseline(baseline); }

private:
    DocumentStore<Doc>* store_;
};

// Observers of one store; tolerant of observers that unsubscribe while being notified.
class ChangeNotifier {
public:
    Subscription subscribe(std::function<void()> action) {
        auto it = observers_->insert(observers_->end(), std::move(action));
        std::weak_ptr<std::list<std::function<void()>>> weak = observers_;
        return Subscription([weak, it] {
            if (auto list = weak.lock()) list->erase(it);
        });
    }
    void notify() const {
        auto snapshot = observers_; // keeps the list alive if an observer ends the store
        std::vector<std::function<void()>> actions(snapshot->begin(), snapshot->end());
        for (auto& action : actions) action();
    }

private:
    std::shared_ptr<std::list<std::function<void()>>> observers_ = std::make_shared<std::list<std::function<void()>>>();
};

// A store without the machinery: applies changes at once and keeps a plain undo history.
template <class Doc>
class LocalDocumentStore final : public DocumentStore<Doc> {
public:
    explicit LocalDocumentStore(Doc initial) : value_(std::move(initial)) {}

    const Doc& value() const override { return value_; }
    void apply(std::unique_ptr<DocumentChange<Doc>> change) override {
        change->redo(value_);
        redoable_.clear();
        const std::uint64_t before = version_;
        version_ = ++lastVersion_;
        if (undoable_.empty() || !undoable_.back().change->mergeWith(*change)) {
            undoable_.push_back({std::move(change), before, version_});
            trim();
        } else {
            undoable_.back().after = version_;
        }
        ++writes_;
        notify({undoable_.back().change.get(), false});
    }
    Subscription subscribe(std::function<void()> onChange) override { return notifier_.subscribe(std::move(onChange)); }
    ChangeNotice<Doc> notice() const override { return notice_; }
    std::uint64_t valueVersion() const override { return version_; }

    DocumentBinding<Doc> binding() { return DocumentBinding<Doc>(*this); }
    bool undo() {
        if (undoable_.empty()) return false;
        Step step = std::move(undoable_.back());
        undoable_.pop_back();
        step.change->undo(value_);
        version_ = step.before;
        redoable_.push_back(std::move(step));
        notify({redoable_.back().change.get(), true});
        return true;
    }
    bool redo() {
        if (redoable_.empty()) return false;
        Step step = std::move(redoable_.back());
        redoable_.pop_back();
        step.change->redo(value_);
        version_ = step.after;
        undoable_.push_back(std::move(step));
        notify({undoable_.back().change.get(), false});
        return true;
    }
    // Writes through the binding so far (merged or not).
    std::size_t writeCount() const { return writes_; }
    std::size_t undoCount() const { return undoable_.size(); }
    // What the undo steps hold, for the budget.
    std::size_t undoBytes() const {
        std::size_t total = 0;
        for (const Step& step : undoable_) total += step.change->heldBytes();
        return total;
    }

private:
    struct Step {
        std::unique_ptr<DocumentChange<Doc>> change;
        std::uint64_t before;
        std::uint64_t after;
    };

    void notify(ChangeNotice<Doc> notice) {
        const ChangeNotice<Doc> outer = notice_; // an observer may write again while it is told
        notice_ = notice;
        notifier_.notify();
        notice_ = outer;
    }
    void trim() {
        std::vector<std::size_t> sizes;
        sizes.reserve(undoable_.size());
        for (const Step& step : undoable_) sizes.push_back(step.change->heldBytes());
        if (UndoBudget::oldestToDrop(sizes, UndoBudget::forDocument(documentBytes_)) == 0) return;
        using Platform::heldBytes;
        documentBytes_ = heldBytes(value_); // measured only when the steps outgrow the last measure
        const std::size_t drop = UndoBudget::oldestToDrop(sizes, UndoBudget::forDocument(documentBytes_));
        undoable_.erase(undoable_.begin(), undoable_.begin() + static_cast<std::ptrdiff_t>(drop));
    }

    Doc value_;
    std::vector<Step> undoable_;
    std::vector<Step> redoable_;
    std::size_t writes_ = 0;
    std::size_t documentBytes_ = 0;
    std::uint64_t version_ = 0;
    std::uint64_t lastVersion_ = 0;
    ChangeNotice<Doc> notice_;
    ChangeNotifier notifier_;
};

} // namespace Platform
