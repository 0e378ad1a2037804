/*
 * Ends or queries a request through a weak engine reference or a held share; id 0 means nothing is
 * left to cancel.
 */
#include "platform/net/HttpRequestHandle.h"

#include "platform/net/HttpMulti.h"

namespace platform {

void HttpRequestHandle::cancel()
{
    if (m_id)
        if (auto multi = m_multi.lock())
            multi->cancel(m_id);
    m_id = 0;
    m_share.reset();
}

bool HttpRequestHandle::pending() const
{
    if (m_share)
        return m_share->pending();
    auto multi = m_multi.lock();
    return m_id && multi && multi->isPending(m_id);
}

}
