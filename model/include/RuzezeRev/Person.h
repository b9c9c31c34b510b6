#pragma once

#include <string>

namespace RuzezeRev {

// One member of the people catalog; identified by the handle.
struct Person {
    std::string handle;
    std::string displayName;
    std::string email;

    const std::string& id() const { return handle; }
    friend bool operator==(const Person& a, const Person& b);
};

} // namespace RuzezeRev
