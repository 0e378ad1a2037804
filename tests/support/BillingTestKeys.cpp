/*
 * Makes a fresh 2048-bit RSA pair for a test, writing the private half to a PEM file and returning
 * the public half as text. A step that fails throws, so a caller never gets half a pair.
 */
#include "support/BillingTestKeys.h"

#include "platform/billing/PurchaseSignature.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

#include <cstdio>
#include <memory>
#include <stdexcept>

namespace test {

BillingTestKeys BillingTestKeys::make(const std::string& folder, const std::string& name)
{
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_RSA_gen(2048), EVP_PKEY_free);
    if (!key)
        throw std::runtime_error("BillingTestKeys: key generation failed");
    BillingTestKeys keys { folder + "/" + name, {} };
    std::unique_ptr<FILE, int (*)(FILE*)> out(std::fopen(keys.privateKeyFile.c_str(), "wb"), std::fclose);
    if (!out || PEM_write_PrivateKey(out.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr) != 1)
        throw std::runtime_error("BillingTestKeys: cannot write " + keys.privateKeyFile);
    // Starting from null makes i2d_PUBKEY allocate the buffer, which is why OPENSSL_free releases
    // it once the Base64 text is made.
    unsigned char* der = nullptr;
    int size = i2d_PUBKEY(key.get(), &der);
    if (size <= 0)
        throw std::runtime_error("BillingTestKeys: cannot encode the public key");
    keys.publicKeyBase64 = platform::PurchaseSignature::base64Encode(std::string_view(reinterpret_cast<const char*>(der), static_cast<std::size_t>(size)));
    OPENSSL_free(der);
    return keys;
}

}
