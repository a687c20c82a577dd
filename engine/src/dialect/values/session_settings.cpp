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

void SessionSettings::apply(std::string_view name, std::optional<std::string_view> value) {
    const std::string setting = upperText(name);
    if (setting == "NLS_DATE_FORMAT") {
        dateFormat_ = value && !value->empty() ? std::optional<std::string>(*value) : std::nullopt;
    } else if (setting == "NLS_NUMERIC_CHARACTERS") {
        if (!value) {
            numericCharacters_.reset();
        } else if (value->size() == 2 && (*value)[0] != (*value)[1]) {
            numericCharacters_ = std::pair((*value)[0], (*value)[1]);
        }
    } else if (setting == "NLS_CURRENCY") {
        currency_ = value ? std::optional<std::string>(*value) : std::nullopt;
    } else if (setting == "NLS_DATE_LANGUAGE") {
        dateLanguage_ = value ? dateLanguageNamed(*value) : std::nullopt;
    } else if (setting == "NLS_LANGUAGE") {
        language_ = value ? dateLanguageNamed(*value) : std::nullopt;
    } else if (setting == "NLS_TERRITORY") {
        const std::string territory = value ? upperText(*value) : std::string();
        if (territory == "BRAZIL") {
            territory_ = {',', '.', "R$"};
        } else if (territory == "SPAIN") {
            territory_ = {',', '.', "\u20AC"};
        } else {
            territory_ = {};
        }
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

}  // namespace kavro::engine::dialect
