// Marks what the engine's shared library offers to its users; everything else stays inside it.
#pragma once

#if defined(__GNUC__) || defined(__clang__)
#define KAVRO_ENGINE_API __attribute__((visibility("default")))
// For the private classes nested in exported ones, which would otherwise be exported with them.
#define KAVRO_ENGINE_LOCAL __attribute__((visibility("hidden")))
#else
#define KAVRO_ENGINE_API
#define KAVRO_ENGINE_LOCAL
#endif
