#pragma once

// A list of texts shown as one text, such as labels in a field or a detail row.

#include <string>
#include <string_view>
#include <vector>

namespace Snagwell {

// The items in their order with the separator between each two.
std::string joinedText(const std::vector<std::string>& items, std::string_view separator);

} // namespace Snagwell
