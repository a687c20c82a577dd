/*
 * Lists SqlCase tables for Oracle's character functions, GREATEST and LEAST, NVL2, CHR, CONCAT and
 * TRIM, each a SELECT from dual with one expected answer and its reason. Every function builds a
 * new vector and returns it by value, with no shared state and no order between calls, so a runner
 * passes each list to expectAnswers on its own.
 */
#include "everyday_cases.h"

namespace kavro::test {

// Worked pad: lpad('x', 5, 'ab') needs 4 pad characters, and 'ab' twice fills them, giving ababx.
// When the text is already longer, as 'abc' against 2, the pad is unused and the text is cut from
// the right.
std::vector<SqlCase> paddingCountsCharactersAndCutsLongText() {
    // The 2.9 case checks truncation: a length of 2 leaves one blank before x. The 100000 case
    // expects 4000, not an error, so padding must stop at the limit instead of failing.
    return {
        {"select lpad('7', 3, '0') from dual", "007", "codes filled with zeros on the left"},
        {"select lpad('x', 5, 'ab') from dual", "ababx", "the pad repeats and is cut to fit"},
        {"select lpad('abc', 2) from dual", "ab", "too long: the first n characters stay"},
        {"select lpad('ação', 6, '*') from dual", "**ação", "characters, not UTF-8 bytes"},
        {"select lpad(5, 3, 0) from dual", "005", "numbers are padded as their text"},
        {"select lpad('x', 2.9) from dual", " x", "the length drops its decimals; blank pad"},
        {"select lpad('x', 0) from dual", "<null>", "a length below 1 gives Null"},
        {"select lpad(null, 3) from dual", "<null>", "Null text gives Null"},
        {"select lpad('x', 3, null) from dual", "<null>", "a Null pad gives Null"},
        {"select rpad('ab', 4, '.') from dual", "ab..", "filled on the right"},
        {"select rpad('abcdef', 3) from dual", "abc", "too long: the first n characters stay"},
        {"select rpad('x', 4, 'yz') from dual", "xyzy", "the pad repeats and is cut to fit"},
        {"select length(rpad('x', 100000)) from dual", "4000",
         "VARCHAR2's limit of 4000 bounds what padding builds"},
        {"select lpad('x') from dual", "ORA-00909", "the length is required"},
    };
}

// Lengths here count characters while the limit counts bytes: a 5000-wide pad expected at 2000
// characters means each pad character takes two bytes.
std::vector<SqlCase> textResultsKeepToVarchar2sLimitOf4000Bytes() {
    // Worked left pad: 'ab' uses 2 bytes, leaving 3998 bytes for 1999 pad characters, so the
    // length is 2001. In the nested case the innermost REPLACE already makes 40000 bytes, so the
    // error comes from there.
    return {
        {"select length(rpad('\xc3\xa9', 5000, '\xc3\xa9')) from dual", "2000",
         "padding stops at 4000 bytes, on a whole character"},
        {"select length(lpad('ab', 4001, '\xc3\xa9')) from dual", "2001", "the same on the left"},
        {"select length(rpad('x', 2000) || rpad('y', 2000)) from dual", "4000",
         "exactly at the limit"},
        {"select rpad('x', 4000) || 'y' from dual", "ORA-01489", "one byte past it"},
        {"select concat(rpad('x', 4000), 'y') from dual", "ORA-01489", "CONCAT is ||"},
        {"select length(replace(rpad('x', 4000, 'x'), 'x', 'y')) from dual", "4000",
         "a replacement that does not grow the text"},
        {"select replace(rpad('x', 4000, 'x'), 'x', 'xy') from dual", "ORA-01489",
         "a replacement that grows it past the limit"},
        {"select replace(replace(replace(rpad('x', 4000, 'x'), 'x', 'xxxxxxxxxx'), 'x', "
         "'xxxxxxxxxx'), 'x', 'xxxxxxxxxx') from dual",
         "ORA-01489", "nested replacements stop at the first that passes the limit"},
    };
}

std::vector<SqlCase> lengthCountsEveryCharacter() {
    return {
        {"select length('a' || chr(0) || 'b') from dual", "3",
         "a NUL character counts like any other"},
        {"select length('a\xc3\xa7\xc3\xa3o') from dual", "4", "characters, not bytes"},
        {"select length(12.5) from dual", "4", "a number counts its text"},
        {"select length(-0.5) from dual", "3", "Oracle's text of -0.5 is -.5"},
        {"select length('') from dual", "<null>", "'' is Null"},
        {"select length(null) from dual", "<null>", "Null gives Null"},
    };
}

// Worked positions: OR starts at 2, 5 and 14 in 'CORPORATE FLOOR'. From position 3 the matches are
// 5 then 14, so the second is 14. From -3, which is position 13 counting back, they are 5 then 2,
// so the second is 2.
std::vector<SqlCase> instrFindsTheNthOccurrenceEitherWay() {
    return {
        {"select instr('CORPORATE FLOOR', 'OR', 3, 2) from dual", "14",
         "second OR from position 3 (Oracle's documented example)"},
        {"select instr('CORPORATE FLOOR', 'OR', -3, 2) from dual", "2",
         "a negative position searches backwards from the end (documented example)"},
        {"select instr('CORPORATE FLOOR', 'OR') from dual", "2", "first from the start"},
        {"select instr('aaa', 'aa', 1, 2) from dual", "2", "occurrences may overlap"},
        {"select instr('abc', 'd') from dual", "0", "not found is 0"},
        {"select instr('abc', 'b', 0) from dual", "0", "position 0 finds nothing"},
        {"select instr('ação', 'o') from dual", "4", "positions count characters"},
        {"select instr('abc', 'b', 1, 0) from dual", "ORA-01428", "the nth must be at least 1"},
        {"select instr(null, 'a') from dual", "<null>", "Null text gives Null"},
        {"select instr('abc', null) from dual", "<null>", "a Null search gives Null"},
    };
}

// In the plate case every digit maps to 9 and every letter to X, one output character per input
// character, so 2KRW229 gives 9XXX999.
std::vector<SqlCase> replaceTranslateAndInitcap() {
    // INITCAP splits words at anything that is not a letter or digit. The quote and hyphen in
    // o'neil-smith start new words, while the 2 in x2y does not, so its y stays lower-case.
    return {
        {"select replace('JACK and JUE', 'J', 'BL') from dual", "BLACK and BLUE",
         "documented example"},
        {"select replace('a-b-c', '-') from dual", "abc", "without a replacement: removed"},
        {"select replace('abc', null, 'x') from dual", "abc", "a Null search changes nothing"},
        {"select replace('aaa', 'a') from dual", "<null>", "an empty result is Null"},
        {"select replace(null, 'a', 'b') from dual", "<null>", "Null text gives Null"},
        {"select translate('SQL*Plus User''s Guide', ' */''', '___') from dual",
         "SQL_Plus_Users_Guide", "documented example: ' has no partner and goes"},
        {"select translate('2KRW229', '0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ', "
         "'9999999999XXXXXXXXXXXXXXXXXXXXXXXXXX') from dual",
         "9XXX999", "documented example: a licence plate's pattern"},
        {"select translate('ação', 'çã', 'ca') from dual", "acao", "character by character"},
        {"select translate('abc', 'abc', null) from dual", "<null>", "any Null gives Null"},
        {"select translate('aab', 'ab', '') from dual", "<null>",
         "'' is Null in Oracle, so the result is Null"},
        {"select initcap('the soap') from dual", "The Soap", "documented example"},
        {"select initcap('JOÃO DA SILVA') from dual", "João Da Silva",
         "the rest of each word goes lower-case, accents too"},
        {"select initcap('o''neil-smith x2y') from dual", "O'Neil-Smith X2y",
         "words end at characters that are neither letters nor digits"},
        {"select initcap(null) from dual", "<null>", "Null gives Null"},
    };
}

// Swapping the first argument between 10 and '10' flips the winner, so mixed arguments cannot all
// be compared in one fixed type. Date results come back as YYYY-MM-DD HH24:MI:SS text.
std::vector<SqlCase> greatestAndLeastCompareInTheFirstArgumentsType() {
    return {
        {"select greatest(1, 3, 2) from dual", "3", "numbers compare as numbers"},
        {"select least(-1.5, -2) from dual", "-2", "signs count"},
        {"select greatest('HARRY', 'HARRIOT', 'HAROLD') from dual", "HARRY",
         "documented example: text compares character by character"},
        {"select least(10, '9') from dual", "9",
         "the first is a number: '9' converts and compares as 9"},
        {"select greatest('10', 9) from dual", "9",
         "the first is text: 9 converts to '9', greater than '10' as text"},
        {"select greatest(date '2024-03-01', date '2024-02-29') from dual", "2024-03-01 00:00:00",
         "dates compare in time order"},
        {"select greatest(1, null, 3) from dual", "<null>", "any Null gives Null"},
        {"select greatest(2, 'x') from dual", "ORA-01722", "'x' is not a number"},
    };
}

// concat(1, 2.5) checks that numbers become Oracle's text before joining: 1 and 2.5 give 12.5, as
// '1' || '2.5' would.
std::vector<SqlCase> nvl2ChrAndConcat() {
    return {
        {"select nvl2(null, 'a', 'b') from dual", "b", "Null takes the third"},
        {"select nvl2(0, 'a', 'b') from dual", "a", "any value, even 0, takes the second"},
        {"select nvl2(1, 2) from dual", "ORA-00909", "three arguments"},
        {"select chr(65) || chr(66) from dual", "AB", "ASCII codes"},
        {"select 'a' || chr(9) || 'b' from dual", "a\tb", "control characters too"},
        {"select chr(50089) from dual", "é",
         "the database is AL32UTF8: the code is the character's UTF-8 bytes (0xC3A9)"},
        {"select chr(233) from dual", "ORA-01722",
         "0xE9 alone is no UTF-8 character; refused rather than stored as broken text"},
        {"select chr(null) from dual", "<null>", "Null gives Null"},
        {"select concat('a', 'b') from dual", "ab", "two texts"},
        {"select concat(null, 'b') from dual", "b", "Null reads as empty text, as in ||"},
        {"select concat(null, null) from dual", "<null>", "empty text is Null"},
        {"select concat(1, 2.5) from dual", "12.5", "numbers in their text form"},
        {"select concat('a', 'b', 'c') from dual", "ORA-00909", "exactly two arguments"},
    };
}

// Worked TRIM: trim(leading from '  a ') drops only the two front blanks, so with ']' appended the
// kept trailing blank shows as 'a ]'. The brackets in the first case likewise show that the inner
// blank survives.
std::vector<SqlCase> trimsGiveNullForEmptyText() {
    // TRIM takes a single character and fails on 'xy', while LTRIM and RTRIM take a set:
    // ltrim('xxyax', 'xy') removes x, x and y and stops at a.
    return {
        {"select '[' || trim('  a b  ') || ']' from dual", "[a b]", "blanks both ends"},
        {"select trim(leading '0' from '00120') from dual", "120", "leading only"},
        {"select trim(trailing '0' from '00120') from dual", "0012", "trailing only"},
        {"select trim(both 'x' from 'xxaxx') from dual", "a", "both, said"},
        {"select trim('x' from 'xax') from dual", "a", "both by default"},
        {"select trim(leading from '  a ') || ']' from dual", "a ]", "blank by default"},
        {"select trim('   ') from dual", "<null>", "nothing left is Null"},
        {"select nvl(trim(' '), 'empty') from dual", "empty", "so NVL sees a Null"},
        {"select trim('xy' from 'xya') from dual", "ORA-30001", "one trim character only"},
        {"select trim(null) from dual", "<null>", "Null gives Null"},
        {"select ltrim('xxyax', 'xy') from dual", "ax", "a set of characters"},
        {"select rtrim('abcxx', 'x') from dual", "abc", "from the right"},
        {"select rtrim('a   ') || ']' from dual", "a]", "blanks by default"},
        {"select ltrim('   ') from dual", "<null>", "nothing left is Null"},
        {"select ltrim(null) from dual", "<null>", "Null gives Null"},
    };
}

}  // namespace kavro::test
