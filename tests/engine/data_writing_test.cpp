// Ways of writing data: sequences shared by every connection, SAVEPOINT and ROLLBACK TO.
#include <set>
#include <thread>

#include "engine_fixture.h"

namespace kavro::engine_tests {
namespace {

// Reads a numeric Value as a double whether it holds an integer or a float, so the tests can
// compare numbers without caring which form the engine returned.
double number(const Value& v) {
    return v.isInteger() ? static_cast<double>(v.asInteger()) : v.asFloat();
}

class Sequences : public EngineTest {
  protected:
    // Each test starts with a fresh sequence that hands out 10, 15, 20 and so on, and an empty
    // orders table to insert into.
    Sequences() {
        exec("create sequence kavro.order_no start with 10 increment by 5");
        exec("create table kavro.orders (id number primary key, note varchar2(10))");
    }
    // Runs sql, which is expected to fail, and returns only the failure's code.
    int codeOf(const std::string& sql) {
        return failureOf([&] { exec(sql); }).code;
    }
};

TEST_F(Sequences, NextvalCountsFromItsStartAndCurrvalRepeatsIt) {
    EXPECT_EQ(number(value("select kavro.order_no.nextval from dual")), 10);
    EXPECT_EQ(number(value("select kavro.order_no.nextval from dual")), 15);
    EXPECT_EQ(number(value("select kavro.order_no.currval from dual")), 15);
    // The two-row subquery takes one NEXTVAL per row, so after 10 and 15 the rows get 20 and 25,
    // and min plus max is 45.
    exec(
        "insert into kavro.orders (id, note) select kavro.order_no.nextval, 'x' from "
        "(select 1 from dual union all select 2 from dual)");
    EXPECT_EQ(number(value("select min(id) + max(id) from kavro.orders")), 20 + 25);
    // NEXTVAL also works in a PL/SQL assignment; the next number after 25 is 30.
    exec(
        "declare n number; begin n := kavro.order_no.nextval; insert into kavro.orders values "
        "(n, 'block'); end;");
    EXPECT_EQ(number(value("select id from kavro.orders where note = 'block'")), 30);
    // With no START WITH and a step of -2, the first number is -1 and the next is -3.
    exec("create sequence kavro.down increment by -2");
    EXPECT_EQ(number(value("select kavro.down.nextval from dual")), -1);
    EXPECT_EQ(number(value("select kavro.down.nextval from dual")), -3);
}

TEST_F(Sequences, AreSharedByConnectionsEachWithItsOwnCurrval) {
    Connection& other = open(admin_, password_);
    EXPECT_EQ(number(value("select kavro.order_no.nextval from dual")), 10);
    // This connection took 10, yet the other connection still has no CURRVAL because it has taken
    // no number itself.
    EXPECT_EQ(failureOf([&] { scalar(other, "select kavro.order_no.currval from dual"); }).code,
              8002);
    EXPECT_EQ(number(scalar(other, "select kavro.order_no.nextval from dual")), 15);
    EXPECT_EQ(number(value("select kavro.order_no.nextval from dual")), 20);
    // Numbers come from one shared counter (15 to other, 20 to this connection), but CURRVAL is
    // kept per connection, so other still sees 15.
    EXPECT_EQ(number(scalar(other, "select kavro.order_no.currval from dual")), 15);
}

TEST_F(Sequences, CurrvalBeforeNextvalAndUnknownSequencesAreRefused) {
    const std::pair<const char*, int> cases[] = {
        {"select kavro.order_no.currval from dual", 8002},  // no NEXTVAL yet in this session
        {"select kavro.nowhere.nextval from dual", 2289},
        {"create sequence kavro.order_no", 955},
        {"create sequence kavro.z increment by 0", 4002},
        {"create sequence kavro.z cycle", 3001},
        {"drop sequence kavro.nowhere", 2289},
    };
    for (const auto& [sql, code] : cases) {
        EXPECT_EQ(codeOf(sql), code) << sql;
    }
    // Once dropped, the sequence's name gets the same code as a sequence that never existed.
    exec("drop sequence kavro.order_no");
    EXPECT_EQ(codeOf("select kavro.order_no.nextval from dual"), 2289);
}

TEST_F(Sequences, ARollbackDoesNotGiveANumberBack) {
    {
        // The Transaction is destroyed without commit, which rolls it back at the end of the
        // block.
        engine::Transaction transaction(db());
        EXPECT_EQ(number(value("select kavro.order_no.nextval from dual")), 10);
    }  // rolled back
    // The 10 stays used: the next number is 15, not 10 again.
    EXPECT_EQ(number(value("select kavro.order_no.nextval from dual")), 15);
}

TEST_F(Sequences, OnlyTheOwnerDefinesThemAndOthersNeedAGrant) {
    const std::string clerk = "CLERK_" + randomText(6);
    const std::string password = randomText(12);
    exec("create user " + clerk + " identified by \"" + password + "\"");
    Connection& other = open(clerk, password);
    // Without a grant, the clerk gets the same code as for a sequence that does not exist.
    EXPECT_EQ(failureOf([&] { scalar(other, "select kavro.order_no.nextval from dual"); }).code,
              2289);
    // The clerk may not create a sequence in the kavro schema.
    EXPECT_EQ(failureOf([&] { other.execute("create sequence kavro.mine"); }).code, 1031);
    exec("grant select on kavro.order_no to " + clerk);
    // SELECT on the sequence is enough for NEXTVAL, and the number is 10 because no one has taken
    // one yet in this test.
    EXPECT_EQ(number(scalar(other, "select kavro.order_no.nextval from dual")), 10);
}

TEST_F(Sequences, ConnectionsTakingNumbersAtOnceNeverShareOne) {
    constexpr int kEach = 100;
    Connection& first = open(admin_, password_);
    Connection& second = open(admin_, password_);
    // Each vector is filled by one thread only and read only after both joins, so no lock is
    // needed around them.
    std::vector<double> a;
    std::vector<double> b;
    std::thread one([&] {
        for (int i = 0; i < kEach; ++i) {
            a.push_back(number(scalar(first, "select kavro.order_no.nextval from dual")));
        }
    });
    std::thread two([&] {
        for (int i = 0; i < kEach; ++i) {
            b.push_back(number(scalar(second, "select kavro.order_no.nextval from dual")));
        }
    });
    one.join();
    two.join();
    std::set<double> all(a.begin(), a.end());
    all.insert(b.begin(), b.end());
    // 200 distinct values mean no number was handed out twice; from 10 up to 10 + 5 * 199 = 1005
    // in steps of 5 there are exactly 200 numbers, so none was skipped either.
    EXPECT_EQ(all.size(), 2u * kEach);
    EXPECT_EQ(*all.begin(), 10);
    EXPECT_EQ(*all.rbegin(), 10 + 5 * (2 * kEach - 1));
    // Each connection's CURRVAL is the last number it took itself.
    EXPECT_EQ(number(scalar(first, "select kavro.order_no.currval from dual")), a.back());
}

class Savepoints : public EngineTest {
  protected:
    Savepoints() { exec("create table kavro.steps (n number)"); }
    // Concatenates the stored numbers in ascending order, e.g. rows 1, 4 and 6 give "146"; the
    // result reads unambiguously only while every value is a single digit.
    std::string steps() {
        std::string out;
        for (const Row& row : query("select n from kavro.steps order by n")) {
            out += std::to_string(static_cast<int>(number(row[0])));
        }
        return out;
    }
};

TEST_F(Savepoints, RollbackToUndoesTheWorkAfterTheSavepoint) {
    {
        engine::Transaction transaction(db());
        exec("insert into kavro.steps values (1)");
        exec("savepoint first_done");
        exec("insert into kavro.steps values (2)");
        // Undoes the insert of 2 and keeps 1.
        exec("rollback to savepoint first_done");
        exec("insert into kavro.steps values (3)");
        exec("rollback work to first_done");  // the savepoint stays after a rollback to it
        // Only 1 is committed: 2 and 3 were each undone by a rollback to first_done.
        transaction.commit();
    }
    EXPECT_EQ(steps(), "1");
    // Savepoints work the same inside a PL/SQL block: 5 is undone, while 4 and 6 stay next to the
    // committed 1.
    exec(
        "begin insert into kavro.steps values (4); savepoint a; insert into kavro.steps values "
        "(5); rollback to a; insert into kavro.steps values (6); end;");
    EXPECT_EQ(steps(), "146");
}

TEST_F(Savepoints, ASavepointNeverEstablishedIsRefused) {
    // Outside a transaction every statement commits, which lets go of the savepoint.
    exec("savepoint a");
    const Failure f = failureOf([&] { exec("rollback to a"); });
    EXPECT_EQ(f.code, 1086);
    // The message names the savepoint upper-cased and in quotes.
    EXPECT_NE(f.message.find("'A'"), std::string::npos) << f.message;
    engine::Transaction transaction(db());
    // Inside an open transaction, a name never set is refused with the same code.
    EXPECT_EQ(failureOf([&] { exec("rollback to nowhere"); }).code, 1086);
    // SAVEPOINT with no name gets a different code from an unknown name.
    EXPECT_EQ(failureOf([&] { exec("savepoint"); }).code, 900);
}

TEST_F(Savepoints, WritesNotBuiltYetAreRefusedNamingWhatIsMissing) {
    const std::pair<const char*, const char*> cases[] = {
        {"select n from kavro.steps for update skip locked", "SKIP LOCKED"},
        {"begin for r in (select n from kavro.steps for update skip locked) loop null; end loop; "
         "end;",
         "SKIP LOCKED"},
    };
    // SKIP LOCKED is refused both in a plain query and in a PL/SQL cursor loop, with the same code
    // and with the clause named in the message.
    for (const auto& [sql, what] : cases) {
        const Failure f = failureOf([&] { exec(sql); });
        EXPECT_EQ(f.code, 3001) << sql;
        EXPECT_NE(f.message.find(what), std::string::npos) << f.message;
    }
    // The refused statements left the table empty.
    EXPECT_EQ(steps(), "");
}

}  // namespace
}  // namespace kavro::engine_tests
