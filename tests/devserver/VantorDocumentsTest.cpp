/*
 * Publishes JSON documents on a development server and fetches them over HTTP, to pin down how
 * addresses are formed and when a document is found. The fixture leaves the server stopped, so a
 * test can publish documents and plan faults before it calls Start and makes a client. Documents
 * and faults meet at the same path, which is why a planned fault can hide a published document.
 */
#include <string>

#include <gtest/gtest.h>

#include "devserver/VantorDocuments.h"
#include "tests/support/TempDir.h"

namespace {

using bingo::devserver::DevServer;
using bingo::devserver::Fault;
using bingo::devserver::VantorDocuments;

class VantorDocumentsTest : public ::testing::Test {
protected:
    VantorDocumentsTest() : server_(content_.Path()), documents_(server_) {}
    ~VantorDocumentsTest() override { server_.Stop(); }

    // Reads the server's base URL, so both tests call it after Start.
    httplib::Client Client() {
        httplib::Client client(server_.BaseUrl());
        client.set_read_timeout(5, 0);
        return client;
    }

    bingo::testing::TempDir content_;
    DevServer server_;
    VantorDocuments documents_;
};

TEST_F(VantorDocumentsTest, ServesTheCurrentDocumentAndDocumentsByIdUnderAnyRoot) {
    // The address is the root, "/vantor/", the name and "-vantor.json", with "_" and the id added
    // when there is one: "/cdn", "kp/kp-online" and "doc-2" give
    // /cdn/vantor/kp/kp-online-vantor.json_doc-2. An empty id publishes the current document.
    documents_.Publish("/cdn", "kp/kp-online", "", R"({"current":1})");
    documents_.Publish("/cdn", "kp/kp-online", "doc-2", R"({"byId":2})");
    documents_.Publish("/oss/release", "kp/kp-online", "", R"({"oss":3})");
    server_.Start();
    auto client = Client();

    const auto current = client.Get("/cdn/vantor/kp/kp-online-vantor.json?v=29000000&t=29000000");
    ASSERT_TRUE(current);
    EXPECT_EQ(current->status, 200);
    EXPECT_EQ(current->body, R"({"current":1})");
    EXPECT_EQ(current->get_header_value("Content-Type"), "application/json");
    EXPECT_EQ(client.Get("/cdn/vantor/kp/kp-online-vantor.json_doc-2?v=1&t=1")->body, R"({"byId":2})");
    EXPECT_EQ(client.Get("/oss/release/vantor/kp/kp-online-vantor.json")->body, R"({"oss":3})");

    // One part of the address is wrong in each request: the id, the root, then the name. None may
    // fall back to a document that does exist.
    EXPECT_EQ(client.Get("/cdn/vantor/kp/kp-online-vantor.json_doc-3")->status, 404);
    EXPECT_EQ(client.Get("/cdn2/vantor/kp/kp-online-vantor.json")->status, 404);
    EXPECT_EQ(client.Get("/cdn/vantor/kp/other-vantor.json")->status, 404);
    // The earlier request carried a query, yet it is counted under the bare path; the request for
    // doc-3 counts under its own path.
    EXPECT_EQ(server_.Requests().Count(VantorDocuments::Path("/cdn", "kp/kp-online", "doc-2")), 1U);

    documents_.Publish("/cdn", "kp/kp-online", "", R"({"current":4})");  // while running
    EXPECT_EQ(client.Get("/cdn/vantor/kp/kp-online-vantor.json")->body, R"({"current":4})");
    documents_.Clear();
    EXPECT_EQ(client.Get("/cdn/vantor/kp/kp-online-vantor.json")->status, 404);
}

TEST_F(VantorDocumentsTest, TheFaultPlanAppliesToDocuments) {
    documents_.Publish("/cdn", "kp/kp-online", "", "{}");
    server_.Faults().Add(VantorDocuments::Path("/cdn", "kp/kp-online"), Fault::Status(503));
    server_.Start();
    auto client = Client();
    EXPECT_EQ(client.Get("/cdn/vantor/kp/kp-online-vantor.json")->status, 503);
    // The planned 503 was used up by the first request, so the same address now serves the
    // document.
    EXPECT_EQ(client.Get("/cdn/vantor/kp/kp-online-vantor.json")->status, 200);
}

}  // namespace
