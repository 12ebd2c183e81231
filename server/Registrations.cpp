#include "Registrations.h"

#include <arpa/inet.h>

#include <algorithm>
#include <array>
#include <cstring>

namespace {

constexpr std::size_t kManyAddresses = 10'000;

// The part of an address that one holder has: an IPv4 address whole, an IPv6 address's network.
std::string holderOf(const std::string& client) {
    std::array<unsigned char, 16> bytes{};
    if (client.find(':') == std::string::npos || inet_pton(AF_INET6, client.c_str(), bytes.data()) != 1) {
        return client;
    }
    static constexpr unsigned char kMappedPrefix[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF};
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
    if (client.empty()) {
        return true;
    }
    if (_buckets.size() >= kManyAddresses) {
        forgetIdle(now);
    }
    auto [found, isNew] = _buckets.try_emplace(holderOf(client), Bucket{kBurst, now});
    Bucket& bucket = found->second;
    bucket.left = std::min(kBurst, bucket.left + (now - bucket.at) / kSecondsPerRegistration);
    bucket.at = now;
    if (bucket.left < 1) {
        return false;
    }
    bucket.left -= 1;
    return true;
}

void Registrations::forgetIdle(double now) {
    std::erase_if(_buckets, [now](const auto& entry) {
        return entry.second.left + (now - entry.second.at) / kSecondsPerRegistration >= kBurst;
    });
}
