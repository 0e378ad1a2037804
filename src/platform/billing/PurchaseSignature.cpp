#include "platform/billing/PurchaseSignature.h"

#include "platform/log/Log.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace platform {

namespace {

struct KeyFree {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct ContextFree {
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyFree>;
using Context = std::unique_ptr<EVP_MD_CTX, ContextFree>;

Key readPrivateKey(const std::string& file)
{
    std::unique_ptr<FILE, int (*)(FILE*)> in(std::fopen(file.c_str(), "rb"), std::fclose);
    if (!in)
        return nullptr;
    return Key(PEM_read_PrivateKey(in.get(), nullptr, nullptr, nullptr));
}

}

std::string PurchaseSignature::base64Encode(std::string_view bytes)
{
    std::string out(4 * ((bytes.size() + 2) / 3), '\0');
    auto n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    out.resize(static_cast<std::size_t>(n));
    return out;
}

std::optional<std::string> PurchaseSignature::base64Decode(std::string_view text)
{
    std::string clean;
    for (char c : text)
        if (c != ' ' && c != '\n' && c != '\r' && c != '\t')
            clean += c;
    if (clean.empty() || clean.size() % 4 != 0)
        return std::nullopt;
    std::string out(clean.size() / 4 * 3, '\0');
    auto n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()), reinterpret_cast<const unsigned char*>(clean.data()), static_cast<int>(clean.size()));
    if (n < 0)
        return std::nullopt;
    // EVP_DecodeBlock counts the padding as bytes of zero.
    std::size_t padding = clean.ends_with("==") ? 2 : clean.ends_with("=") ? 1 : 0;
    out.resize(static_cast<std::size_t>(n) - padding);
    return out;
}

std::optional<std::string> PurchaseSignature::sign(std::string_view data, const std::string& privateKeyFile)
{
    auto key = readPrivateKey(privateKeyFile);
    if (!key) {
        Log::warning("billing: the store key " + privateKeyFile + " cannot be read");
        return std::nullopt;
    }
    Context context(EVP_MD_CTX_new());
    std::size_t size = 0;
    if (!context || EVP_DigestSignInit(context.get(), nullptr, EVP_sha1(), nullptr, key.get()) != 1
        || EVP_DigestSign(context.get(), nullptr, &size, reinterpret_cast<const unsigned char*>(data.data()), data.size()) != 1) {
        Log::warning("billing: signing failed");
        return std::nullopt;
    }
    std::vector<unsigned char> signature(size);
    if (EVP_DigestSign(context.get(), signature.data(), &size, reinterpret_cast<const unsigned char*>(data.data()), data.size()) != 1) {
        Log::warning("billing: signing failed");
        return std::nullopt;
    }
    return base64Encode(std::string_view(reinterpret_cast<const char*>(signature.data()), size));
}

bool PurchaseSignature::verify(std::string_view data, std::string_view signatureBase64, std::string_view publicKeyBase64)
{
    auto der = base64Decode(publicKeyBase64);
    auto signature = base64Decode(signatureBase64);
    if (!der || !signature)
        return false;
    auto* cursor = reinterpret_cast<const unsigned char*>(der->data());
    Key key(d2i_PUBKEY(nullptr, &cursor, static_cast<long>(der->size())));
    if (!key)
        return false;
    Context context(EVP_MD_CTX_new());
    return context && EVP_DigestVerifyInit(context.get(), nullptr, EVP_sha1(), nullptr, key.get()) == 1
        && EVP_DigestVerify(context.get(), reinterpret_cast<const unsigned char*>(signature->data()), signature->size(),
               reinterpret_cast<const unsigned char*>(data.data()), data.size())
        == 1;
}

}
