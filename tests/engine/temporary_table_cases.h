// What a global temporary table cannot have, and Oracle's answer: the same on the embedded engine
// and on a server. Each statement runs where kavro.hand_over (a temporary table) exists.
#pragma once

#include <vector>

namespace kavro::engine_tests {

// The temporary table the cases of both databases run on.
inline constexpr const char* kCreate =
    "CREATE GLOBAL TEMPORARY TABLE kavro.hand_over (name VARCHAR2(30) NOT NULL, "
    "c_value VARCHAR2(100), n_value NUMBER, CONSTRAINT pk_hand_over PRIMARY KEY (name)) "
    "ON COMMIT PRESERVE ROWS";

struct TemporaryTableRefusal {
    const char* sql;
    int code;
};

inline std::vector<TemporaryTableRefusal> temporaryTableRefusals() {
    return {
        {"CREATE GLOBAL TEMPORARY TABLE kavro.d (x NUMBER DEFAULT 1) ON COMMIT PRESERVE ROWS",
         14451},
        {"CREATE GLOBAL TEMPORARY TABLE kavro.q ON COMMIT PRESERVE ROWS AS SELECT 1 x FROM dual",
         14451},
        {"CREATE GLOBAL TEMPORARY TABLE kavro.k (x NUMBER) ON COMMIT KEEP ROWS", 905},
        {"CREATE GLOBAL TEMPORARY TABLE kavro.e (x NUMBER, x NUMBER)", 957},
        {"CREATE GLOBAL TEMPORARY TABLE kavro.hand_over (x NUMBER)", 955},
    };
}

}  // namespace kavro::engine_tests
