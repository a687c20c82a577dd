// Small helpers of the demo database's tests: reading values the way the plug-in reads fields.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "kavro/engine.h"

namespace kavro::test {

// A number field's value (NUMBER columns come back as floats, counts may be integers).
inline double numberOf(const engine::Value& value) {
    if (value.isFloat()) {
        return value.asFloat();
    }
    if (value.isInteger()) {
        return static_cast<double>(value.asInteger());
    }
    ADD_FAILURE() << "not a number";
    return 0;
}

inline std::string textOf(const engine::Value& value) {
    if (value.isText()) {
        return value.asText();
    }
    ADD_FAILURE() << "not a text";
    return {};
}

}  // namespace kavro::test
