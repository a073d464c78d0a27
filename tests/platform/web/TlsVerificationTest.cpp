/*
 * Checks that an HTTPS request to a server with a self-signed certificate ends in an error without
 * a response. The test writes a fresh key and certificate to a temporary folder, starts a TLS
 * server with them on a loopback port, and sends one request there. The server's accept loop runs
 * on a second thread while the test's own thread pumps the request. The server has to be bound
 * before that thread starts and has to outlive it.
 */
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>

#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include "platform/web/Request.h"
#include "tests/support/DevServerFixture.h"
#include "tests/support/TempDir.h"

namespace {

using bingo::testing::DevServerFixture;
using web::Request;
using web::RequestState;

// This deleter and the two below let unique_ptr own C handles, so they are released even when an
// assertion leaves the function early.
struct KeyDeleter {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct CertificateDeleter {
    void operator()(X509* certificate) const { X509_free(certificate); }
};
// Closing also flushes buffered output, so both PEM files are complete once the writing function
// returns.
struct FileCloser {
    void operator()(FILE* file) const { std::fclose(file); }
};

// A self-signed certificate for 127.0.0.1, which no trust store knows.
void WriteSelfSignedCertificate(const std::string& certificateFile, const std::string& keyFile) {
    const std::unique_ptr<EVP_PKEY, KeyDeleter> key(EVP_RSA_gen(2048));
    ASSERT_TRUE(key);
    const std::unique_ptr<X509, CertificateDeleter> certificate(X509_new());
    // The version field counts from zero, so 2 means X.509 version 3.
    X509_set_version(certificate.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(certificate.get()), 1);
    // Valid from now on for 3600 seconds, so the dates themselves give no reason for refusal.
    X509_gmtime_adj(X509_getm_notBefore(certificate.get()), 0);
    X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 3600);
    X509_set_pubkey(certificate.get(), key.get());
    // The name belongs to the certificate and must not be freed here.
    X509_NAME* name = X509_get_subject_name(certificate.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"),
                               -1, -1, 0);
    // Using the subject as issuer makes the certificate self-signed.
    X509_set_issuer_name(certificate.get(), name);
    // Signing comes last because the signature covers the fields set above.
    ASSERT_GT(X509_sign(certificate.get(), key.get(), EVP_sha256()), 0);
    const std::unique_ptr<FILE, FileCloser> certificateOut(std::fopen(certificateFile.c_str(), "w"));
    const std::unique_ptr<FILE, FileCloser> keyOut(std::fopen(keyFile.c_str(), "w"));
    ASSERT_TRUE(certificateOut && keyOut);
    PEM_write_X509(certificateOut.get(), certificate.get());
    // Without a cipher the key is written unencrypted, and the server can load it without a
    // passphrase.
    PEM_write_PrivateKey(keyOut.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr);
}

// The server's accept loop on a thread of its own; stopped and joined however the test ends. A stop
// before the loop starts still ends it, since the loop only runs while the socket is open.
class ListeningThread {
public:
    explicit ListeningThread(httplib::Server& server)
        : server_(server), thread_([&server] { server.listen_after_bind(); }) {}
    ~ListeningThread() {
        // The loop has to be stopped first, otherwise join would wait for it without end.
        server_.stop();
        thread_.join();
    }
    ListeningThread(const ListeningThread&) = delete;
    ListeningThread& operator=(const ListeningThread&) = delete;

    // False when the loop has not started within `bound`.
    bool WaitUntilRunning(std::chrono::milliseconds bound) const {
        // A steady clock keeps the bound correct when the system time is changed.
        const auto deadline = std::chrono::steady_clock::now() + bound;
        while (!server_.is_running()) {
            if (std::chrono::steady_clock::now() >= deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

private:
    httplib::Server& server_;
    std::thread thread_;
};

using TlsVerificationTest = DevServerFixture;

TEST_F(TlsVerificationTest, AServerWithAnUntrustedCertificateIsRefused) {
    const bingo::testing::TempDir folder;
    const std::string certificate = (folder.Path() / "cert.pem").string();
    const std::string key = (folder.Path() / "key.pem").string();
    // A failed assertion in the helper ends only the helper; the validity check on the server then
    // stops the test.
    WriteSelfSignedCertificate(certificate, key);
    httplib::SSLServer server(certificate.c_str(), key.c_str());
    ASSERT_TRUE(server.is_valid());
    server.Get("/", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("ok", "text/plain");
    });
    // Binding before the thread starts makes the port known here and gives the accept loop an open
    // socket.
    const int port = server.bind_to_any_port("127.0.0.1");
    const ListeningThread listener(server);
    ASSERT_TRUE(listener.WaitUntilRunning(std::chrono::seconds(10))) << "the TLS server never started";

    const auto request = Request::Create("https://127.0.0.1:" + std::to_string(port) + "/");
    request->Send();
    ASSERT_TRUE(PumpUntil([&] { return request->IsDone(); }));
    EXPECT_EQ(request->State(), RequestState::Error);
    // The handler's "ok" must not surface as a response.
    EXPECT_EQ(request->GetResponse(), nullptr);
}

}  // namespace
