#pragma once
#include <string>

namespace test {

// A throwaway store key pair: the private key as a PEM file in `folder`, the public key
// as Base64 of its DER SubjectPublicKeyInfo (the form the PUBLIC_KEY setting takes).
struct BillingTestKeys {
    std::string privateKeyFile;
    std::string publicKeyBase64;

    static BillingTestKeys make(const std::string& folder, const std::string& name = "store-key.pem");
};

}
