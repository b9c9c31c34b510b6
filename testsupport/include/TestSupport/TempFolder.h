#pragma once

// A fresh folder of its own under the system's temporary folder ($TMPDIR or
// /tmp), removed with all it holds when the value goes. Every test that needs
// files makes one, so that no two tests, nor two runs at once, share a name.
//
//   TestSupport::TempFolder folder("settings-suite");
//   std::ofstream(folder.path() / "doc.issues") << "{}";

#include <stdlib.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>

namespace TestSupport {

class TempFolder {
public:
    // `prefix` starts the folder's name, so that a left-over folder tells whose it was.
    explicit TempFolder(const std::string& prefix = "snagwell-test") {
        std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        if (!::mkdtemp(pattern.data())) throw std::system_error(errno, std::generic_category(), "mkdtemp " + pattern);
        path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // A path inside the folder; nothing is made there.
    std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

} // namespace TestSupport
