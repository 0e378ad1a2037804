#pragma once
#include <string>

namespace test {

// Points the server link's settings at local stand-ins: the management API at adminBase,
// the table host's HTTPS and HTTP endpoints on 127.0.0.1 at the given ports, and trusts
// the stand-ins' certificate.
void pointAtLocalServers(const std::string& adminBase, int tableHttpsPort, int tableHttpPort, const std::string& caFile);

}
