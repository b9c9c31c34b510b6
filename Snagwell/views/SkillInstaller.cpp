#include "SnagwellViews/SkillInstaller.h"

#include "EmbeddedText/issuesSkill.h"
#include "PlatformCore/AtomicFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <system_error>

namespace Snagwell {

namespace {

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
FileDescriptor openChildFolder(int parent, const std::string& name, const std::filesystem::path& path,
                               const FolderIdentity& root) {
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
        if (targetError == ENOENT)
            throw FileError(FileError::Code::fileWriteLinkBroken, path.string(), {}, FileError::Item::folder);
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

// The skill, exactly as installed: resources/issues-skill.md, 259 lines, the last one without a line feed.
std::string_view ClaudeSkill::documentText() { return EmbeddedText::issuesSkill; }

std::optional<std::string> ClaudeSkill::InstallError::description() const {
    if (kind_ == Kind::cancelled || !underlying_) return std::nullopt;
    return underlying_->description();
}

ClaudeSkill::FolderChooserRequest ClaudeSkill::folderChooserRequest(AIEngine engine) {
    return {"Install Skill", "Choose the project root folder. The skill will be written to " +
                                 std::string(relativePath(engine)) + " inside it."};
}

ClaudeSkill::InstallResult ClaudeSkill::install(AIEngine engine, const FolderChooser& chooseFolder) {
    const std::optional<std::filesystem::path> folder =
        chooseFolder ? chooseFolder(folderChooserRequest(engine)) : std::nullopt;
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
