/*
 * Holds the Markdown export's only setting, the preamble written at the top of an export. A new
 * value starts from the default preamble, and values compare by the declared equality.
 */
#pragma once

#include <string>
#include <string_view>

namespace RuzezeRev {

// Settings of the Markdown export.
struct ExportSettings {
    static constexpr std::string_view defaultPreambleMarkdown =
        "# Issues\n"
        "\n"
        "A running log of known issues, bugs, and feature requests.\n"
        "\n"
        "> **Note:** This file is a markdown export from an Snagwell document. The source of\n"
        "> truth is the `.issues` document, stored as JSON and managed through the Snagwell\n"
        "> app. Edit issues in the app, not in this file.\n"
        "\n"
        "---\n";

    // Copies the default view into an owned string, so each settings value can change its own
    // preamble.
    std::string preambleMarkdown{defaultPreambleMarkdown};

    friend bool operator==(const ExportSettings& a, const ExportSettings& b);
};

} // namespace RuzezeRev
