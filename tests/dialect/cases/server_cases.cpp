/*
 * Provides a table fixture and three case lists for running Oracle's dialect on a server. The
 * statements of itemsFixture must run, in order, before itemQueryCases, whose answers depend on
 * their rows. oracleAnswerCases and dateFunctionCases use only dual and need no setup. Answers
 * follow answerOf, so several columns join with '|' and rows with ';'.
 */
#include "server_cases.h"

namespace kavro::test {

const std::vector<std::string>& itemsFixture() {
    // A function-local static builds the statements once and returns the same vector by reference,
    // with each create before its inserts. Item 3 gets only its id, so its other columns are Null.
    // Item 1 has parts 10 and 5, item 2 has 7, and item 3 has none, which the Null, outer-join and
    // grouping cases rely on.
    static const std::vector<std::string> statements = {
        "create table t_items (id number(6) primary key, name varchar2(20), "
        "price number(15,2), made date, code char(3))",
        "insert into t_items values (1, 'Bolt', 1.5, date '2024-03-08', 'A')",
        "insert into t_items values (2, 'Nut', 0.25, date '2024-02-29', 'B')",
        "insert into t_items (id) values (3)",
        "create table t_parts (item_id number(6), qty number(10))",
        "insert into t_parts values (1, 10)",
        "insert into t_parts values (1, 5)",
        "insert into t_parts values (2, 7)",
    };
    return statements;
}

// Worked values from the fixture: item 1's parts sum to 15, and price 0.25 gives 0.5 and 0.0625.
// The only non-Null prices are 1.5 and 0.25, so MAX picks Bolt.
std::vector<SqlCase> itemQueryCases() {
    // The subquery with id > 1 matches items 2 and 3, two rows, hence the error. The 'A' stored in
    // CHAR(3) is filled with blanks, so matching 'A' needs blank-padded comparison.
    return {
        {"select id, name, price from t_items where id = 1", "1|Bolt|1.5",
         "a NUMBER(15,2) reads as its value"},
        {"select made from t_items where id = 2", "2024-02-29 00:00:00", "a DATE to the second"},
        {"select nvl(name, 'none') from t_items order by id", "Bolt;Nut;none", "NVL of a Null"},
        {"select count(*) from t_items where name = ''", "0", "'' is Null: = '' is never true"},
        {"select id from t_items where code = 'A'", "1", "CHAR compares blank-padded"},
        {"select id from t_items where id = '2'", "2", "text compared with a number converts"},
        {"select decode(name, null, 'no name', name) from t_items order by id", "Bolt;Nut;no name",
         "DECODE finds Null equal to Null"},
        {"select nvl2(price, 'priced', 'free') from t_items order by id", "priced;priced;free",
         "NVL2 by Null or not"},
        {"select i.id, p.qty from t_items i, t_parts p where i.id = p.item_id(+) and i.id > 1 "
         "order by i.id",
         "2|7;3|<null>", "(+) keeps the items without parts"},
        {"select count(*) from t_items where rownum <= 2", "2", "ROWNUM limits the rows"},
        {"select id from (select id from t_items order by id desc) where rownum = 1", "3",
         "ROWNUM over a sorted inline view: the top row"},
        {"select id from t_items order by id offset 1 rows fetch next 1 rows only", "2",
         "paging by OFFSET and FETCH"},
        {"select listagg(qty, ',') within group (order by qty) from t_parts", "5,7,10",
         "LISTAGG in the order asked, numbers as their text"},
        {"select item_id, sum(qty) from t_parts group by item_id order by item_id", "1|15;2|7",
         "groups"},
        {"select name from t_items where price = (select max(price) from t_items)", "Bolt",
         "a scalar subquery"},
        {"select price * 2, price / 4 from t_items where id = 2", "0.5|0.0625",
         "decimal arithmetic on a column"},
        {"select (select id from t_items where id > 1) from dual", "ORA-01427",
         "a subquery as a value gives one row at most"},
    };
}

// Numeric results show in shownValue's number form, so 1 / 2 is 0.5, while || and TO_CHAR give
// Oracle's text .5. 7 / 2 * 2 is 3.5 times 2, exactly 7.
std::vector<SqlCase> oracleAnswerCases() {
    return {
        {"select length('') from dual", "<null>", "an empty literal is Null"},
        {"select 'a' || null || 'b' from dual", "ab", "|| reads Null as empty"},
        {"select null || '' from dual", "<null>", "and gives Null for nothing"},
        {"select 'n=' || 0.5 from dual", "n=.5", "Oracle's text of a number"},
        {"select 1 / 2 from dual", "0.5", "division is decimal, never whole"},
        {"select 7 / 2 * 2 from dual", "7", "exact decimals"},
        {"select round(2.5), round(-2.5), trunc(-2.57, 1) from dual", "3|-3|-2.5",
         "half away from zero; TRUNC toward zero"},
        {"select round(1.25, 1), round(1234.5, -2) from dual", "1.3|1200", "places either side"},
        {"select '5' + 1 from dual", "6", "text added to a number converts"},
        {"select 'x' + 1 from dual", "ORA-01722", "text that is no number"},
        {"select to_number('12.50') from dual", "12.5", "TO_NUMBER"},
        {"select to_number('abc') from dual", "ORA-01722", "TO_NUMBER of no number"},
        {"select substr('abcdef', -3, 2), substr('abc', 5) from dual", "de|<null>",
         "positions from the end; nothing left is Null"},
        {"select replace('aaa', 'a') from dual", "<null>", "an empty result is Null"},
        {"select lpad('7', 3, '0'), rpad('ab', 4, '.') from dual", "007|ab..", "padding"},
        {"select greatest(1, null, 3), least(2, 1) from dual", "<null>|1",
         "any Null argument gives Null"},
        {"select mod(7, 0), mod(-7, 3) from dual", "7|-1",
         "MOD by zero is the dividend; the sign is the dividend's"},
        {"select instr('CORPORATE FLOOR', 'OR', -3, 2) from dual", "2",
         "a negative position searches backwards"},
        {"select trim(leading '0' from '00120'), trim('   ') from dual", "120|<null>", "TRIM"},
        {"select to_char(1234.5, 'FM9G990D00'), to_char(0.5) from dual", "1,234.50|.5",
         "number pictures; without one, Oracle's text"},
        {"select decode('P', 'P', 10, 20) * 2 from dual", "20", "DECODE gives a number"},
    };
}

// Date arithmetic counts in days: 0.5 is twelve hours, 0.25 six and 1/24 one. Date results show as
// YYYY-MM-DD HH24:MI:SS unless TO_CHAR formats them.
std::vector<SqlCase> dateFunctionCases() {
    // Worked rounding: adding 0.75 gives 18:00, past noon, so ROUND moves to the next midnight
    // while TRUNC keeps the same day. ADD_MONTHS from January's last day lands on the last day of
    // a leap-year February.
    return {
        {"select date '2024-02-28' + 1 from dual", "2024-02-29 00:00:00", "a day is 1"},
        {"select date '2024-03-01' - 0.5 from dual", "2024-02-29 12:00:00", "half a day"},
        {"select date '2024-03-01' - date '2024-02-28' from dual", "2",
         "date - date is a number of days"},
        {"select (date '2024-03-01' + 0.25) - date '2024-03-01' from dual", "0.25",
         "with its fraction"},
        {"select to_char(date '2024-03-08' + 1/24, 'YYYY-MM-DD HH24:MI') from dual",
         "2024-03-08 01:00", "an hour is 1/24"},
        {"select add_months(date '2024-01-31', 1) from dual", "2024-02-29 00:00:00",
         "a month's last day gives the next's"},
        {"select last_day(date '2024-02-10') from dual", "2024-02-29 00:00:00", "LAST_DAY"},
        {"select months_between(date '2024-03-31', date '2024-02-29') from dual", "1",
         "last days: whole months"},
        {"select trunc(date '2024-03-08' + 0.75) from dual", "2024-03-08 00:00:00",
         "TRUNC of a date drops the time"},
        {"select round(date '2024-03-08' + 0.75) from dual", "2024-03-09 00:00:00",
         "ROUND of a date to the nearest day"},
        {"select trunc(date '2024-03-08', 'MM') from dual", "2024-03-01 00:00:00",
         "TRUNC to the month"},
        {"select to_char(date '2024-03-08', 'DD/MM/YYYY') from dual", "08/03/2024", "TO_CHAR"},
        {"select to_date('08/03/2024', 'DD/MM/YYYY') from dual", "2024-03-08 00:00:00", "TO_DATE"},
        {"select to_char(date '2024-03-08') from dual", "08-MAR-24",
         "the session's default format DD-MON-RR"},
        {"select count(*) from dual where date '2024-03-08' > '01-MAR-24'", "1",
         "text compared with a date reads in the session's format"},
    };
}

}  // namespace kavro::test
