#include "SkillInstaller.h"

#include "PlatformCore/AtomicFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <system_error>

namespace Snagwell {

namespace {

// The skill, exactly as installed: 259 lines, the last one without a line feed.
constexpr std::string_view skillText = R"SKILL(---
name: issues-file
description: Read and write .issues project files — the JSON issue tracker format used by Snagwell. TRIGGER when the user mentions .issues files, asks about issues in a project, wants to add/update/close/query issues, or you see a *.issues file.
whenToUse: Use whenever you need to read from or write to a .issues file (Snagwell document format).
---

# .issues File Format

`.issues` files are **pretty-printed, diff-friendly JSON** issue trackers that live in project repositories. They are the native format of the Snagwell app.

## Writing rules — always follow these

1. **Sort all JSON keys alphabetically** — the encoder sorts keys; preserve this on every save.
2. **ISO 8601 dates** — all timestamps use the form `"2025-01-15T14:30:00Z"` (UTC, `Z` suffix).
3. **Trailing newline** — the file ends with a single `\n` after the closing `}`.
4. **2-space indentation** — pretty-print with 2 spaces, not tabs.
5. **Unescaped slashes** — forward slashes in URLs are written literally, not as `\/`.
6. **Never change `uuid`** — it is the stable sync identity; changing it breaks relations and remote links.
7. **Always update `updatedAt`** — set it to the current UTC timestamp whenever any issue field changes.

## Root schema

| Key | Type | Description |
|-----|------|-------------|
| `schemaVersion` | `1` | Always `1` for current documents. |
| `project` | ProjectInfo | Project identity. |
| `integrations` | IntegrationSettings | Tracker connection coordinates. |
| `labels` | LabelDefinition[] | Cached label catalog. |
| `milestones` | Milestone[] | Cached milestone catalog. |
| `people` | Person[] | Cached people catalog. |
| `export` | ExportSettings | Markdown export settings. |
| `issues` | Issue[] | All issues (open and resolved, in document order). |

## Issue schema

All fields have defaults and are optional on decode, but **write every field on every save**.

| Key | Type | Default | Notes |
|-----|------|---------|-------|
| `uuid` | UUID string | new UUID | **Never change.** Stable sync ID. |
| `number` | integer | — | Human display number. Next = max existing + 1. |
| `title` | string | `""` | Short description. |
| `type` | string | `"task"` | See enum below. |
| `priority` | string | `"medium"` | See enum below. |
| `status` | string | `"open"` | See enum below. |
| `resolutionKind` | string or null | `null` | See enum below. Set when closing. |
| `labels` | string[] | `[]` | Label names from the catalog. |
| `assignees` | string[] | `[]` | Handles from the people catalog. |
| `milestone` | string or null | `null` | Milestone name from the catalog. |
| `area` | string | `""` | Functional area (e.g. "Networking"). |
| `estimate` | number or null | `null` | Effort estimate (points, hours, etc.). |
| `reportedBy` | string | `""` | Reporter handle. |
| `reported` | ISO-8601 | now | When the issue was first reported. |
| `createdAt` | ISO-8601 | now | When the document entry was created. |
| `updatedAt` | ISO-8601 | now | **Update on every change.** |
| `closedAt` | ISO-8601 or null | `null` | Set when status → `"resolved"`. |
| `description` | string | `""` | Full problem description. |
| `stepsToReproduce` | string[] | `[]` | Ordered reproduction steps. |
| `environment` | string | `""` | OS, device, version, etc. |
| `notes` | string | `""` | Investigation findings. |
| `resolution` | string | `""` | How it was fixed (fill on close). |
| `comments` | Comment[] | `[]` | Discussion thread. |
| `relations` | Relation[] | `[]` | Links to other issues in this document. |
| `remoteLinks` | RemoteLink[] | `[]` | Links to GitHub / Azure DevOps items. |

### Enum values

**`type`:** `"bug"` · `"feature"` · `"task"` · `"question"` — default: `"task"`

**`priority`:** `"low"` · `"medium"` · `"high"` · `"critical"` — default: `"medium"`

**`status`:** `"open"` · `"inProgress"` · `"blocked"` · `"resolved"` — default: `"open"`

**`resolutionKind`:** `"fixed"` · `"wontFix"` · `"duplicate"` · `"cannotReproduce"` · `"byDesign"` · `null` — default: `null`

## Sub-type schemas

### Comment

```json
{
  "author": "handle",
  "body": "Comment text.",
  "createdAt": "2025-01-15T14:30:00Z",
  "id": "UUID"
}
```

### Relation

```json
{
  "issueID": "UUID-of-related-issue",
  "kind": "relatedTo"
}
```

**`kind`:** `"blocks"` · `"blockedBy"` · `"duplicateOf"` · `"relatedTo"` · `"parent"` · `"child"` — default: `"relatedTo"`

### RemoteLink

```json
{
  "identifier": "123",
  "lastSyncedAt": null,
  "provider": "github",
  "remoteUpdatedAt": null,
  "url": "https://github.com/MyOrg/my-repo/issues/123"
}
```

**`provider`:** `"github"` · `"azureDevOps"`

### LabelDefinition

```json
{
  "colorHex": "d73a4a",
  "description": "Something isn't working",
  "name": "bug"
}
```

### Milestone

```json
{
  "dueOn": "2025-03-01T00:00:00Z",
  "isClosed": false,
  "name": "v1.0"
}
```

### Person

```json
{
  "displayName": "Jane Smith",
  "email": "jane@example.com",
  "handle": "jane"
}
```

## Integration schemas (both default to `null` when unconfigured)

### GitHub

```json
{
  "defaultAssignees": [],
  "defaultLabels": ["bug"],
  "defaultMilestone": null,
  "owner": "MyOrg",
  "repository": "my-repo"
}
```

### Azure DevOps

```json
{
  "areaPath": null,
  "defaultWorkItemType": "Issue",
  "iterationPath": null,
  "organization": "my-org",
  "project": "MyProject",
  "team": null
}
```

## Common operations

### Add a new issue

1. Find `max(issues[*].number)` and add 1 for the new `number`.
2. Generate a new UUID for `uuid`.
3. Set `createdAt`, `updatedAt`, and `reported` to the current UTC timestamp.
4. Set all other fields to their defaults (empty strings, empty arrays, null for optionals).
5. Append to the `"issues"` array (document order = insertion order).
6. Re-sort all JSON keys alphabetically before saving.

### Close an issue

1. Set `status` → `"resolved"`.
2. Set `resolutionKind` → the appropriate value (`"fixed"`, `"wontFix"`, etc.).
3. Set `closedAt` → current UTC timestamp.
4. Set `updatedAt` → current UTC timestamp.
5. Fill `resolution` with a description of what was done.

### Update any field

Set `updatedAt` → current UTC timestamp. Leave all other fields unchanged unless the user asked to change them.

### Add a comment

Append to `comments` with a new UUID `id`, the author handle, current UTC `createdAt`, and the comment body.
Set `updatedAt` on the parent issue.

## Minimal example

```json
{
  "export": {
    "preambleMarkdown": "# Issues\n\nA running log of known issues.\n"
  },
  "integrations": {
    "azureDevOps": null,
    "github": null
  },
  "issues": [
    {
      "area": "",
      "assignees": [],
      "closedAt": null,
      "comments": [],
      "createdAt": "2025-01-15T09:00:00Z",
      "description": "The login button does nothing when tapped.",
      "environment": "iOS 18, iPhone 15 Pro",
      "estimate": null,
      "labels": [],
      "milestone": null,
      "notes": "",
      "number": 1,
      "priority": "high",
      "relations": [],
      "remoteLinks": [],
      "reportedBy": "jane",
      "reported": "2025-01-15T00:00:00Z",
      "resolution": "",
      "resolutionKind": null,
      "status": "open",
      "stepsToReproduce": [
        "Open the app.",
        "Tap the Login button.",
        "Nothing happens."
      ],
      "title": "Login button does nothing",
      "type": "bug",
      "updatedAt": "2025-01-15T09:00:00Z",
      "uuid": "550e8400-e29b-41d4-a716-446655440001"
    }
  ],
  "labels": [],
  "milestones": [],
  "people": [
    {
      "displayName": "Jane Smith",
      "email": "jane@example.com",
      "handle": "jane"
    }
  ],
  "project": {
    "id": "550e8400-e29b-41d4-a716-446655440000",
    "name": "My App",
    "summary": "Issue tracker for My App."
  },
  "schemaVersion": 1
}
```)SKILL";

using Platform::FileError;

// A file descriptor closed on every path out.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd = -1) : fd_(fd) {}
    ~FileDescriptor() { reset(); }
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    FileDescriptor& operator=(FileDescriptor&& other) noexcept {
        if (this != &other) {
            reset();
            fd_ = other.fd_;
            other.fd_ = -1;
        }
        return *this;
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    void reset() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

private:
    int fd_;
};

std::vector<std::string> pathPieces(std::string_view relativePath) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (start <= relativePath.size()) {
        const std::size_t slash = relativePath.find('/', start);
        const std::size_t end = slash == std::string_view::npos ? relativePath.size() : slash;
        if (end > start) pieces.emplace_back(relativePath.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

struct FolderIdentity {
    dev_t device;
    ino_t inode;
    friend bool operator==(const FolderIdentity&, const FolderIdentity&) = default;
};

std::optional<FolderIdentity> identityOf(int fd) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) return std::nullopt;
    return FolderIdentity{info.st_dev, info.st_ino};
}

// Whether the open folder `fd` is `root` or lies below it, found by walking up
// its parents from the descriptor itself, so no path is looked up twice.
bool liesWithin(int fd, const FolderIdentity& root) {
    constexpr int deepestFolder = 4096;
    FileDescriptor current(::fcntl(fd, F_DUPFD_CLOEXEC, 0));
    for (int depth = 0; current.valid() && depth < deepestFolder; ++depth) {
        const std::optional<FolderIdentity> here = identityOf(current.get());
        if (!here) return false;
        if (*here == root) return true;
        FileDescriptor parent(::openat(current.get(), "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (!parent.valid()) return false;
        if (identityOf(parent.get()) == here) return false; // the top of the file system
        current = std::move(parent);
    }
    return false;
}

// Opens (creating when missing) the folder `name` inside `parent`, which is
// `path` on screen. A symbolic link in the folder's place is followed only when
// it leads to the chosen folder or below it (a link between tool folders of the
// same project, say); one that leads elsewhere or to nothing is refused, naming
// the link: a cloned repository must not send the write outside the project.
FileDescriptor openChildFolder(int parent, const std::string& name, const std::filesystem::path& path, const FolderIdentity& root) {
    if (::mkdirat(parent, name.c_str(), 0777) != 0 && errno != EEXIST)
        throw FileError::fromErrno(errno, true, path.string(), FileError::Item::folder);
    const int fd = ::openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0) return FileDescriptor(fd);
    const int error = errno;
    struct stat info {};
    if (::fstatat(parent, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISLNK(info.st_mode))
        throw FileError::fromErrno(error, true, path.string(), FileError::Item::folder);

    FileDescriptor target(::openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!target.valid()) {
        const int targetError = errno;
        if (targetError == ENOENT) throw FileError(FileError::Code::fileWriteLinkBroken, path.string(), {}, FileError::Item::folder);
        throw FileError::fromErrno(targetError, true, path.string(), FileError::Item::folder);
    }
    if (!liesWithin(target.get(), root))
        throw FileError(FileError::Code::fileWriteLinkLeavesFolder, path.string(), {}, FileError::Item::folder);
    return target;
}

} // namespace

std::string_view ClaudeSkill::displayName(AIEngine engine) {
    switch (engine) {
    case AIEngine::claudeCode: return "Claude Code";
    case AIEngine::cursor: return "Cursor";
    case AIEngine::windsurf: return "Windsurf";
    }
    return {};
}

std::string_view ClaudeSkill::relativePath(AIEngine engine) {
    switch (engine) {
    case AIEngine::claudeCode: return ".claude/commands/issues.md";
    case AIEngine::cursor: return ".cursor/rules/issues.mdc";
    case AIEngine::windsurf: return ".windsurf/rules/issues.md";
    }
    return {};
}

std::string_view ClaudeSkill::documentText() { return skillText; }

std::optional<std::string> ClaudeSkill::InstallError::description() const {
    if (kind_ == Kind::cancelled || !underlying_) return std::nullopt;
    return underlying_->description();
}

ClaudeSkill::FolderChooserRequest ClaudeSkill::folderChooserRequest(AIEngine engine) {
    return {"Install Skill", "Choose the project root folder. The skill will be written to " +
                                 std::string(relativePath(engine)) + " inside it."};
}

ClaudeSkill::InstallResult ClaudeSkill::install(AIEngine engine, const FolderChooser& chooseFolder) {
    const std::optional<std::filesystem::path> folder = chooseFolder ? chooseFolder(folderChooserRequest(engine)) : std::nullopt;
    if (!folder || folder->empty()) return InstallError::cancelled();
    return installInto(*folder, engine);
}

ClaudeSkill::InstallResult ClaudeSkill::installInto(const std::filesystem::path& projectFolder, AIEngine engine) {
    std::vector<std::string> folders = pathPieces(relativePath(engine));
    const std::string fileName = folders.empty() ? std::string("issues.md") : folders.back();
    if (!folders.empty()) folders.pop_back();

    std::filesystem::path location = projectFolder;
    for (const auto& folder : folders) location /= folder;
    location /= fileName;

    try {
        // The chosen folder itself is the user's: it may be, or lie below, a link.
        std::error_code error;
        std::filesystem::create_directories(projectFolder, error);
        if (error) throw FileError::fromErrno(error.value(), true, projectFolder.string(), FileError::Item::folder);
        FileDescriptor current(::open(projectFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (!current.valid()) throw FileError::fromErrno(errno, true, projectFolder.string(), FileError::Item::folder);
        const std::optional<FolderIdentity> root = identityOf(current.get());
        if (!root) throw FileError::fromErrno(errno, true, projectFolder.string(), FileError::Item::folder);
        std::filesystem::path shown = projectFolder;
        for (const auto& folder : folders) {
            shown /= folder;
            current = openChildFolder(current.get(), folder, shown, *root);
        }
        // A link at the destination is replaced by the file rather than written through, wherever it leads.
        Platform::AtomicFile::replaceAt(current.get(), fileName, documentText(), location.string());
    } catch (const FileError& error) {
        return InstallError::writeFailed(error);
    }
    return location;
}

const std::vector<Platform::ContentType>& ClaudeSkillDocument::readableContentTypes() {
    static const std::vector<Platform::ContentType> types{Platform::ContentType::plainText()};
    return types;
}

const std::vector<Platform::ContentType>& ClaudeSkillDocument::writableContentTypes() { return readableContentTypes(); }

} // namespace Snagwell
