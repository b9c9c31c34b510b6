#pragma once

// Access to a file the user chose. Linux programs are not sandboxed, so access
// is always granted and ending it does nothing; callers still pair begin/end
// (or hold a scope) so that the code reads like the rule it follows.

#include <filesystem>

namespace Platform {

class SecurityScopedAccess {
public:
    static bool begin(const std::filesystem::path&) { return true; }
    static void end(const std::filesystem::path&) {}

    // Begins access on construction and ends it, when granted, on destruction.
    explicit SecurityScopedAccess(std::filesystem::path file) : file_(std::move(file)), granted_(begin(file_)) {}
    ~SecurityScopedAccess() {
        if (granted_) end(file_);
    }
    SecurityScopedAccess(const SecurityScopedAccess&) = delete;
    SecurityScopedAccess& operator=(const SecurityScopedAccess&) = delete;

    bool granted() const { return granted_; }

private:
    std::filesystem::path file_;
    bool granted_;
};

} // namespace Platform
