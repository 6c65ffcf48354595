/*
 * Reads a terminal in 50 ms polls, so the deadline is checked even while nothing arrives.
 */
#include "update_test_support.h"

#include <poll.h>
#include <unistd.h>

#include <chrono>

bool ReadUntil(int master, const std::string& wanted, std::string& seen)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Searches the whole of `seen`, so text split over two reads is found, and text already there
    // returns without reading.
    while (seen.find(wanted) == std::string::npos) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        pollfd p{master, POLLIN, 0};
        if (poll(&p, 1, 50) <= 0)
            continue;
        char buffer[256];
        const ssize_t n = read(master, buffer, sizeof buffer);
        if (n <= 0)
            return false;
        seen.append(buffer, static_cast<std::size_t>(n));
    }
    return true;
}
