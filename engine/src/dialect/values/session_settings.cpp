#include "session_settings.h"

#include "text_case.h"

namespace kavro::engine::dialect {

std::optional<DateLanguage> dateLanguageNamed(std::string_view name) {
    const std::string upper = upperText(name);
    if (upper == "AMERICAN" || upper == "ENGLISH") {
        return DateLanguage::English;
    }
    if (upper == "BRAZILIAN PORTUGUESE" || upper == "PORTUGUESE") {
        return DateLanguage::Portuguese;
    }
    if (upper == "SPANISH" || upper == "LATIN AMERICAN SPANISH" || upper == "MEXICAN SPANISH") {
        return DateLanguage::Spanish;
    }
    return std::nullopt;
}

std::optional<std::pair<char, char>> numericCharactersOf(std::string_view value) {
    const auto allowed = [](char c) {
        return !(c >= '0' && c <= '9') && c != '+' && c != '-' && c != '<' && c != '>' &&
               static_cast<unsigned char>(c) < 0x80;
    };
    if (value.size() != 2 || value[0] == value[1] || !allowed(value[0]) || !allowed(value[1])) {
        return std::nullopt;
    }
    return std::pair(value[0], value[1]);
}

std::optional<Territory> territoryNamed(std::string_view name) {
    const std::string upper = upperText(name);
    if (upper == "AMERICA") {
        return Territory{{}, "DD-MON-RR"};
    }
    if (upper == "BRAZIL") {
        return Territory{{',', '.', "R$"}, "DD/MM/RR"};
    }
    if (upper == "SPAIN") {
        return Territory{{',', '.', "\u20AC"}, "DD/MM/RR"};
    }
    return std::nullopt;
}

void SessionSettings::apply(std::string_view name, std::optional<std::string_view> value) {
    const std::string setting = upperText(name);
    if (setting == "NLS_DATE_FORMAT") {
        dateFormat_ = value && !value->empty() ? std::optional<std::string>(*value) : std::nullopt;
    } else if (setting == "NLS_NUMERIC_CHARACTERS") {
        if (!value) {
            numericCharacters_.reset();
        } else if (auto characters = numericCharactersOf(*value)) {
            numericCharacters_ = characters;
        }
    } else if (setting == "NLS_CURRENCY") {
        currency_ = value ? std::optional<std::string>(*value) : std::nullopt;
    } else if (setting == "NLS_DATE_LANGUAGE") {
        dateLanguage_ = value ? dateLanguageNamed(*value) : std::nullopt;
    } else if (setting == "NLS_LANGUAGE") {
        language_ = value ? dateLanguageNamed(*value) : std::nullopt;
    } else if (setting == "NLS_TERRITORY") {
        const auto territory = value ? territoryNamed(*value) : std::nullopt;
        territory_ = territory ? territory->numeric : NumericSymbols{};
    } else {
        return;
    }
    settle();
}

void SessionSettings::settle() {
    dateFormat = dateFormat_.value_or(SessionSettings().dateFormat);
    numeric = territory_;
    if (numericCharacters_) {
        numeric.decimal = numericCharacters_->first;
        numeric.group = numericCharacters_->second;
    }
    if (currency_) {
        numeric.currency = *currency_;
    }
    language = dateLanguage_.value_or(language_.value_or(DateLanguage::English));
}

std::string pgSettingName(std::string_view nlsName) {
    std::string out = "kavro.";
    for (char c : nlsName) {
        out += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    return out;
}

}  // namespace kavro::engine::dialect
