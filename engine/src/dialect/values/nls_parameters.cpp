#include "nls_parameters.h"

#include <string>

#include "kavro/engine.h"
#include "ora_codes.h"
#include "text_case.h"

namespace kavro::engine::dialect {

namespace {

Error invalidParameters() {
    return ora::error(ora::Code::InvalidNlsParameterString);
}

// Reads NAME = value pairs; a value is a word or text in single quotes ('' for a quote).
class PairReader {
  public:
    explicit PairReader(std::string_view text) : s_(text) {}

    bool atEnd() {
        skipBlanks();
        return pos_ >= s_.size();
    }

    std::string word() {
        skipBlanks();
        const std::size_t start = pos_;
        while (pos_ < s_.size() && s_[pos_] != ' ' && s_[pos_] != '=' && s_[pos_] != '\'') {
            ++pos_;
        }
        if (pos_ == start) {
            throw invalidParameters();
        }
        return std::string(s_.substr(start, pos_ - start));
    }

    void equals() {
        skipBlanks();
        if (pos_ >= s_.size() || s_[pos_] != '=') {
            throw invalidParameters();
        }
        ++pos_;
    }

    std::string value() {
        skipBlanks();
        if (pos_ >= s_.size() || s_[pos_] != '\'') {
            return word();
        }
        std::string out;
        for (++pos_; pos_ < s_.size(); ++pos_) {
            if (s_[pos_] == '\'') {
                if (pos_ + 1 < s_.size() && s_[pos_ + 1] == '\'') {
                    out += '\'';
                    ++pos_;
                    continue;
                }
                ++pos_;
                return out;
            }
            out += s_[pos_];
        }
        throw invalidParameters();  // no closing quote
    }

  private:
    void skipBlanks() {
        while (pos_ < s_.size() && (s_[pos_] == ' ' || s_[pos_] == '\t' || s_[pos_] == '\n')) {
            ++pos_;
        }
    }

    std::string_view s_;
    std::size_t pos_ = 0;
};

bool valueIsKnown(const std::string& name, const std::string& value) {
    if (name == "NLS_DATE_LANGUAGE") {
        return dateLanguageNamed(value).has_value();
    }
    if (name == "NLS_NUMERIC_CHARACTERS") {
        return numericCharactersOf(value).has_value();
    }
    return !value.empty();  // NLS_CURRENCY
}

}  // namespace

SessionSettings withNlsParameters(SessionSettings session, std::string_view text, NlsUse use) {
    PairReader in(text);
    if (in.atEnd()) {
        throw invalidParameters();
    }
    while (!in.atEnd()) {
        const std::string name = upperText(in.word());
        in.equals();
        const std::string value = in.value();
        const bool taken = use == NlsUse::Date
                               ? name == "NLS_DATE_LANGUAGE"
                               : name == "NLS_NUMERIC_CHARACTERS" || name == "NLS_CURRENCY";
        if (!taken || !valueIsKnown(name, value)) {
            throw invalidParameters();
        }
        session.apply(name, value);
    }
    return session;
}

}  // namespace kavro::engine::dialect
