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
// merge into one undo step.

#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace Platform {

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

// A change told as two functions (insert/remove and the like).
template <class Doc>
class FunctionChange final : public DocumentChange<Doc> {
public:
    using Step = std::function<void(Doc&)>;
    FunctionChange(std::string name, Step redoStep, Step undoStep)
        : name_(std::move(name)), redo_(std::move(redoStep)), undo_(std::move(undoStep)) {}
    std::string name() const override { return name_; }
    void redo(Doc& document) override { redo_(document); }
    void undo(Doc& document) override { undo_(document); }

private:
    std::string name_;
    Step redo_;
    Step undo_;
};

template <class Doc>
std::unique_ptr<DocumentChange<Doc>> makeFunctionChange(std::string name, typename FunctionChange<Doc>::Step redoStep,
                                                        typename FunctionChange<Doc>::Step undoStep) {
    return std::make_unique<FunctionChange<Doc>>(std::move(name), std::move(redoStep), std::move(undoStep));
}

// Replaces the whole value; for rare wholesale changes (an import), not for typing.
template <class Doc>
std::unique_ptr<DocumentChange<Doc>> makeWholeValueChange(std::string name, Doc oldValue, Doc newValue) {
    return makePartChange<Doc, Doc>(std::move(name), [](Doc& d) -> Doc& { return d; }, std::move(oldValue),
                                    std::move(newValue));
}

} // namespace Platform
