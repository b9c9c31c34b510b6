#pragma once

// One open document inside the machinery: its value, its undo stack and how to
// read, write and show it. DocumentController makes them from a DocumentType;
// application code sees only the binding and the DocumentWindow.

#include "Platform/DocumentType.h"

#include <QUndoCommand>
#include <QUndoStack>

#include <memory>
#include <string>

namespace Platform {

class DocumentSession {
public:
    virtual ~DocumentSession() = default;
    virtual void read(const FileWrapper& file) = 0; // replaces the value; throws
    virtual std::string write() const = 0;          // throws
    virtual QWidget* makeContent(std::optional<std::filesystem::path> fileURL, DocumentWindow& window) = 0;
    QUndoStack& undoStack() { return undoStack_; }

protected:
    QUndoStack undoStack_;
};

template <class Doc>
class TypedDocumentSession final : public DocumentSession, public DocumentStore<Doc> {
public:
    explicit TypedDocumentSession(const DocumentType<Doc>& type) : type_(type), value_(type.makeNew()) {}

    void read(const FileWrapper& file) override {
        value_ = type_.read(file);
        undoStack_.clear();
        undoStack_.setClean();
        notifier_.notify();
    }
    std::string write() const override { return type_.write(value_); }
    QWidget* makeContent(std::optional<std::filesystem::path> fileURL, DocumentWindow& window) override {
        return type_.makeContent(DocumentBinding<Doc>(*this), std::move(fileURL), window);
    }

    const Doc& value() const override { return value_; }
    void apply(std::unique_ptr<DocumentChange<Doc>> change) override {
        undoStack_.push(new Command(*this, std::move(change)));
    }
    Subscription subscribe(std::function<void()> onChange) override { return notifier_.subscribe(std::move(onChange)); }

private:
    class Command final : public QUndoCommand {
    public:
        Command(TypedDocumentSession& session, std::unique_ptr<DocumentChange<Doc>> change)
            : QUndoCommand(QString::fromStdString(change->name())), session_(session), change_(std::move(change)) {}
        void redo() override { change_->redo(session_.value_); session_.notifier_.notify(); }
        void undo() override { change_->undo(session_.value_); session_.notifier_.notify(); }
        int id() const override { return 1; } // every change may try to merge; the change decides
        bool mergeWith(const QUndoCommand* other) override {
            return change_->mergeWith(*static_cast<const Command*>(other)->change_);
        }

    private:
        TypedDocumentSession& session_;
        std::unique_ptr<DocumentChange<Doc>> change_;
    };

    const DocumentType<Doc>& type_;
    Doc value_;
    ChangeNotifier notifier_;
};

} // namespace Platform
