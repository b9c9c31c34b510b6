/*
 * Writes an IssuesDocumentModel as canonical JSON text into a caller's string. write reserves an
 * estimated size, then a Writer walks the model through a CanonicalJsonWriter, emitting each
 * object's keys in byte order and leaving out absent optional fields. Writer checks the bytes
 * written so far for UTF-8 after each 64 KiB of issues and once more at the end. When a check
 * fails, write runs a second Writer with per-text checks into a separate string, only to name the
 * bad field. Any failure leaves the caller's string empty, and a successful writing ends with one
 * newline.
 */
#include "DocumentWriter.h"

#include "CanonicalJsonWriter.h"
#include "PageFaults.h"
#include "RuzezeRev/TextRules.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <utility>

namespace RuzezeRev {

namespace {

// Thrown when the output holds bytes that are not UTF-8, for a second writing to find them.
struct InvalidOutput {};

// Every function writes one value; members come in byte order of their keys.
//
// A text that is not UTF-8 would make a file that no reader takes. Checking text by text
// costs a call per text; checking the output after every few issues (their ends are ASCII,
// so no character is cut) costs one vectorised pass over bytes still in the cache. A failed
// check throws InvalidOutput, and the document is written again with `checkTexts` to name
// the field.
class Writer {
public:
    // `checkTexts` is handed on to CanonicalJsonWriter; Writer itself checks bytes only in bulk,
    // through checkOutput, which throws InvalidOutput.
    Writer(std::string& out, bool checkTexts) : out_(out), json_(out, checkTexts) {}

    // Top-level keys run export, integrations, issues, labels, milestones, people, project,
    // schemaVersion, which is byte order; a new key must go in at its sorted place, not at the
    // end.
    void document(const IssuesDocumentModel& model) {
        json_.beginObject();
        json_.key("export");
        json_.beginObject();
        json_.key("preambleMarkdown");
        json_.string(model.exportSettings.preambleMarkdown);
        json_.endObject();
        json_.key("integrations");
        integrations(model.integrations);
        json_.key("issues");
        list(model.issues, [this](const Issue& i) {
            issue(i);
            // The check runs only between issues, once at least checkedPiece (65536) bytes have
            // piled up since the last one; e.g. with checked_ at 0 and an issue ending at 70000
            // bytes, bytes 0 to 69999 are scanned and checked_ becomes 70000.
            if (out_.size() - checked_ >= checkedPiece) checkOutput();
        });
        json_.key("labels");
        list(model.labels, [this](const LabelDefinition& label) { this->label(label); });
        json_.key("milestones");
        list(model.milestones, [this](const Milestone& milestone) { this->milestone(milestone); });
        json_.key("people");
        list(model.people, [this](const Person& person) { this->person(person); });
        json_.key("project");
        json_.beginObject();
        json_.key("id");
        json_.uuid(model.project.id);
        json_.key("name");
        json_.string(model.project.name);
        json_.key("summary");
        json_.string(model.project.summary);
        json_.endObject();
        json_.key("schemaVersion");
        json_.integer(model.schemaVersion);
        json_.endObject();
        // This final check covers everything after the last issue check, including the labels,
        // milestones, people and project texts, which get no check of their own.
        checkOutput();
    }

private:
    // 64 KiB: long enough that each check is one long pass, short enough that its bytes are likely
    // still in the cache.
    static constexpr std::size_t checkedPiece = std::size_t{64} << 10;

    // Scans only the bytes from checked_ onward, so each byte is checked once; checked_ advances
    // only when the scan passes.
    void checkOutput() {
        if (!TextRules::isValidUtf8(std::string_view(out_).substr(checked_))) throw InvalidOutput{};
        checked_ = out_.size();
    }

    // Writes items in vector order and calls element() before each one; an empty vector still
    // gives an empty array.
    template <typename T, typename F>
    void list(const std::vector<T>& items, F&& writeItem) {
        json_.beginArray();
        for (const T& item : items) {
            json_.element();
            writeItem(item);
        }
        json_.endArray();
    }

    void texts(const std::vector<std::string>& items) {
        list(items, [this](const std::string& text) { json_.string(text); });
    }

    // An absent value writes no key at all, rather than a null.
    void optionalText(std::string_view key, const std::optional<std::string>& text) {
        if (!text) return;
        json_.key(key);
        json_.string(*text);
    }

    void optionalInstant(std::string_view key, const std::optional<Instant>& instant) {
        if (!instant) return;
        json_.key(key);
        json_.instant(*instant);
    }

    // Each provider object is written only when it is set, so settings with neither give an empty
    // object.
    void integrations(const IntegrationSettings& settings) {
        json_.beginObject();
        if (const auto& azure = settings.azureDevOps) {
            json_.key("azureDevOps");
            json_.beginObject();
            optionalText("areaPath", azure->areaPath);
            json_.key("defaultWorkItemType");
            json_.string(azure->defaultWorkItemType);
            optionalText("iterationPath", azure->iterationPath);
            json_.key("organization");
            json_.string(azure->organization);
            json_.key("project");
            json_.string(azure->project);
            optionalText("team", azure->team);
            json_.endObject();
        }
        if (const auto& github = settings.github) {
            json_.key("github");
            json_.beginObject();
            json_.key("defaultAssignees");
            texts(github->defaultAssignees);
            json_.key("defaultLabels");
            texts(github->defaultLabels);
            optionalText("defaultMilestone", github->defaultMilestone);
            json_.key("owner");
            json_.string(github->owner);
            json_.key("repository");
            json_.string(github->repository);
            json_.endObject();
        }
        json_.endObject();
    }

    void label(const LabelDefinition& label) {
        json_.beginObject();
        optionalText("colorHex", label.colorHex);
        json_.key("description");
        json_.string(label.description);
        json_.key("name");
        json_.string(label.name);
        json_.endObject();
    }

    void milestone(const Milestone& milestone) {
        json_.beginObject();
        optionalInstant("dueOn", milestone.dueOn);
        json_.key("isClosed");
        json_.boolean(milestone.isClosed);
        json_.key("name");
        json_.string(milestone.name);
        json_.endObject();
    }

    void person(const Person& person) {
        json_.beginObject();
        json_.key("displayName");
        json_.string(person.displayName);
        json_.key("email");
        json_.string(person.email);
        json_.key("handle");
        json_.string(person.handle);
        json_.endObject();
    }

    void comment(const Comment& comment) {
        json_.beginObject();
        json_.key("author");
        json_.string(comment.author);
        json_.key("body");
        json_.string(comment.body);
        json_.key("createdAt");
        json_.instant(comment.createdAt);
        json_.key("id");
        json_.uuid(comment.id);
        json_.endObject();
    }

    void relation(const Relation& relation) {
        json_.beginObject();
        json_.key("issueID");
        json_.uuid(relation.issueID);
        json_.key("kind");
        json_.string(rawValue(relation.kind));
        json_.endObject();
    }

    void remoteLink(const RemoteLink& link) {
        json_.beginObject();
        json_.key("identifier");
        json_.string(link.identifier);
        optionalInstant("lastSyncedAt", link.lastSyncedAt);
        json_.key("provider");
        json_.string(link.provider.rawValue());
        optionalInstant("remoteUpdatedAt", link.remoteUpdatedAt);
        if (link.url) {
            json_.key("url");
            json_.string(link.url->absoluteString());
        }
        json_.endObject();
    }

    // Builds the message from the kind of value, e.g. a negative infinity gives "-infinity is not
    // a finite number and has no JSON form"; fail does not return, so the writing stops here.
    [[noreturn]] void nonFiniteEstimate(double value) {
        json_.fail((std::isnan(value) ? std::string("NaN") : std::string(value > 0 ? "+infinity" : "-infinity")) +
                   " is not a finite number and has no JSON form");
    }

    // Issue keys run in byte order from area to uuid; closedAt, estimate, milestone and
    // resolutionKind appear only when set.
    void issue(const Issue& issue) {
        json_.beginObject();
        json_.key("area");
        json_.string(issue.area);
        json_.key("assignees");
        texts(issue.assignees);
        optionalInstant("closedAt", issue.closedAt);
        json_.key("comments");
        list(issue.comments, [this](const Comment& c) { comment(c); });
        json_.key("createdAt");
        json_.instant(issue.createdAt);
        json_.key("description");
        json_.string(issue.description);
        json_.key("environment");
        json_.string(issue.environment);
        if (issue.estimate) {
            json_.key("estimate");
            // Tested before number() because NaN and the infinities have no JSON number form.
            if (!std::isfinite(*issue.estimate)) nonFiniteEstimate(*issue.estimate);
            json_.number(*issue.estimate);
        }
        json_.key("labels");
        texts(issue.labels);
        optionalText("milestone", issue.milestone);
        json_.key("notes");
        json_.string(issue.notes);
        json_.key("number");
        json_.integer(issue.number);
        json_.key("priority");
        json_.string(rawValue(issue.priority));
        json_.key("relations");
        list(issue.relations, [this](const Relation& r) { relation(r); });
        json_.key("remoteLinks");
        list(issue.remoteLinks, [this](const RemoteLink& l) { remoteLink(l); });
        json_.key("reported");
        json_.instant(issue.reported);
        json_.key("reportedBy");
        json_.string(issue.reportedBy);
        json_.key("resolution");
        json_.string(issue.resolution);
        if (issue.resolutionKind) {
            json_.key("resolutionKind");
            json_.string(rawValue(*issue.resolutionKind));
        }
        json_.key("status");
        json_.string(rawValue(issue.status));
        json_.key("stepsToReproduce");
        texts(issue.stepsToReproduce);
        json_.key("title");
        json_.string(issue.title);
        json_.key("type");
        json_.string(rawValue(issue.type));
        json_.key("updatedAt");
        json_.instant(issue.updatedAt);
        json_.key("uuid");
        json_.uuid(issue.uuid);
        json_.endObject();
    }

    std::string& out_;
    // Starts at the string's size when the Writer is made, so a check never rescans bytes that
    // were there before; write clears the string first, so this is 0 there.
    std::size_t checked_ = out_.size();
    CanonicalJsonWriter json_;
};

// Counts each text's bytes plus indent plus 4; e.g. {"ab", "c"} with indent 6 gives (2+6+4) +
// (1+6+4) = 23.
std::size_t textsSize(const std::vector<std::string>& texts, std::size_t indent) {
    std::size_t size = 0;
    for (const std::string& text : texts) size += text.size() + indent + 4;
    return size;
}

// A close upper estimate of the output, so that the string is allocated once in the usual case.
std::size_t expectedSize(const IssuesDocumentModel& model) {
    // A fixed 1024 plus the top-level texts; each record then adds a fixed allowance plus the
    // sizes of its texts, and the total grows by a thirty-second at the end, so 32000 becomes
    // 33000.
    std::size_t size =
        1024 + model.exportSettings.preambleMarkdown.size() + model.project.name.size() + model.project.summary.size();
    for (const LabelDefinition& label : model.labels)
        size += 96 + label.name.size() + label.description.size() + label.colorHex.value_or("").size();
    for (const Milestone& milestone : model.milestones) size += 112 + milestone.name.size();
    for (const Person& person : model.people)
        size += 96 + person.handle.size() + person.displayName.size() + person.email.size();
    if (const auto& github = model.integrations.github)
        size += 256 + github->owner.size() + github->repository.size() + textsSize(github->defaultLabels, 6) +
                textsSize(github->defaultAssignees, 6) + github->defaultMilestone.value_or("").size();
    // Azure DevOps settings add a flat 512, whatever the lengths of their texts.
    if (model.integrations.azureDevOps) size += 512;
    for (const Issue& issue : model.issues) {
        size += 900 + issue.title.size() + issue.area.size() + issue.reportedBy.size() + issue.description.size() +
                issue.environment.size() + issue.notes.size() + issue.resolution.size() +
                issue.milestone.value_or("").size() + textsSize(issue.labels, 6) + textsSize(issue.assignees, 6) +
                textsSize(issue.stepsToReproduce, 6);
        for (const Comment& comment : issue.comments) size += 160 + comment.author.size() + comment.body.size();
        size += issue.relations.size() * 112;
        for (const RemoteLink& link : issue.remoteLinks)
            size += 200 + link.identifier.size() + link.provider.rawValue().size() +
                    (link.url ? link.url->absoluteString().size() : 0);
    }
    // Escapes lengthen texts a little; leave room for them.
    return size + size / 32;
}

// 16 MiB: only a buffer at least this large is faulted in up front.
constexpr std::size_t prefaultedOutput = std::size_t{16} << 20;

} // namespace

// clear() keeps the capacity, so a reused string that is already big enough needs no new
// allocation from reserve.
void DocumentWriter::write(const IssuesDocumentModel& model, std::string& out) {
    out.clear();
    const std::size_t roomBefore = out.capacity();
    out.reserve(expectedSize(model));
    // A fresh large buffer is made resident in one request rather than a fault at every page.
    if (out.capacity() > roomBefore && out.capacity() >= prefaultedOutput) faultIn(out.data(), out.capacity());
    try {
        // The first writing skips per-text checks and relies on the bulk UTF-8 checks.
        Writer(out, false).document(model);
    } catch (const InvalidOutput&) {
        // out is emptied before the second writing, which goes into its own string, so out stays
        // empty whatever that writing does.
        out.clear();
        std::string again;
        try {
            // Written again only to find the field; if this writing fails with a named field, that
            // description is thrown, and otherwise the general UTF-8 message below is.
            Writer(again, true).document(model);
        } catch (CanonicalJsonWriter::Failure& failure) {
            throw WriteFailure{std::move(failure.description)};
        }
        throw WriteFailure{"a text is not valid UTF-8 and has no JSON form"};
    } catch (CanonicalJsonWriter::Failure& failure) {
        out.clear();
        throw WriteFailure{std::move(failure.description)};
    }
    // The newline is added only after a complete writing.
    out += '\n';
}

} // namespace RuzezeRev
