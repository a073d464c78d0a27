/*
 * Posts multipart forms over HTTP to a running development server and checks which of them its
 * log-upload handler keeps. The fixture builds a temporary content folder, the server on it and
 * the handler on the server, then starts the server. The test sends a complete form, one without a
 * file and one under a planned fault, then reads the kept uploads back through the handler.
 */
#include <gtest/gtest.h>

#include "devserver/LogUploads.h"
#include "tests/support/TempDir.h"

namespace {

using bingo::devserver::DevServer;
using bingo::devserver::Fault;
using bingo::devserver::LogUploads;

class LogUploadsTest : public ::testing::Test {
protected:
    LogUploadsTest() : server_(content_.Path()), uploads_(server_) { server_.Start(); }
    ~LogUploadsTest() override { server_.Stop(); }

    httplib::Result Upload(const httplib::MultipartFormDataItems& form) {
        httplib::Client client(server_.BaseUrl());
        client.set_read_timeout(5, 0);
        return client.Post(std::string(LogUploads::kPath), form);
    }

    bingo::testing::TempDir content_;
    DevServer server_;
    LogUploads uploads_;
};

TEST_F(LogUploadsTest, KeepsEachUploadAsReceivedAndRefusesAFormWithoutTheFile) {
    // The length 7 is needed: built from the literal alone, the string would stop at the embedded
    // zero and hold just "BZh9".
    const std::string bytes("BZh9\0\x01\xFF", 7);
    const auto accepted = Upload({{"filename", bytes, "2026-12-18-09.tar.gz", "application/octet-stream"},
                                  {"qpid", "20000001", "", ""}});
    ASSERT_TRUE(accepted);
    EXPECT_EQ(accepted->status, 200);
    const auto refused = Upload({{"qpid", "20000001", "", ""}});
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 400);

    server_.Faults().Add(std::string(LogUploads::kPath), Fault::Status(500));
    ASSERT_TRUE(Upload({{"filename", "x", "x.tar.gz", "application/octet-stream"}}));

    const auto received = uploads_.Received();
    // Three forms were sent and one is kept: neither the refused form nor the one answered by the
    // planned 500 leaves an entry.
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].fileName, "2026-12-18-09.tar.gz");
    EXPECT_EQ(received[0].content, bytes);
    EXPECT_EQ(received[0].qpid, "20000001");
    uploads_.Clear();
    EXPECT_TRUE(uploads_.Received().empty());
}

}  // namespace
