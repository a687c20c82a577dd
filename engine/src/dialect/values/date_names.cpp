#include "date_names.h"

namespace kavro::engine::dialect {

namespace {

constexpr DateNames kEnglish{
    {"JANUARY", "FEBRUARY", "MARCH", "APRIL", "MAY", "JUNE", "JULY", "AUGUST", "SEPTEMBER",
     "OCTOBER", "NOVEMBER", "DECEMBER"},
    {"SUNDAY", "MONDAY", "TUESDAY", "WEDNESDAY", "THURSDAY", "FRIDAY", "SATURDAY"},
    9,
    9};

constexpr DateNames kPortuguese{{"JANEIRO", "FEVEREIRO", "MARÇO", "ABRIL", "MAIO", "JUNHO", "JULHO",
                                 "AGOSTO", "SETEMBRO", "OUTUBRO", "NOVEMBRO", "DEZEMBRO"},
                                {"DOMINGO", "SEGUNDA-FEIRA", "TERÇA-FEIRA", "QUARTA-FEIRA",
                                 "QUINTA-FEIRA", "SEXTA-FEIRA", "SÁBADO"},
                                9,
                                13};

constexpr DateNames kSpanish{
    {"ENERO", "FEBRERO", "MARZO", "ABRIL", "MAYO", "JUNIO", "JULIO", "AGOSTO", "SEPTIEMBRE",
     "OCTUBRE", "NOVIEMBRE", "DICIEMBRE"},
    {"DOMINGO", "LUNES", "MARTES", "MIÉRCOLES", "JUEVES", "VIERNES", "SÁBADO"},
    10,
    9};

bool continuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

}  // namespace

const DateNames& dateNames(DateLanguage language) {
    switch (language) {
        case DateLanguage::Portuguese:
            return kPortuguese;
        case DateLanguage::Spanish:
            return kSpanish;
        case DateLanguage::English:
            break;
    }
    return kEnglish;
}

std::size_t characterCount(std::string_view text) {
    std::size_t n = 0;
    for (char c : text) {
        n += continuation(c) ? 0 : 1;
    }
    return n;
}

std::string_view firstCharacters(std::string_view text, std::size_t count) {
    std::size_t i = 0;
    for (std::size_t seen = 0; i < text.size(); ++i) {
        if (!continuation(text[i]) && seen++ == count) {
            break;
        }
    }
    return text.substr(0, i);
}

}  // namespace kavro::engine::dialect
