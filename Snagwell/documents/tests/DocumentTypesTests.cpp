/*
 * Tests the issues and Markdown export document types against the issues coder and the file
 * wrapper. Reading a folder or bad bytes must raise the expected error, and coder errors must
 * reach the caller unchanged. Writes must give the coder's canonical encoding, and the
 * content-type lists must be built once and agree for reading and writing. One test runs the read
 * in a child process to bound memory growth while a huge zero-filled file is refused.
 */
#include "SnagwellDocuments/IssuesDocument.h"
#include "SnagwellDocuments/MarkdownExportDocument.h"

#include "PlatformCore/FileError.h"
#include "RuzezeRev/IssuesError.h"
#include "RuzezeRev/IssuesJSONCoder.h"

#include "TestSupport/ChildPeak.h"
#include "TestSupport/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using Platform::FileError;
using Platform::FileWrapper;
using RuzezeRev::IssuesError;
using Snagwell::IssuesDocument;
using Snagwell::MarkdownExportDocument;

// A folder has no contents to decode, so the read fails as a corrupt file and the error carries an
// empty file name.
TEST(IssuesDocument, AFolderIsACorruptFile) {
    try {
        IssuesDocument::read(FileWrapper::notRegularFile());
        FAIL() << "opened a folder";
    } catch (const FileError& error) {
        EXPECT_EQ(error.code(), FileError::Code::fileReadCorruptFile);
        EXPECT_EQ(error.fileName(), "");
    }
}

// Each input is first decoded straight through the coder to capture the error it raises. The
// document read must then raise an equal error with the same description, so the document adds no
// wrapping of its own.
TEST(IssuesDocument, CoderErrorsPassUnchanged) {
    const std::string cases[] = {"", "not json", R"({"schemaVersion": 2})", "{}"};
    for (const auto& bytes : cases) {
        std::optional<IssuesError> expected;
        try {
            RuzezeRev::IssuesJSONCoder::decode(bytes);
        } catch (const IssuesError& e) {
            expected = e;
        }
        // Every listed input must make the coder throw, or there would be nothing to compare the
        // document's error against.
        ASSERT_TRUE(expected) << bytes;
        try {
            IssuesDocument::read(FileWrapper::regularFile(bytes));
            ADD_FAILURE() << bytes;
        } catch (const IssuesError& error) {
            EXPECT_EQ(error, *expected) << bytes;
            EXPECT_EQ(error.errorDescription(), expected->errorDescription());
        }
    }
    // One case's kind is also checked by name, not only by equality with the coder's error.
    try {
        IssuesDocument::read(FileWrapper::regularFile(R"({"schemaVersion": 2})"));
    } catch (const IssuesError& error) {
        EXPECT_EQ(error.kind(), IssuesError::Case::unsupportedSchemaVersion);
    }
}

// The file is read through the document type's start check: junk is refused from its first
// bytes with the coder's text, and a good file is read whole.
TEST(IssuesDocument, AGibibyteOfNulBytesIsRefusedBeforeItIsReadWhole) {
    TestSupport::TempFolder folder("documents-test");
    const std::filesystem::path junk = folder / "nul.issues";
    std::ofstream(junk).close();
    // Grows the empty file to 1 << 30 = 1,073,741,824 bytes, which read back as zeros.
    std::filesystem::resize_file(junk, std::uintmax_t{1} << 30);
    // The read runs in a child so its peak memory growth is measured apart from the test process.
    // Passing needs the decode error for the very first byte.
    const TestSupport::ChildPeak run = TestSupport::runInChild([&junk] {
        try {
            FileWrapper::read(junk, IssuesDocument::startCheck());
        } catch (const IssuesError& error) {
            return error == IssuesError::decodingFailed("line 1, column 1: unexpected control character 0x00");
        }
        return false;
    });
    EXPECT_TRUE(run.passed);
    // 64 << 20 is 64 MiB, a sixteenth of the file, so reading the whole file into memory would
    // exceed it.
    EXPECT_LT(run.peakGrowthBytes, std::size_t{64} << 20);

    const std::filesystem::path good = folder / "good.issues";
    const std::string bytes = RuzezeRev::IssuesJSONCoder::encode(RuzezeRev::IssuesDocumentModel::makeEmpty());
    std::ofstream(good, std::ios::binary) << bytes;
    // The same start check must not cut short a valid file: the contents come back byte for byte.
    EXPECT_EQ(FileWrapper::read(good, IssuesDocument::startCheck()).regularFileContents, bytes);
}

TEST(IssuesDocument, WritesTheCoderCanonicalBytes) {
    const IssuesDocument fresh;
    // A default document writes exactly what the coder encodes for its model, and rereading those
    // bytes gives an equal document.
    EXPECT_EQ(fresh.fileContents(), RuzezeRev::IssuesJSONCoder::encode(fresh.model));
    const auto reread = IssuesDocument::read(FileWrapper::regularFile(fresh.fileContents()));
    EXPECT_EQ(reread, fresh);
    EXPECT_EQ(reread.fileContents(), fresh.fileContents());

    // Bytes that were read are written in canonical form, not echoed.
    const std::string compact = R"({"schemaVersion":1,"project":{"name":"P"}})";
    const auto doc = IssuesDocument::read(FileWrapper::regularFile(compact));
    EXPECT_NE(doc.fileContents(), compact);
    EXPECT_EQ(doc.fileContents(), RuzezeRev::IssuesJSONCoder::encode(doc.model));
    // Two fresh documents get different project ids, so each default construction makes a new id.
    EXPECT_NE(IssuesDocument().model.project.id, IssuesDocument().model.project.id);
}

TEST(DocumentTypes, ContentTypesAreBuiltOnce) {
    // The same address on two calls shows the list is one stored object rather than rebuilt per
    // call.
    EXPECT_EQ(&IssuesDocument::readableContentTypes(), &IssuesDocument::readableContentTypes());
    ASSERT_EQ(IssuesDocument::readableContentTypes().size(), 1u);
    EXPECT_EQ(IssuesDocument::readableContentTypes()[0].identifier, "com.velmora.issues");
    EXPECT_EQ(IssuesDocument::writableContentTypes(), IssuesDocument::readableContentTypes());
    EXPECT_EQ(MarkdownExportDocument::writableContentTypes(), MarkdownExportDocument::readableContentTypes());
    EXPECT_EQ(MarkdownExportDocument::readableContentTypes()[0], Snagwell::markdownType());
}

TEST(MarkdownExportDocument, WritesUTF8AsIs) {
    // Empty text round-trips to empty bytes, and multi-byte UTF-8 is written and read back
    // unchanged.
    EXPECT_EQ(MarkdownExportDocument{""}.fileContents(), "");
    const std::string text = "# Caf\xC3\xA9 \xF0\x9F\x90\x9E\n";
    EXPECT_EQ(MarkdownExportDocument{text}.fileContents(), text);
    EXPECT_EQ(MarkdownExportDocument::read(FileWrapper::regularFile(text)).text, text);
    EXPECT_EQ(MarkdownExportDocument::read(FileWrapper::regularFile("")).text, "");
}

TEST(MarkdownExportDocument, RejectsFoldersAndInvalidUTF8) {
    // nullopt is read as a folder; every other case is a byte sequence that must fail UTF-8
    // validation, and each is reported as a corrupt file.
    const std::optional<std::string> cases[] = {std::nullopt,
                                                std::string("caf\xE9"),
                                                std::string("\xC0\xAF"),
                                                std::string("\xED\xA0\x80"),
                                                std::string("\xF4\x90\x80\x80"),
                                                std::string("\xE2\x82")};
    for (const auto& bytes : cases) {
        try {
            MarkdownExportDocument::read(FileWrapper{bytes});
            ADD_FAILURE() << bytes.value_or("(folder)");
        } catch (const FileError& error) {
            EXPECT_EQ(error.code(), FileError::Code::fileReadCorruptFile);
        }
    }
}

} // namespace
