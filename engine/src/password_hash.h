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

// The iteration count new hashes get: OWASP's current figure for PBKDF2-HMAC-SHA256.
inline constexpr int kDefaultHashIterations = 600000;

// Hashes `password` with a fresh random salt.
PasswordHash hashPassword(std::string_view password);

// True when `password` gives `stored`; the comparison takes the same time wherever they differ.
bool verifyPassword(std::string_view password, const PasswordHash& stored);

// Spends the time of one verification, so that an unknown user answers as slowly as a wrong
// password.
void verifyAgainstNothing(std::string_view password);

// Iteration count for hashes made from now on in this process. Test fixtures lower it to keep
// suites fast (each stored hash keeps its own count, so verification is unaffected); never
// below 1000.
void setHashIterationsForNewPasswords(int iterations);

}  // namespace kavro::engine
