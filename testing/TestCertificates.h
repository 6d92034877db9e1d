#pragma once

#include "testing/TempFolder.h"

#include <string>

namespace ostra::testing {

// A test CA and the server certificates the TLS tests need, made with the
// openssl command into a temporary folder.
class TestCertificates {
public:
    struct KeyPair {
        std::string certificate;  // PEM file
        std::string key;          // PEM file
    };

    TestCertificates();
    // Made once per test program: key generation is the slow part.
    static const TestCertificates& shared();

    // Issued by the CA for localhost, 127.0.0.1 and ::1.
    const KeyPair& localhost() const { return localhost_; }
    // Issued by the CA for another host name only.
    const KeyPair& otherHost() const { return otherHost_; }
    // Issued by the CA with localhost as the subject's common name and no
    // subject alternative name.
    const KeyPair& commonNameOnly() const { return commonNameOnly_; }
    // For localhost and 127.0.0.1, issued by itself.
    const KeyPair& selfSigned() const { return selfSigned_; }
    // The CA certificate's PEM text, for the client's trust anchors.
    std::string caPem() const;

private:
    TempFolder folder_;
    std::string caFile_;
    KeyPair localhost_;
    KeyPair otherHost_;
    KeyPair commonNameOnly_;
    KeyPair selfSigned_;
};

}  // namespace ostra::testing
