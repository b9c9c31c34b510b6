#pragma once

// The two-way binding a document window's content gets to its document value.
// Reading is `value()`; writing goes through `apply` (a reversible change, the
// normal way) or `set` (a whole new value). Every write marks the document
// modified and records one undo step; `onChange` runs after every change,
// including undo, redo and revert, never for the first value.
//
// The document machinery (Qt) implements DocumentStore; `LocalDocumentStore`
// is a plain one for tests and for logic that runs without a window.

#include "Platform/DocumentChange.h"
#include "Platform/Subscription.h"

#include <cstddef>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <vector>

namespace Platform {

template <class Doc>
class DocumentStore {
public:
    virtual ~DocumentStore() = default;
    virtual const Doc& value() const = 0;
    virtual void apply(std::unique_ptr<DocumentChange<Doc>> change) = 0;
    virtual Subscription subscribe(std::function<void()> onChange) = 0;
};

template <class Doc>
class DocumentBinding {
public:
    explicit DocumentBinding(DocumentStore<Doc>& store) : store_(&store) {}

    const Doc& value() const { return store_->value(); }
    void apply(std::unique_ptr<DocumentChange<Doc>> change) { store_->apply(std::move(change)); }
    // Writes a whole new value; the undo step keeps the old one.
    void set(Doc newValue, std::string actionName = "Change") {
        store_->apply(makeWholeValueChange<Doc>(std::move(actionName), value(), std::move(newValue)));
    }
    [[nodiscard]] Subscription onChange(std::function<void()> action) { return store_->subscribe(std::move(action)); }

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
        if (undoable_.empty() || !undoable_.back()->mergeWith(*change)) undoable_.push_back(std::move(change));
        ++writes_;
        notifier_.notify();
    }
    Subscription subscribe(std::function<void()> onChange) override { return notifier_.subscribe(std::move(onChange)); }

    DocumentBinding<Doc> binding() { return DocumentBinding<Doc>(*this); }
    bool undo() {
        if (undoable_.empty()) return false;
        undoable_.back()->undo(value_);
        redoable_.push_back(std::move(undoable_.back()));
        undoable_.pop_back();
        notifier_.notify();
        return true;
    }
    bool redo() {
        if (redoable_.empty()) return false;
        redoable_.back()->redo(value_);
        undoable_.push_back(std::move(redoable_.back()));
        redoable_.pop_back();
        notifier_.notify();
        return true;
    }
    // Writes through the binding so far (merged or not).
    std::size_t writeCount() const { return writes_; }
    std::size_t undoCount() const { return undoable_.size(); }

private:
    Doc value_;
    std::vector<std::unique_ptr<DocumentChange<Doc>>> undoable_;
    std::vector<std::unique_ptr<DocumentChange<Doc>>> redoable_;
    std::size_t writes_ = 0;
    ChangeNotifier notifier_;
};

} // namespace Platform
