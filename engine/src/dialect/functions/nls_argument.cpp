#include "nls_argument.h"

#include "oracle_values.h"

namespace kavro::engine::dialect {

ConversionSettings::ConversionSettings(sqlite3_context* ctx, int argc, sqlite3_value** argv,
                                       NlsUse use)
    : session_(sessionOf(ctx).settings) {
    constexpr int kNlsArgument = 2;
    if (argc > kNlsArgument) {
        if (const auto text = textOf(argv[kNlsArgument])) {
            own_ = withNlsParameters(session_, *text, use);
        }
    }
}

}  // namespace kavro::engine::dialect
