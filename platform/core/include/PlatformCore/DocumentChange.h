#pragma once

// One reversible change of a document value: the unit of undo. Changes carry
// only what they touch (for an issue edit, the old and the new issue), so an
// undo step costs the size of the change, never a copy of the document.
//
//   binding.apply(Platform::makePartChange<IssuesDocument, Issue>(
//       "Edit Issue", [i](IssuesDocument& d) -> Issue& { return d.model.issues[i]; },
//       oldIssue, newIssue, /*mergeKey*/ "notes:" + uuid));
//
// Consecutive changes with the same non-empty merge key (typing in one field)
// merge into one undo step. Each change tells what it holds (`heldBytes`), so
// that the undo history can stay within a budget.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace Platform {

// The memory a value holds, for the undo budget. A type with heap parts gives
// its own overload next to it (found by argument-dependent lookup).
template <class T>
std::size_t heldBytes(const T&) {
    return sizeof(T);
}

template <class Doc>
class DocumentChange {
public:
    virtual ~DocumentChange() = default;
    // The action's name for the Edit menu ("Undo Edit Issue").
    virtual std::string name() const = 0;
    virtual void redo(Doc& document) = 0;
    virtual void undo(Doc& document) = 0;
    // Absorbs `next`, which was applied right after this change; false keeps them apart.
    virtual bool mergeWith(const DocumentChange& /*next*/) { return false; }
    // The memory this step keeps for undo and redo.
    virtual std::size_t heldBytes() const { return sizeof(*this); }
};

// Replaces one part of the document (found by `locate`) with a new value.
template <class Doc, class Part>
class PartChange final : public DocumentChange<Doc> {
public:
    using Locate = std::function<Part&(Doc&)>;

    PartChange(std::string name, Locate locate, Part oldValue, Part newValue, std::string mergeKey = {})
        : name_(std::move(name)), locate_(std::move(locate)), old_(std::move(oldValue)), new_(std::move(newValue)),
          mergeKey_(std::move(mergeKey)) {}

    std::string name() const override { return name_; }
    void redo(Doc& document) override { locate_(document) = new_; }
    void undo(Doc& document) override { locate_(document) = old_; }
    bool mergeWith(const DocumentChange<Doc>& next) override {
        auto* other = dynamic_cast<const PartChange*>(&next);
        if (mergeKey_.empty() || !other || other->mergeKey_ != mergeKey_) return false;
        new_ = other->new_;
        return true;
    }
    std::size_t heldBytes() const override {
        using Platform::heldBytes;
        return sizeof(*this) + heldBytes(old_) + heldBytes(new_);
    }

private:
    std::string name_;
    Locate locate_;
    Part old_;
    Part new_;
    std::string mergeKey_;
};

template <class Doc, class Part>
std::unique_ptr<DocumentChange<Doc>> makePartChange(std::string name, typename PartChange<Doc, Part>::Locate locate,
                                                    Part oldValue, Part newValue, std::string mergeKey = {}) {
    return std::make_unique<PartChange<Doc, Part>>(std::move(name), std::move(locate), std::move(oldValue),
                                                   std::move(newValue), std::move(mergeKey));
}

// A change told as two functions (insert/remove and the like). `capturedBytes`:
// what the functions hold (the removed items, say), for the undo budget.
template <class Doc>
class FunctionChange final : public DocumentChange<Doc> {
public:
    using Step = std::function<void(Doc&)>;
    FunctionChange(std::string name, Step redoStep, Step undoStep, std::size_t capturedBytes = 0)
        : name_(std::move(name)), redo_(std::move(redoStep)), undo_(std::move(undoStep)),
          capturedBytes_(capturedBytes) {}
    std::string name() const override { return name_; }
    void redo(Doc& document) override { redo_(document); }
    void undo(Doc& document) override { undo_(document); }
    std::size_t heldBytes() const override { return sizeof(*this) + capturedBytes_; }

private:
    std::string name_;
    Step redo_;
    Step undo_;
    std::size_t capturedBytes_;
};

template <class Doc>
std::unique_ptr<DocumentChange<Doc>> makeFunctionChange(std::string name, typename FunctionChange<Doc>::Step redoStep,
                                                        typename FunctionChange<Doc>::Step undoStep,
                                                        std::size_t capturedBytes = 0) {
    return std::make_unique<FunctionChange<Doc>>(std::move(name), std::move(redoStep), std::move(undoStep),
                                                 capturedBytes);
}

// Replaces the whole value. The step holds one value, the one not in the
// document: redo and undo swap it in, so no copy of the document is ever made.
template <class Doc>
class WholeValueChange final : public DocumentChange<Doc> {
public:
    WholeValueChange(std::string name, Doc newValue) : name_(std::move(name)), other_(std::move(newValue)) {
        using Platform::heldBytes;
        otherBytes_ = heldBytes(other_);
    }
    std::string name() const override { return name_; }
    void redo(Doc& document) override { swapIn(document); }
    void undo(Doc& document) override { swapIn(document); }
    std::size_t heldBytes() const override { return sizeof(*this) + otherBytes_; }

private:
    void swapIn(Doc& document) {
        using std::swap;
        swap(document, other_);
        using Platform::heldBytes;
        otherBytes_ = heldBytes(other_);
    }
    std::string name_;
    Doc other_;
    std::size_t otherBytes_ = 0;
};

// For rare wholesale changes (a reload, an import), not for typing.
template <class Doc>
std::unique_ptr<DocumentChange<Doc>> makeWholeValueChange(std::string name, Doc newValue) {
    return std::make_unique<WholeValueChange<Doc>>(std::move(name), std::move(newValue));
}

} // namespace Platform
