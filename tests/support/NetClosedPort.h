#pragma once

namespace test {

// A loopback port on which nothing listens: connections to it are refused.
int closedPort();

}
