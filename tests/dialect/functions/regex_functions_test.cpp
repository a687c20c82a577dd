// Oracle's regular-expression functions through SELECT ... FROM dual and over table rows: each case
// Oracle's answer and why.
#include <gtest/gtest.h>

#include <string>

#include "case_table.h"

namespace kavro::test {
namespace {

TEST(RegexFunctions, SubstrFindsTheNthMatchOrGroup) {
    OracleDb db;
    expectAnswers(
        db,
        {
            {"select regexp_substr('Invoice 2024-0042 shipped', '[0-9]+') from dual", "2024",
             "the first match"},
            {"select regexp_substr('Invoice 2024-0042 shipped', '[0-9]+', 1, 2) from dual", "0042",
             "the second occurrence"},
            {"select regexp_substr('Invoice 2024-0042', '[0-9]+', 10) from dual", "024",
             "the search starts at character 10"},
            {"select regexp_substr('abc', 'x') from dual", "<null>", "no match is Null"},
            {"select regexp_substr('key=value', '(\\w+)=(\\w+)', 1, 1, null, 2) from dual", "value",
             "the second group; a Null match parameter is the default"},
            {"select regexp_substr('key=value', '(\\w+)=(\\w+)', 1, 1, null, 3) from dual",
             "<null>", "a group the pattern does not have"},
            {"select regexp_substr('a', 'a', 1, 1, null, 10) from dual", "ORA-01428",
             "groups go from 0 to 9"},
            {"select regexp_substr('ação', '.', 2) from dual", "ç",
             "positions and . count characters, not bytes"},
            {"select regexp_substr('abc', 'b', 0) from dual", "ORA-01428", "positions start at 1"},
            {"select regexp_substr('abc', 'b', 1, 0) from dual", "ORA-01428",
             "occurrences start at 1"},
            {"select regexp_substr('abc', null) from dual", "<null>", "a Null pattern"},
            {"select regexp_substr(12345, '3.') from dual", "34", "a number is its text"},
        });
}

TEST(RegexFunctions, ReplaceAllOrOneOccurrenceWithBackReferences) {
    OracleDb db;
    expectAnswers(
        db,
        {
            {"select regexp_replace('a  b   c', ' +', ' ') from dual", "a b c",
             "every match by default"},
            {"select regexp_replace('2024-03-16', '(\\d+)-(\\d+)-(\\d+)', '\\3/\\2/\\1') from dual",
             "16/03/2024", "\\n stands for group n"},
            {"select regexp_replace('a\\b', '\\\\', '\\\\\\\\') from dual", "a\\\\b",
             "\\\\ in the replacement is one backslash"},
            {"select regexp_replace('aaa', 'a', 'b', 1, 2) from dual", "aba",
             "only the second occurrence"},
            {"select regexp_replace('aaa', 'a', 'b', 2) from dual", "abb",
             "from the second character on"},
            {"select regexp_replace('aaa', 'a', 'b', 1, 4) from dual", "aaa",
             "an occurrence that is not there changes nothing"},
            {"select regexp_replace('abc', 'b') from dual", "ac", "no replacement removes"},
            {"select regexp_replace('abc', 'abc') from dual", "<null>", "an empty result is Null"},
            {"select regexp_replace('abc', null, 'x') from dual", "abc",
             "a Null pattern leaves the text"},
            {"select regexp_replace(null, 'a', 'x') from dual", "<null>", "a Null text"},
            {"select regexp_replace('abc', 'x*', '-') from dual", "-a-b-c-",
             "empty matches between characters"},
            {"select regexp_replace('ab', 'b', 'x', 1, -1) from dual", "ORA-01428",
             "a negative occurrence"},
            {"select regexp_replace(rpad('a', 4000, 'a'), 'a', 'aa') from dual", "ORA-01489",
             "the result keeps to VARCHAR2's limit"},
        });
}

TEST(RegexFunctions, InstrAndCountMeasureInCharacters) {
    OracleDb db;
    expectAnswers(
        db,
        {
            {"select regexp_instr('hello world', 'o') from dual", "5", "first match"},
            {"select regexp_instr('hello world', 'o', 1, 2) from dual", "8", "second match"},
            {"select regexp_instr('hello world', 'wor', 1, 1, 1) from dual", "10",
             "return option 1: the character after the match"},
            {"select regexp_instr('hello', 'x') from dual", "0", "no match is 0"},
            {"select regexp_instr('ação x', 'x') from dual", "6", "characters"},
            {"select regexp_instr('key=value', '(\\w+)=(\\w+)', 1, 1, 0, null, 2) "
             "from dual",
             "5", "where the second group starts"},
            {"select regexp_instr('abc', 'b', 1, 1, -1) from dual", "ORA-01428",
             "a negative return option"},
            {"select regexp_count('banana', 'an') from dual", "2", "two matches"},
            {"select regexp_count('banana', 'a', 3) from dual", "2", "counted from character 3"},
            {"select regexp_count('aaaa', 'aa') from dual", "2", "matches do not overlap"},
            {"select regexp_count('banana', 'a', 10) from dual", "0", "a position past the text"},
            {"select regexp_count(null, 'a') from dual", "<null>", "a Null text"},
        });
}

TEST(RegexFunctions, MatchParametersChangeTheMatch) {
    OracleDb db;
    expectAnswers(
        db,
        {
            {"select regexp_count('ABC abc', 'abc') from dual", "1", "case-sensitive by default"},
            {"select regexp_count('ABC abc', 'abc', 1, 'i') from dual", "2", "i: any case"},
            {"select regexp_substr('ABC abc', 'abc', 1, 1, 'ic') from dual", "abc",
             "of i and c the last wins"},
            {"select regexp_count('a' || chr(10) || 'b', 'a.b') from dual", "0",
             ". does not match a newline by default"},
            {"select regexp_count('a' || chr(10) || 'b', 'a.b', 1, 'n') from dual", "1",
             "n: . matches a newline"},
            {"select regexp_count('a' || chr(10) || 'a', '^a') from dual", "1",
             "^ is the start of the text by default"},
            {"select regexp_count('a' || chr(10) || 'a', '^a', 1, 'm') from dual", "2",
             "m: ^ starts every line"},
            {"select regexp_count('a' || chr(10), 'a$') from dual", "0",
             "$ is the very end of the text without m"},
            {"select regexp_count('a b c', 'a b c', 1, 'x') from dual", "0",
             "x: blanks in the pattern are ignored"},
            {"select regexp_count('abc', 'a b c', 1, 'x') from dual", "1",
             "x: so 'a b c' matches abc"},
            {"select regexp_count('abc', 'a', 1, 'z') from dual", "ORA-01760",
             "a letter Oracle does not take"},
        });
}

TEST(RegexFunctions, LikeIsAConditionWithNullsUnknown) {
    OracleDb db;
    expectAnswers(
        db, {
                {"select count(*) from dual where regexp_like('ABC-12', '^[a-z]+-\\d+$', 'i')", "1",
                 "a condition in WHERE"},
                {"select count(*) from dual where not regexp_like('ABC', '^a')", "1",
                 "NOT of a false match"},
                {"select count(*) from dual where regexp_like(null, 'a') or 1 = 0", "0",
                 "a Null text is unknown"},
                {"select count(*) from dual where not regexp_like(null, 'a')", "0",
                 "and NOT of unknown is unknown"},
                {"select case when regexp_like('x1', '\\d') then 'digit' end from dual", "digit",
                 "a condition in CASE"},
                {"select count(*) from dual where regexp_like('a')", "ORA-00909",
                 "the pattern is required"},
            });
}

TEST(RegexFunctions, BadPatternsGiveOraclesCodes) {
    OracleDb db;
    const std::string tooLong(513, 'a');
    expectAnswers(
        db,
        {
            {"select regexp_count('a', '(a') from dual", "ORA-12725", "unclosed parenthesis"},
            {"select regexp_count('a', 'a)') from dual", "ORA-12725", "unopened parenthesis"},
            {"select regexp_count('a', '[a') from dual", "ORA-12726", "unclosed bracket"},
            {"select regexp_count('a', '(a)\\2') from dual", "ORA-12727",
             "a back reference to a group that is not there"},
            {"select regexp_count('a', '[z-a]') from dual", "ORA-12728", "a range backwards"},
            {"select regexp_count('a', '[[:nothing:]]') from dual", "ORA-12729",
             "an unknown character class"},
            {"select regexp_count('a', 'a{3,2}') from dual", "ORA-12732", "an interval backwards"},
            {"select regexp_count('a', '" + tooLong + "') from dual", "ORA-12733",
             "longer than 512 bytes"},
            {"select regexp_count('a', '[[:alpha:]]') from dual", "1", "POSIX classes are known"},
        });
}

// The compiled pattern is kept for the statement while the pattern is a constant; a pattern or
// match parameter read from each row must be compiled for that row.
TEST(RegexFunctions, PatternsThatChangeByRowAreNotTakenFromThePreviousRow) {
    OracleDb db;
    db.execute(
        "create table kavro.rule (id number, text varchar2(20), pattern varchar2(20), "
        "flags varchar2(2))");
    db.execute("insert into kavro.rule values (1, 'ABC', 'a', 'i')");
    db.execute("insert into kavro.rule values (2, 'ABC', 'a', 'c')");
    db.execute("insert into kavro.rule values (3, 'x9y', '\\d', null)");
    db.execute("insert into kavro.rule values (4, 'xyz', '[y', null)");
    expectAnswers(db, {
                          {"select id, regexp_count(text, pattern, 1, flags) from kavro.rule "
                           "where id < 4 order by id",
                           "1|1;2|0;3|1", "each row its own pattern and options"},
                          {"select id, regexp_substr(text, '[a-z]', 1, 1, flags) from kavro.rule "
                           "where id < 4 order by id",
                           "1|A;2|<null>;3|x", "a constant pattern with options by row"},
                          {"select id, regexp_count(text, pattern) from kavro.rule order by id",
                           "ORA-12726", "the bad pattern of one row fails the statement"},
                      });
}

TEST(BitsAndBytes, BitandAndLengthb) {
    OracleDb db;
    expectAnswers(db,
                  {
                      {"select bitand(12, 10) from dual", "8", "1100 and 1010"},
                      {"select bitand(-1, 5) from dual", "5", "two's complement"},
                      {"select bitand(7.9, 3) from dual", "3", "decimals are dropped"},
                      {"select bitand('6', 3) from dual", "2", "text converts to a number"},
                      {"select bitand(null, 3) from dual", "<null>", "Null in, Null out"},
                      {"select bitand('x', 3) from dual", "ORA-01722", "text that is no number"},
                      {"select bitand(1e30, 1) from dual", "ORA-01426", "beyond 64 bits"},
                      {"select lengthb('ação') from dual", "6", "UTF-8 bytes"},
                      {"select length('ação') from dual", "4", "against characters"},
                      {"select lengthb(123.5) from dual", "5", "a number's text"},
                      {"select lengthb(null) from dual", "<null>", "Null"},
                  });
}

}  // namespace
}  // namespace kavro::test
