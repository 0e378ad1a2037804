#pragma once
#include <httplib.h>

#include <cstddef>

namespace test {

// Answers with a body of `bytes` bytes made as it is sent (the start of a JSON list, then
// blanks), its length announced in Content-Length or not (chunked), so that a reply of a
// gigabyte costs the stand-in no memory. It stops when the client goes.
void sendLargeBody(httplib::Response& res, std::size_t bytes, bool announced);

}
