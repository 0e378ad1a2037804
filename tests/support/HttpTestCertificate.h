#pragma once
#include <string>

namespace test {

// A throwaway self-signed certificate for 127.0.0.1 and localhost with its key, written
// as PEM files into a fresh temporary folder that is removed with the object.
class HttpTestCertificate {
public:
    HttpTestCertificate();
    ~HttpTestCertificate();
    HttpTestCertificate(const HttpTestCertificate&) = delete;
    HttpTestCertificate& operator=(const HttpTestCertificate&) = delete;
    // One certificate for a whole test program.
    static HttpTestCertificate& shared();

    const std::string& certFile() const { return m_certFile; }
    const std::string& keyFile() const { return m_keyFile; }

private:
    std::string m_dir;
    std::string m_certFile;
    std::string m_keyFile;
};

}
