#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Purchase signatures as the store makes them: RSA PKCS#1 v1.5 over SHA-1 of the
// purchase data, in Base64. The public key is given in Base64 of its DER
// SubjectPublicKeyInfo, the private key as a PEM file.
class PurchaseSignature {
public:
    // The Base64 signature, or nothing (with a logged warning) when the key file cannot
    // be read.
    static std::optional<std::string> sign(std::string_view data, const std::string& privateKeyFile);
    // False for a bad key, a bad signature or changed data.
    static bool verify(std::string_view data, std::string_view signatureBase64, std::string_view publicKeyBase64);

    static std::string base64Encode(std::string_view bytes);
    // Nothing when the text is not Base64 (white space is skipped).
    static std::optional<std::string> base64Decode(std::string_view text);
};

}
