/*
 * Estimates the memory an issues document holds by adding each object's sizeof to the heap buffers
 * of its strings and vectors, summed from strings up through issues to the model. A string adds
 * heap only when its capacity exceeds 15, plus one byte for the terminator. Vectors count their
 * capacity, not their size, so reserved but unused slots are included.
 */
#include "SnagwellDocuments/HeldBytes.h"

#include <string>
#include <vector>

namespace Snagwell {

namespace {

// Short texts live inside the string itself; longer ones take their capacity on the heap.
std::size_t heap(const std::string& text) { return text.capacity() > 15 ? text.capacity() + 1 : 0; }

// Example: capacity 4 holding two strings of capacity 30 gives 4 * sizeof(std::string) + 31 + 31.
std::size_t heap(const std::vector<std::string>& texts) {
    std::size_t bytes = texts.capacity() * sizeof(std::string);
    for (const std::string& text : texts) bytes += heap(text);
    return bytes;
}

} // namespace

std::size_t heldBytes(const RuzezeRev::Issue& issue) {
    std::size_t bytes = sizeof(issue) + heap(issue.title) + heap(issue.labels) + heap(issue.assignees) +
                        heap(issue.area) + heap(issue.reportedBy) + heap(issue.description) +
                        heap(issue.stepsToReproduce) + heap(issue.environment) + heap(issue.notes) +
                        heap(issue.resolution);
    if (issue.milestone) bytes += heap(*issue.milestone);
    // Comment and link slots are counted by capacity, and their strings are counted one by one.
    // Relations add only their slots.
    bytes += issue.comments.capacity() * sizeof(RuzezeRev::Comment);
    for (const RuzezeRev::Comment& comment : issue.comments) bytes += heap(comment.author) + heap(comment.body);
    bytes += issue.relations.capacity() * sizeof(RuzezeRev::Relation);
    bytes += issue.remoteLinks.capacity() * sizeof(RuzezeRev::RemoteLink);
    for (const RuzezeRev::RemoteLink& link : issue.remoteLinks) bytes += heap(link.identifier);
    return bytes;
}

std::size_t heldBytes(const RuzezeRev::IssuesDocumentModel& model) {
    std::size_t bytes = sizeof(model) + heap(model.project.name) + heap(model.project.summary) +
                        heap(model.exportSettings.preambleMarkdown);
    for (const auto& label : model.labels) bytes += sizeof(label) + heap(label.name) + heap(label.description);
    for (const auto& milestone : model.milestones) bytes += sizeof(milestone) + heap(milestone.name);
    for (const auto& person : model.people)
        bytes += sizeof(person) + heap(person.handle) + heap(person.displayName) + heap(person.email);
    // Only the unused issue slots are counted here, because heldBytes(issue) already adds sizeof
    // for each stored issue; counting full capacity would count those twice.
    bytes += (model.issues.capacity() - model.issues.size()) * sizeof(RuzezeRev::Issue);
    for (const RuzezeRev::Issue& issue : model.issues) bytes += heldBytes(issue);
    return bytes;
}

std::size_t heldBytes(const IssuesDocument& document) { return heldBytes(document.model); }

} // namespace Snagwell
