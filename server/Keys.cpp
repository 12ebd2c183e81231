/*
 * Draws player keys, hashes them and checks a presented key against a stored hash, with OpenSSL
 * doing the random and digest work. Both keys and hashes are handled as lowercase hex text.
 */
#include "Keys.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>
#include <stdexcept>

namespace {

constexpr std::size_t kKeyBytes = 16;

std::string hex(const unsigned char* bytes, std::size_t count) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(count * 2);
    for (std::size_t i = 0; i < count; ++i) {
        // High half first, so that 0xAF becomes "af".
        text += kDigits[bytes[i] >> 4];
        text += kDigits[bytes[i] & 0xF];
    }
    return text;
}

} // namespace

namespace keys {

std::string draw() {
    std::array<unsigned char, kKeyBytes> bytes{};
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
        // Without this throw, a failed draw would hand out a key that is not random.
        throw std::runtime_error("no random bytes for a key");
    }
    return hex(bytes.data(), bytes.size());
}

std::string hash(std::string_view key) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    if (EVP_Digest(key.data(), key.size(), digest.data(), &length, EVP_sha256(), nullptr) != 1) {
        throw std::runtime_error("cannot hash a key");
    }
    return hex(digest.data(), length);
}

bool matches(std::string_view key, std::string_view storedHash) {
    if (storedHash.empty()) {
        return false;
    }
    const std::string given = hash(key);
    // The sizes must agree first, since CRYPTO_memcmp reads that many bytes from both; it does not
    // stop at the first difference.
    return given.size() == storedHash.size() && CRYPTO_memcmp(given.data(), storedHash.data(), given.size()) == 0;
}

RequestError wrongKey() {
    // The second text is the reason, which the server's reply carries as "refused".
    return RequestError("that player is signed in from another installation", "key");
}

RequestError tooManyPlayers() {
    return RequestError("too many new players from this address; try again later", "busy");
}

} // namespace keys
