#pragma once

// The AI-assistant skill: one fixed Markdown text about the `.issues` format,
// installed at a fixed path below a project folder the user chooses, or handed
// to a save panel as a file document. The relative paths are constants: nothing
// from a document can change where the file goes.

#include "PlatformCore/ContentType.h"
#include "PlatformCore/FileError.h"
#include "PlatformCore/FileWrapper.h"

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Snagwell {

struct ClaudeSkill {
    enum class AIEngine { claudeCode, cursor, windsurf };

    static constexpr std::array<AIEngine, 3> allEngines{AIEngine::claudeCode, AIEngine::cursor, AIEngine::windsurf};
    static std::string_view displayName(AIEngine engine);
    // Inside the chosen project folder, "/"-separated.
    static std::string_view relativePath(AIEngine engine);

    // The skill text: UTF-8, no byte-order mark, no final line feed.
    static std::string_view documentText();

    class InstallError {
    public:
        enum class Kind { writeFailed, cancelled };

        static InstallError cancelled() { return InstallError(Kind::cancelled, std::nullopt); }
        static InstallError writeFailed(Platform::FileError error) {
            return InstallError(Kind::writeFailed, std::move(error));
        }

        Kind kind() const { return kind_; }
        // The carried error of writeFailed; none for cancelled.
        const std::optional<Platform::FileError>& underlying() const { return underlying_; }
        // writeFailed: the carried error's description; cancelled: none.
        std::optional<std::string> description() const;

    private:
        InstallError(Kind kind, std::optional<Platform::FileError> underlying)
            : kind_(kind), underlying_(std::move(underlying)) {}
        Kind kind_;
        std::optional<Platform::FileError> underlying_;
    };

    // The written file's location, or why there is none.
    using InstallResult = std::variant<std::filesystem::path, InstallError>;

    // What the modal folder chooser is told: the confirm button's title and a message.
    struct FolderChooserRequest {
        std::string prompt;
        std::string message;
        friend bool operator==(const FolderChooserRequest&, const FolderChooserRequest&) = default;
    };
    // Shows the modal folder chooser; none when the user dismissed it.
    using FolderChooser = std::function<std::optional<std::filesystem::path>(const FolderChooserRequest&)>;

    static FolderChooserRequest folderChooserRequest(AIEngine engine);

    // Asks for the project folder, then writes the skill below it.
    static InstallResult install(AIEngine engine, const FolderChooser& chooseFolder);
    // Creates the engine's folders below `projectFolder` and writes the skill there atomically.
    // `projectFolder` may itself be a link; a link in a tool folder's place is followed only
    // while it leads to `projectFolder` or below it, and a link at the file's place is replaced.
    // Errors name the full path of the file or folder that failed.
    static InstallResult installInto(const std::filesystem::path& projectFolder, AIEngine engine);
};

// The payload of "Save Skill File…": always the fixed text, whatever it is read from.
struct ClaudeSkillDocument {
    static const std::vector<Platform::ContentType>& readableContentTypes();
    static const std::vector<Platform::ContentType>& writableContentTypes();

    static ClaudeSkillDocument read(const Platform::FileWrapper&) { return {}; }
    std::string fileContents() const { return std::string(ClaudeSkill::documentText()); }
};

} // namespace Snagwell
