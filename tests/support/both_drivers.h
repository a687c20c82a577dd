// Tests run on both drivers: the same case against an embedded database and against a database on
// the test server. A suite is `class Suite : public OnBothDrivers {};`, its tests TEST_P, each
// making its TestDatabase with GetParam(), and KAVRO_ON_BOTH_DRIVERS(Suite) after them.
#pragma once

#include <gtest/gtest.h>

#include "test_database.h"

namespace kavro::test {

class OnBothDrivers : public ::testing::TestWithParam<Driver> {};

}  // namespace kavro::test

#define KAVRO_ON_BOTH_DRIVERS(suite)                                                       \
    INSTANTIATE_TEST_SUITE_P(                                                              \
        , suite,                                                                           \
        ::testing::Values(::kavro::test::Driver::Embedded, ::kavro::test::Driver::Server), \
        [](const ::testing::TestParamInfo<::kavro::test::Driver>& info) {                  \
            return ::kavro::test::driverName(info.param);                                  \
        })
