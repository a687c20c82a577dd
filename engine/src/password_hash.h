// Salted, slow hashes of user and role passwords (PBKDF2-HMAC-SHA256). Only the salt, the
// iteration count and the hash are ever stored.
#pragma once

#include <string_view>
#include <vector>

namespace kavro::engine {

struct PasswordHash {
    std::vector<unsigned char> salt;
    std::vector<unsigned char> hash;
    int iterations = 0;
};

// The fewest iterations a hash may have; anything below is refused when made and when checked.
inline constexpr int kMinimumHashIterations = 1000;

// Hashes `password` with a fresh random salt and `iterations` (the database's cost).
PasswordHash hashPassword(std::string_view password, int iterations);

// True when `password` gives `stored`; the comparison takes the same time wherever they differ.
bool verifyPassword(std::string_view password, const PasswordHash& stored);

// Spends the time of one verification at `iterations`, so that an unknown user answers as slowly
// as a wrong password.
void verifyAgainstNothing(std::string_view password, int iterations);

}  // namespace kavro::engine
