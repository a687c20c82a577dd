#include "password_hash.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <string>

#include "dialect/values/ora_codes.h"
#include "kavro/engine.h"

namespace kavro::engine {

namespace {

constexpr std::size_t kSaltBytes = 16;
constexpr std::size_t kHashBytes = 32;

std::vector<unsigned char> derive(std::string_view password, const std::vector<unsigned char>& salt,
                                  int iterations) {
    std::vector<unsigned char> out(kHashBytes);
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(),
                          static_cast<int>(salt.size()), iterations, EVP_sha256(),
                          static_cast<int>(out.size()), out.data()) != 1) {
        throw ora::internal({"password hashing failed"});
    }
    return out;
}

}  // namespace

PasswordHash hashPassword(std::string_view password, int iterations) {
    if (iterations < kMinimumHashIterations) {
        throw ora::detailed(ora::Code::InvalidPassword, "password hashes need at least " +
                                                            std::to_string(kMinimumHashIterations) +
                                                            " iterations");
    }
    PasswordHash result;
    result.salt.resize(kSaltBytes);
    if (RAND_bytes(result.salt.data(), static_cast<int>(result.salt.size())) != 1) {
        throw ora::internal({"no random source for the salt"});
    }
    result.iterations = iterations;
    result.hash = derive(password, result.salt, result.iterations);
    return result;
}

bool verifyPassword(std::string_view password, const PasswordHash& stored) {
    if (stored.iterations < kMinimumHashIterations || stored.hash.size() != kHashBytes ||
        stored.salt.empty()) {
        verifyAgainstNothing(password, kMinimumHashIterations);
        return false;
    }
    auto candidate = derive(password, stored.salt, stored.iterations);
    const bool same = CRYPTO_memcmp(candidate.data(), stored.hash.data(), kHashBytes) == 0;
    OPENSSL_cleanse(candidate.data(), candidate.size());
    return same;
}

void verifyAgainstNothing(std::string_view password, int iterations) {
    const std::vector<unsigned char> salt(kSaltBytes, 0);
    auto ignored = derive(password, salt, std::max(iterations, kMinimumHashIterations));
    OPENSSL_cleanse(ignored.data(), ignored.size());
}

}  // namespace kavro::engine
