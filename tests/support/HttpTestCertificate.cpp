/*
 * Makes a fresh P-256 key and a certificate signed with that same key, and writes both as PEM
 * files into a new temporary folder. The constructor does all the work and frees the OpenSSL
 * objects, so only the paths live on; the files are gone once the object is destroyed.
 */
#include "support/HttpTestCertificate.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace test {

namespace {

void addExtension(X509* cert, int nid, const char* value)
{
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    // Issuer and subject are the same certificate, as it signs itself. The "hash" identifier is
    // computed from its public key, so the key must be set before that extension is added.
    X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    if (!ext)
        throw std::runtime_error("HttpTestCertificate: bad extension");
    // The position -1 appends. The certificate takes a copy, so ext is still ours to free.
    X509_add_ext(cert, ext, -1);
    X509_EXTENSION_free(ext);
}

}

HttpTestCertificate::HttpTestCertificate()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "pelorax-cert.XXXXXX").string();
    // mkdtemp writes the final name over the X's in place, so m_dir is taken from pattern only
    // afterwards.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("HttpTestCertificate: no temporary folder");
    m_dir = pattern;
    m_certFile = m_dir + "/cert.pem";
    m_keyFile = m_dir + "/key.pem";

    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* cert = X509_new();
    // The version field counts from zero: 2 means X.509 v3, which extensions need.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), 24 * 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    X509_set_issuer_name(cert, name);
    // As its own CA, the certificate file can also serve as the client's CA file.
    addExtension(cert, NID_basic_constraints, "critical,CA:TRUE");
    addExtension(cert, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
    addExtension(cert, NID_subject_key_identifier, "hash");
    X509_sign(cert, key, EVP_sha256());

    FILE* f = std::fopen(m_certFile.c_str(), "w");
    PEM_write_X509(f, cert);
    std::fclose(f);
    f = std::fopen(m_keyFile.c_str(), "w");
    PEM_write_PrivateKey(f, key, nullptr, nullptr, 0, nullptr, nullptr);
    std::fclose(f);
    X509_free(cert);
    EVP_PKEY_free(key);
}

HttpTestCertificate::~HttpTestCertificate()
{
    std::error_code ec;
    std::filesystem::remove_all(m_dir, ec);
}

HttpTestCertificate& HttpTestCertificate::shared()
{
    static HttpTestCertificate cert;
    return cert;
}

}
