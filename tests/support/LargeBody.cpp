/*
 * Hands the response a provider that makes the body piece by piece from one 64 KiB block.
 */
#include "support/LargeBody.h"

#include <algorithm>
#include <memory>
#include <string>

namespace test {

void sendLargeBody(httplib::Response& res, std::size_t bytes, bool announced)
{
    // Shared with the provider, which httplib calls after this function has returned.
    auto chunk = std::make_shared<std::string>(64 * 1024, ' ');
    (*chunk)[0] = '[';
    if (announced) {
        res.set_content_provider(bytes, "application/json", [chunk, bytes](std::size_t offset, std::size_t, httplib::DataSink& sink) {
            // The last piece is cut to fit: 100000 bytes go out as 65536 and then 34464.
            return sink.write(chunk->data(), std::min(chunk->size(), bytes - offset));
        });
        return;
    }
    auto sent = std::make_shared<std::size_t>(0);
    res.set_chunked_content_provider("application/json", [chunk, bytes, sent](std::size_t, httplib::DataSink& sink) {
        if (*sent >= bytes) {
            sink.done();
            return true;
        }
        auto n = std::min(chunk->size(), bytes - *sent);
        *sent += n;
        return sink.write(chunk->data(), n);
    });
}

}
