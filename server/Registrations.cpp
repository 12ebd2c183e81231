/*
 * Decides whether a client may make one more player, by reducing its address to a holder and
 * drawing on the allowance kept under that text.
 */
#include "Registrations.h"

#include <arpa/inet.h>

#include <algorithm>
#include <array>
#include <cstring>

namespace {

// The part of an address that one holder has: an IPv4 address whole, an IPv6 address's network.
std::string holderOf(const std::string& client) {
    std::array<unsigned char, 16> bytes{};
    if (client.find(':') == std::string::npos || inet_pton(AF_INET6, client.c_str(), bytes.data()) != 1) {
        return client;
    }
    static constexpr unsigned char kMappedPrefix[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF};
    // An IPv4 address in IPv6's mapped form goes back to its dotted form. Zeroing its last eight
    // bytes instead would put all such clients under one holder.
    if (std::memcmp(bytes.data(), kMappedPrefix, sizeof kMappedPrefix) == 0) {
        char text[INET_ADDRSTRLEN] = {};
        inet_ntop(AF_INET, bytes.data() + 12, text, sizeof text);
        return text;
    }
    std::fill(bytes.begin() + 8, bytes.end(), 0);
    char text[INET6_ADDRSTRLEN] = {};
    inet_ntop(AF_INET6, bytes.data(), text, sizeof text);
    return std::string(text) + "/64";
}

} // namespace

bool Registrations::allow(const std::string& client, double now) {
    return client.empty() || _allowance.take(holderOf(client), now);
}
