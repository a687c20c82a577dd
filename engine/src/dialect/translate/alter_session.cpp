#include "alter_session.h"

#include <array>
#include <string>
#include <string_view>

#include "dialect/values/date_format.h"
#include "dialect/values/ora_codes.h"
#include "dialect/values/session_settings.h"
#include "kavro/engine.h"
#include "printer.h"

namespace kavro::engine::dialect {

namespace {

// Oracle's session parameters the engine does not keep: refused by name rather than as no option.
bool isOtherSessionParameter(std::string_view upper) {
    static constexpr std::array kOthers = {"CURRENT_SCHEMA",
                                           "TIME_ZONE",
                                           "OPTIMIZER_MODE",
                                           "SQL_TRACE",
                                           "EDITION",
                                           "ISOLATION_LEVEL",
                                           "STATISTICS_LEVEL",
                                           "NLS_SORT",
                                           "NLS_COMP",
                                           "NLS_ISO_CURRENCY",
                                           "NLS_DUAL_CURRENCY",
                                           "NLS_CALENDAR",
                                           "NLS_LENGTH_SEMANTICS",
                                           "NLS_TIMESTAMP_FORMAT",
                                           "NLS_TIMESTAMP_TZ_FORMAT",
                                           "NLS_TIME_FORMAT",
                                           "NLS_NCHAR_CONV_EXCP"};
    for (std::string_view other : kOthers) {
        if (other == upper) {
            return true;
        }
    }
    return false;
}

Error invalidEnvironment() {
    return ora::error(ora::Code::InvalidNlsEnvironment);
}

// One NAME -> VALUE row of the session state; a Null value brings the setting back to its default.
struct Row {
    std::string name;
    std::optional<std::string> value;
};

// The rows one setting writes. Setting the language or the territory brings the settings that
// derive from it back to the new one's, as Oracle does.
void addSetting(std::vector<Row>& rows, const std::string& name, const std::string& value) {
    if (name == "NLS_DATE_FORMAT") {
        formatDate(civil::DateTime{2000, 1, 1}, value);  // ORA-01821 for a format it cannot use
        if (value.empty()) {
            throw ora::error(ora::Code::DateFormatNotRecognized);
        }
    } else if (name == "NLS_NUMERIC_CHARACTERS") {
        if (!numericCharactersOf(value)) {
            throw invalidEnvironment();
        }
    } else if (name == "NLS_LANGUAGE" || name == "NLS_DATE_LANGUAGE") {
        if (!dateLanguageNamed(value)) {
            throw invalidEnvironment();
        }
    } else if (name == "NLS_CURRENCY") {
        constexpr std::size_t kMaxCurrencyBytes = 10;
        if (value.empty() || value.size() > kMaxCurrencyBytes) {
            throw invalidEnvironment();
        }
    } else if (name == "NLS_TERRITORY") {
        const auto territory = territoryNamed(value);
        if (!territory) {
            throw invalidEnvironment();
        }
        rows.push_back({name, value});
        rows.push_back({"NLS_NUMERIC_CHARACTERS", std::nullopt});
        rows.push_back({"NLS_CURRENCY", std::nullopt});
        rows.push_back({"NLS_DATE_FORMAT", std::string(territory->dateFormat)});
        return;
    } else if (isOtherSessionParameter(name)) {
        throw ora::detailed(ora::Code::UnimplementedFeature, "ALTER SESSION SET " + name);
    } else {
        throw ora::error(ora::Code::InvalidAlterSessionOption);
    }
    rows.push_back({name, value});
    if (name == "NLS_LANGUAGE") {
        rows.push_back({"NLS_DATE_LANGUAGE", std::nullopt});
    }
}

}  // namespace

bool isAlterSession(const std::vector<Token>& tokens, std::size_t begin, std::size_t end) {
    return begin + 1 < end && tokens[begin].isWord("ALTER") && tokens[begin + 1].isWord("SESSION");
}

Translation translateAlterSession(const std::vector<Token>& tokens, std::size_t begin,
                                  std::size_t end, Target target) {
    std::size_t i = begin + 2;  // ALTER SESSION
    if (i >= end || !tokens[i].isWord("SET")) {
        throw ora::detailed(ora::Code::UnimplementedFeature, "ALTER SESSION other than SET");
    }
    ++i;
    std::vector<Row> rows;
    do {
        if (i >= end || tokens[i].kind != TokenKind::Word) {
            throw ora::error(ora::Code::InvalidAlterSessionOption);
        }
        const std::string name = tokens[i++].upper;
        if (i >= end || !tokens[i].isSymbol("=")) {
            throw ora::error(ora::Code::MissingEqualSign);
        }
        ++i;
        if (i >= end || tokens[i].kind == TokenKind::Symbol || tokens[i].kind == TokenKind::Param) {
            throw ora::error(ora::Code::MissingExpression);
        }
        const Token& value = tokens[i++];
        addSetting(rows, name, value.kind == TokenKind::Word ? value.upper : value.text);
    } while (i < end);

    Translation t;
    t.kind = StatementKind::Ddl;
    if (target == Target::Postgres) {
        // An empty setting is the default, as a removed row is on SQLite.
        t.sql = "SELECT ";
        for (std::size_t r = 0; r < rows.size(); ++r) {
            t.sql += (r ? ", set_config(" : "set_config(") +
                     quoteLiteral(pgSettingName(rows[r].name)) + ", " +
                     quoteLiteral(rows[r].value.value_or("")) + ", false)";
        }
        return t;
    }
    std::string sql =
        std::string("INSERT INTO temp.") + kSessionStateTable + " (NAME, VALUE) VALUES ";
    for (std::size_t r = 0; r < rows.size(); ++r) {
        sql += (r ? ", (" : "(") + quoteLiteral(rows[r].name) + ", " +
               (rows[r].value ? quoteLiteral(*rows[r].value) : std::string("NULL")) + ")";
    }
    // An update, not a replacement, so the settings' triggers see the old value go.
    sql += " ON CONFLICT (NAME) DO UPDATE SET VALUE = excluded.VALUE";
    t.sql = std::move(sql);
    return t;
}

}  // namespace kavro::engine::dialect
