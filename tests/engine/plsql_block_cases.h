// The tables of PL/SQL blocks with Oracle's answers, run on the embedded engine
// (plsql_block_test.cpp) and on a server (server_blocks_test.cpp): each case a block that leaves
// its answer in kavro.answer (or fails with an ORA code), Oracle's answer and why.
#pragma once

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "engine_fixture.h"

namespace kavro::engine_tests {

// One case of the tables: the block is run by a single execute call with params, and its outcome
// is compared as a string with expected.
struct BlockCase {
    std::string block;
    // The rows of kavro.answer after the block, ordered by n and joined by ';' (Null as
    // "<null>"), or the ORA code the block fails with ("ORA-01403").
    std::string expected;
    // A plain C string, printed next to the block by expectOutcomes when a case's outcome differs
    // from expected.
    const char* why;
    // Empty unless a case gives a fourth initializer; only the blocks that read caller binds, such
    // as :who or :m, need one.
    Params params = {};
};

// Renders a Value the way the expected strings are written: Null as "<null>", text as it is,
// integers in decimal, and floats without a fraction when they are whole.
inline std::string shown(const Value& v) {
    if (v.isNull()) {
        return "<null>";
    }
    if (v.isText()) {
        return v.asText();
    }
    if (v.isInteger()) {
        return std::to_string(v.asInteger());
    }
    const double d = v.asFloat();
    // A whole float survives the round trip through long long unchanged, so 7.0 prints as "7" to
    // match an integer answer; 2.5 becomes 2 and fails the comparison, so it falls through to the
    // stream.
    if (d == static_cast<double>(static_cast<long long>(d))) {
        return std::to_string(static_cast<long long>(d));
    }
    // The stream's default precision of six significant digits prints 2.5 as "2.5" and 4.57 as
    // "4.57", with no trailing zeros.
    std::ostringstream out;
    out << d;
    return out.str();
}

// The tables the cases read and write, and the procedure KAVRO.NOTE(n, v) that records an answer,
// made by `connection` in the schema KAVRO.
inline void prepareBlockTables(Connection& connection) {
    // The table has no key; the n passed to NOTE alone fixes the order in which blockOutcome joins
    // a case's answers.
    connection.execute("create table kavro.answer (n number, v varchar2(200))");
    // NUMBER(8,2) is what the %TYPE and INSERT RETURNING cases rely on: values are rounded to two
    // places, 1.005 to 1.01 and 4.567 to 4.57.
    connection.execute(
        "create table kavro.item (id number primary key, name varchar2(10), price number(8,2))");
    // Exactly three rows with ids 1 to 3: the TOO_MANY_ROWS cases, the cursor loops
    // ("bolt;nut;gear", "20;30") and the duplicate-key cases with id 1 count on these rows.
    connection.execute("insert into kavro.item values (1, 'bolt', 2.5)");
    connection.execute("insert into kavro.item values (2, 'nut', 1)");
    connection.execute("insert into kavro.item values (3, 'gear', 10)");
    // The routine's body is the single insert, with its parameters used as binds; shown prints
    // whatever type the engine stores in v.
    connection.createRoutine("KAVRO.NOTE", "PROCEDURE", {"p_n NUMBER", "p_v VARCHAR2"},
                             "insert into kavro.answer (n, v) values (:p_n, :p_v)");
}

// What a case's block leaves: the answers joined by ';', or the ORA code it fails with.
inline std::string blockOutcome(Connection& connection, const BlockCase& c) {
    // Only the answers are cleared between cases; rows a case adds to or changes in kavro.item
    // stay for the later cases of the same fixture, which is why ControlFlow then counts six
    // items.
    connection.execute("delete from kavro.answer");
    try {
        // The caller's binds go with the block, so a case such as :who || '!' with who = "Ana"
        // leaves "Ana!".
        connection.execute(c.block, c.params);
    } catch (const engine::Error& e) {
        // e.code() is the positive ORA number, and %05d pads it to five digits: 1403 gives
        // "ORA-01403", 20042 gives "ORA-20042".
        char code[16];
        std::snprintf(code, sizeof code, "ORA-%05d", e.code());
        // A failing case returns only its code; no answers are read, so its rows in kavro.answer
        // play no part in the outcome.
        return code;
    }
    std::string out;
    // Values are joined in n order with ';' between them and none before the first: rows bolt, nut
    // and gear give "bolt;nut;gear", and a block that notes nothing gives "", as the NULL case
    // expects.
    for (const Row& row : rows(connection, "select v from kavro.answer order by n")) {
        out += (out.empty() ? "" : ";") + shown(row[0]);
    }
    return out;
}

// Declarations, defaults, %TYPE, constraint checks and caller binds; the ORA-03001 cases list the
// declarations the engine refuses, namely BOOLEAN, explicit cursors and %ROWTYPE.
inline std::vector<BlockCase> variableCases() {
    return {
        {"declare x number := 2; y number; begin y := x * 3 + 1; kavro.note(1, y); end;", "7",
         "a default and an assignment"},
        {"declare x number; begin kavro.note(1, nvl(to_char(x), 'null')); end;", "null",
         "a variable without default is Null"},
        {"declare p kavro.item.price%type; begin p := 1.005; kavro.note(1, p); end;", "1.01",
         "%TYPE of a column takes its NUMBER(8,2): rounded to its scale"},
        {"declare n varchar2(3); begin n := 'abcd'; end;", "ORA-06502",
         "a text longer than the variable"},
        {"declare n number(2); begin n := 100; end;", "ORA-06502",
         "more digits than the variable takes"},
        {"declare n number; begin n := 'x1'; end;", "ORA-06502", "text that is no number"},
        {"declare a varchar2(5) := 'ab'; b a%type; begin b := a || 'c'; kavro.note(1, b); end;",
         "abc", "%TYPE of a variable"},
        {"declare c constant number := 5; begin c := 6; end;", "ORA-06550",
         "a constant is no assignment target"},
        {"declare n number not null := 1; begin n := null; end;", "ORA-06502",
         "NOT NULL refuses Null"},
        {"begin x := 1; end;", "ORA-06550", "an undeclared variable"},
        {"declare d date := date '2024-03-01'; begin kavro.note(1, to_char(d + 1, "
         "'YYYY-MM-DD')); end;",
         "2024-03-02", "a DATE variable is a date in expressions"},
        {"begin kavro.note(1, :who || '!'); end;",
         "Ana!",
         "the caller's binds",
         {{"who", Value("Ana")}}},
        {"declare v_id number := 2; begin kavro.note(1, v_id); end;", "2",
         "a variable named like no column"},
        {"declare b boolean; begin null; end;", "ORA-03001", "BOOLEAN is not taken"},
        {"declare cursor c is select 1 from dual; begin null; end;", "ORA-03001",
         "explicit cursors are not taken"},
        {"declare r kavro.item%rowtype; begin null; end;", "ORA-03001", "%ROWTYPE is not taken"},
    };
}

// SELECT INTO needs exactly one row: none raises ORA-01403, more than one ORA-01422, and a column
// count that differs from the targets ORA-00913.
inline std::vector<BlockCase> selectIntoCases() {
    return {
        {"declare v varchar2(10); begin select name into v from kavro.item where id = 2; "
         "kavro.note(1, v); end;",
         "nut", "one row"},
        {"declare v varchar2(10); p number; begin select name, price into v, p from kavro.item "
         "where id = 1; kavro.note(1, v || '=' || p); end;",
         "bolt=2.5", "two targets"},
        {"declare v varchar2(10); begin select name into v from kavro.item where id = 9; end;",
         "ORA-01403", "no row: NO_DATA_FOUND"},
        {"declare v varchar2(10); begin select name into v from kavro.item; end;", "ORA-01422",
         "three rows: TOO_MANY_ROWS"},
        {"declare v varchar2(3); begin select name into v from kavro.item where id = 1; end;",
         "ORA-06502", "a value longer than the target"},
        {"declare a number; begin select id, name into a from kavro.item where id = 1; end;",
         "ORA-00913", "more columns than targets"},
        {"begin select 1 from dual; end;", "ORA-06550", "a SELECT without INTO"},
    };
}

// Of the two cursor loops that insert copies, the ControlFlow test's final count of six shows that
// only three copies (ids 11 to 13) remain afterwards; the loop over kavro.item still sees just the
// three original rows.
inline std::vector<BlockCase> controlFlowCases() {
    return {
        {"declare n number := 5; begin if n > 3 then kavro.note(1, 'big'); elsif n > 1 then "
         "kavro.note(1, 'mid'); else kavro.note(1, 'small'); end if; end;",
         "big", "IF"},
        {"declare n number := 2; begin if n > 3 then kavro.note(1, 'big'); elsif n > 1 then "
         "kavro.note(1, 'mid'); else kavro.note(1, 'small'); end if; end;",
         "mid", "ELSIF"},
        {"declare n number; begin if n > 3 then kavro.note(1, 'big'); else kavro.note(1, "
         "'unknown'); end if; end;",
         "unknown", "a Null condition is not true"},
        {"declare s number := 0; begin for i in 1 .. 4 loop s := s + i; end loop; kavro.note(1, "
         "s); end;",
         "10", "numeric FOR"},
        {"declare s varchar2(20); begin for i in reverse 1..3 loop s := s || i; end loop; "
         "kavro.note(1, s); end;",
         "321", "FOR REVERSE, the range written without blanks"},
        {"declare s number := 0; begin for i in 3 .. 1 loop s := s + 1; end loop; kavro.note(1, "
         "s); end;",
         "0", "an empty range runs nothing"},
        {"declare n number := 0; begin loop n := n + 1; exit when n >= 5; end loop; "
         "kavro.note(1, n); end;",
         "5", "LOOP with EXIT WHEN"},
        {"declare n number := 0; begin while n < 3 loop n := n + 1; end loop; kavro.note(1, n); "
         "end;",
         "3", "WHILE"},
        {"declare s number := 0; begin for i in 1..5 loop continue when mod(i, 2) = 0; s := s + "
         "i; end loop; kavro.note(1, s); end;",
         "9", "CONTINUE WHEN"},
        {"declare s number := 0; begin for i in 1..3 loop for j in 1..3 loop exit when j > i; s "
         ":= s + 1; end loop; end loop; kavro.note(1, s); end;",
         "6", "EXIT leaves the inner loop only"},
        {"begin for r in (select id, name from kavro.item order by id) loop kavro.note(r.id, "
         "r.name); end loop; end;",
         "bolt;nut;gear", "cursor FOR loop over a query"},
        {"begin for r in (select id from kavro.item where id > :m) loop kavro.note(r.id, r.id * "
         "10); end loop; end;",
         "20;30",
         "the query takes the caller's binds",
         {{"m", Value(1)}}},
        {"begin for r in (select id from kavro.item) loop insert into kavro.item values (r.id + "
         "10, 'copy', 0); end loop; select count(*) into :x from dual; end;",
         "ORA-06550", "a bind is no INTO target"},
        {"begin for r in (select id from kavro.item) loop insert into kavro.item values (r.id + "
         "10, 'copy', 0); end loop; kavro.note(1, 'ok'); end;",
         "ok", "rows written by the body are not read by the loop"},
        {"begin exit; end;", "ORA-06550", "EXIT outside a loop"},
        {"begin null; end;", "", "NULL does nothing"},
        {"begin if 1 = 1 then null; end if end;", "ORA-06550", "END IF without its ;"},
    };
}

// Handlers are chosen by the error's name or by OTHERS; SQLCODE is negative for ORA errors but
// +100 for NO_DATA_FOUND and 1 for a declared exception, and a handled error undoes only the
// statement that raised it.
inline std::vector<BlockCase> exceptionCases() {
    return {
        {"declare v varchar2(10); begin select name into v from kavro.item where id = 9; "
         "exception when no_data_found then kavro.note(1, 'none'); end;",
         "none", "NO_DATA_FOUND handled"},
        {"declare v varchar2(10); begin select name into v from kavro.item; exception when "
         "no_data_found then kavro.note(1, 'none'); when too_many_rows then kavro.note(1, "
         "'many'); end;",
         "many", "the handler of the error's name"},
        {"begin insert into kavro.item values (1, 'dup', 0); exception when dup_val_on_index "
         "then kavro.note(1, 'dup'); end;",
         "dup", "DUP_VAL_ON_INDEX"},
        {"declare n number; begin n := 1 / 0; exception when others then kavro.note(1, sqlcode "
         "|| ' ' || sqlerrm); end;",
         "-1476 ORA-01476: divisor is equal to zero", "OTHERS, SQLCODE and SQLERRM"},
        {"declare v number; begin select id into v from kavro.item where id = 0; exception when "
         "others then kavro.note(1, sqlcode); end;",
         "100", "SQLCODE of NO_DATA_FOUND is +100"},
        {"begin raise_application_error(-20042, 'Limite excedido'); end;", "ORA-20042",
         "RAISE_APPLICATION_ERROR"},
        {"begin raise_application_error(-20042, 'Limite excedido'); exception when others then "
         "kavro.note(1, sqlerrm); end;",
         "ORA-20042: Limite excedido", "its message in SQLERRM"},
        {"begin raise_application_error(-19999, 'x'); end;", "ORA-21000",
         "a number outside -20000..-20999"},
        {"declare e exception; begin raise e; exception when e then kavro.note(1, 'caught ' || "
         "sqlcode); end;",
         "caught 1", "a declared exception, SQLCODE 1"},
        {"declare e exception; begin raise e; end;", "ORA-06510",
         "a declared exception nobody handles"},
        {"begin raise no_data_found; exception when no_data_found then kavro.note(1, 'x'); end;",
         "x", "RAISE of a predefined exception"},
        {"begin begin raise too_many_rows; exception when no_data_found then kavro.note(1, "
         "'inner'); end; exception when too_many_rows then kavro.note(2, 'outer'); end;",
         "outer", "an inner block's error goes out to the enclosing handler"},
        {"begin begin raise zero_divide; exception when zero_divide then kavro.note(1, 'a'); "
         "raise; end; exception when others then kavro.note(2, 'b'); end;",
         "a;b", "RAISE; re-raises the handled error"},
        {"begin kavro.note(1, 'kept'); insert into kavro.item values (1, 'dup', 0); exception "
         "when dup_val_on_index then kavro.note(2, 'handled'); end;",
         "kept;handled", "a handled error undoes its statement only"},
        {"begin raise; end;", "ORA-06550", "RAISE; outside a handler"},
    };
}

// Run after the other tables in a fresh fixture: the update with no WHERE touches all three rows
// and so cannot return into one variable, and a delete that matches no row leaves its target Null.
inline std::vector<BlockCase> returningCases() {
    return {
        {"declare n varchar2(10); begin update kavro.item set name = upper(name) where id = 3 "
         "returning name into n; kavro.note(1, n); end;",
         "GEAR", "UPDATE RETURNING INTO"},
        {"declare i number; p number; begin insert into kavro.item (id, name, price) values (7, "
         "'cam', 4.567) returning id, price into i, p; kavro.note(i, p); end;",
         "4.57", "INSERT RETURNING the stored values"},
        {"declare n varchar2(10) := 'x'; begin delete from kavro.item where id = 99 returning "
         "name into n; kavro.note(1, nvl(n, 'none')); end;",
         "none", "no row: Null"},
        {"declare n varchar2(10); begin update kavro.item set price = price returning name into "
         "n; end;",
         "ORA-01422", "several rows into one variable"},
    };
}

}  // namespace kavro::engine_tests
