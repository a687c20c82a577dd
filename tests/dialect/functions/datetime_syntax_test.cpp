// EXTRACT, TIMESTAMP and INTERVAL literals, SYSTIMESTAMP, date ± interval and the week, ISO and
// Julian elements of date formats: each case Oracle's answer and why. Dates are shown through
// TO_CHAR so the case says the whole date and time.
#include <gtest/gtest.h>

#include "case_table.h"

namespace kavro::test {
namespace {

OracleDb frozenAt(const char* now) {
    return OracleDb("KAVRO_DEMO", [now] { return std::string(now); });
}

TEST(DatetimeSyntax, ExtractTakesTimeFieldsOnlyFromATimestamp) {
    OracleDb db("KAVRO_DEMO", [] { return std::string("2024-03-16 14:25:09"); });
    db.execute("create table kavro.shipment (id number, etd date)");
    db.execute("insert into kavro.shipment values (1, date '2023-12-31')");
    db.execute("insert into kavro.shipment values (2, null)");
    expectAnswers(
        db,
        {
            {"select extract(year from date '2024-03-16'), extract(month from date "
             "'2024-03-16'), extract(day from date '2024-03-16') from dual",
             "2024|3|16", "the date fields of a DATE"},
            {"select id, extract(month from etd) from kavro.shipment order by id", "1|12;2|<null>",
             "of a column; Null gives Null"},
            {"select extract(hour from date '2024-03-16') from dual", "ORA-30076",
             "a DATE has no HOUR field for EXTRACT"},
            {"select extract(minute from etd) from kavro.shipment", "ORA-30076",
             "nor a DATE column"},
            {"select extract(hour from sysdate) from dual", "ORA-30076", "nor SYSDATE"},
            {"select extract(hour from timestamp '2024-03-16 10:30:15'), extract(minute from "
             "timestamp '2024-03-16 10:30:15'), extract(second from timestamp '2024-03-16 "
             "10:30:15') from dual",
             "10|30|15", "a TIMESTAMP has them"},
            {"select extract(hour from systimestamp), extract(year from systimestamp) from "
             "dual",
             "14|2024", "SYSTIMESTAMP is a timestamp of now"},
            {"select extract(year from '2024-03-16') from dual", "ORA-30076",
             "text is no datetime"},
            {"select extract(week from date '2024-03-16') from dual", "ORA-00907", "no such field"},
        });
}

TEST(DatetimeSyntax, TimestampLiteralsAreCheckedLikeDates) {
    OracleDb db;
    expectAnswers(
        db, {
                {"select to_char(timestamp '2024-03-16 10:30:00' + 1, 'YYYY-MM-DD HH24:MI:SS') "
                 "from dual",
                 "2024-03-17 10:30:00", "a timestamp plus days is a date"},
                {"select to_char(timestamp '2024-03-16 23:59:59.000', 'HH24:MI:SS') from dual",
                 "23:59:59", "zero fractions of a second"},
                {"select timestamp '2024-02-30 00:00:00' from dual", "ORA-01847", "no 30 February"},
                {"select timestamp '2024-13-01 00:00:00' from dual", "ORA-01843", "no month 13"},
                {"select timestamp '2024-03-16 24:00:00' from dual", "ORA-01850", "no hour 24"},
                {"select timestamp '2024-03-16 10:60:00' from dual", "ORA-01851", "no minute 60"},
                {"select timestamp '16/03/2024 10:00:00' from dual", "ORA-01861",
                 "the literal has one shape"},
                {"select timestamp '2024-03-16 10:30:00.5' from dual", "ORA-03001",
                 "fractions of a second are not kept"},
            });
}

TEST(DatetimeSyntax, DatePlusOrMinusAnInterval) {
    OracleDb db;
    const auto shown = [](const std::string& date) {
        return "select to_char(" + date + ", 'YYYY-MM-DD HH24:MI:SS') from dual";
    };
    expectAnswers(
        db,
        {
            {shown("date '2024-03-16' + interval '3' day"), "2024-03-19 00:00:00", "days"},
            {shown("date '2024-03-16' + interval '2' hour"), "2024-03-16 02:00:00", "hours"},
            {shown("date '2024-03-16' - interval '30' minute"), "2024-03-15 23:30:00",
             "minutes back over midnight"},
            {shown("date '2024-03-16' + interval '90' second"), "2024-03-16 00:01:30", "seconds"},
            {shown("date '2024-03-16' + interval '1 12:30:15' day to second"),
             "2024-03-17 12:30:15", "DAY TO SECOND"},
            {shown("date '2024-03-16' + interval '1-2' year to month"), "2025-05-16 00:00:00",
             "YEAR TO MONTH"},
            {shown("interval '2' day + date '2024-03-16'"), "2024-03-18 00:00:00",
             "the interval may come first"},
            {shown("date '2024-03-16' + interval '-1' day"), "2024-03-15 00:00:00",
             "a negative interval"},
            {shown("date '2024-03-16' + interval '100' day(3)"), "2024-06-24 00:00:00",
             "a leading precision of 3 digits"},
            {"select date '2024-03-16' + interval '1' day - date '2024-03-16' from dual", "1",
             "date + interval is a date"},
            {shown("date '2024-01-31' + interval '1' month"), "ORA-01839",
             "unlike ADD_MONTHS, a day the month lacks is an error"},
            {shown("add_months(date '2024-01-31', 1)"), "2024-02-29 00:00:00",
             "which moves to the month's end"},
            {shown("date '2024-02-29' - interval '1' year"), "ORA-01839", "no 29 February 2023"},
            {shown("date '2024-03-16' + interval '100' day"), "ORA-01873",
             "two digits unless the precision says more"},
            {shown("date '2024-03-16' + interval '1-12' year to month"), "ORA-01843",
             "months 0 to 11"},
            {shown("date '2024-03-16' + interval '1 24' day to hour"), "ORA-01850",
             "hours 0 to 23 after the days"},
            {shown("date '2024-03-16' + interval '1:30' day to hour"), "ORA-01867",
             "the text does not fit the units"},
            {shown("date '2024-03-16' + interval '1' month to day"), "ORA-00907",
             "units that do not go together"},
            {"select interval '1' day from dual", "ORA-03001",
             "an interval as a value is not kept"},
        });
}

TEST(DatetimeSyntax, WeekIsoAndJulianElements) {
    OracleDb db = frozenAt("2024-03-16 12:00:00");
    expectAnswers(
        db,
        {
            {"select to_char(date '2024-01-07', 'WW'), to_char(date '2024-01-08', 'WW'), "
             "to_char(date '2024-12-31', 'WW') from dual",
             "01|02|53", "WW: week 1 is 1 to 7 January"},
            {"select to_char(date '2024-03-16', 'W') from dual", "3",
             "W: the 15th to the 21st are week 3"},
            {"select to_char(date '2021-01-01', 'IYYY-IW') from dual", "2020-53",
             "1 January 2021, a Friday, is in the last ISO week of 2020"},
            {"select to_char(date '2024-12-30', 'IYYY-IW') from dual", "2025-01",
             "30 December 2024, a Monday, starts ISO week 1 of 2025"},
            {"select to_char(date '2000-01-01', 'J'), to_char(date '1970-01-01', 'J') from dual",
             "2451545|2440588", "Julian days"},
            {"select to_char(to_date('2451545', 'J'), 'YYYY-MM-DD') from dual", "2000-01-01",
             "TO_DATE reads a Julian day"},
            {"select to_date('0', 'J') from dual", "ORA-01854", "Julian days start at 1"},
            {"select to_date('2024-10', 'IYYY-IW') from dual", "ORA-01820",
             "ISO weeks are not read by TO_DATE"},
            {"select to_date('10', 'WW') from dual", "ORA-01820", "nor weeks of the year"},
        });
}

TEST(NlsArgument, ConversionsTakeSettingsForOneCall) {
    OracleDb db;
    expectAnswers(
        db,
        {
            {"select to_char(1234.5, '9G999D99', 'NLS_NUMERIC_CHARACTERS = '',.'''), "
             "to_char(1234.5, '9G999D99') from dual",
             " 1.234,50| 1,234.50", "the call's characters; the session keeps its own"},
            {"select to_char(5, 'FML9', 'NLS_CURRENCY = ''R$'' NLS_NUMERIC_CHARACTERS = '',.''') "
             "from dual",
             "R$5", "two settings in one argument"},
            {"select to_number('1.234,5', '9G999D9', 'NLS_NUMERIC_CHARACTERS = '',.''') from "
             "dual",
             "1234.5", "TO_NUMBER reads with them"},
            {"select to_char(date '2024-03-16', 'FMDD Month YYYY', 'NLS_DATE_LANGUAGE = "
             "PORTUGUESE') from dual",
             "16 Março 2024", "month names of the call's language"},
            {"select to_char(to_date('16-MARZO-2024', 'DD-MONTH-YYYY', 'NLS_DATE_LANGUAGE = "
             "SPANISH'), 'YYYY-MM-DD') from dual",
             "2024-03-16", "TO_DATE reads them"},
            {"select to_char(date '2024-03-16', 'DD', null) from dual", "16",
             "a Null argument changes nothing"},
            {"select to_char(1, '9', 'NLS_DATE_LANGUAGE = PORTUGUESE') from dual", "ORA-12702",
             "a number takes no date language"},
            {"select to_char(1.5, '9D9', 'NLS_NUMERIC_CHARACTERS = ''..''') from dual", "ORA-12702",
             "the two characters must differ"},
            {"select to_char(date '2024-03-16', 'DD', 'NLS_DATE_LANGUAGE = KLINGON') from dual",
             "ORA-12702", "a language not known"},
            {"select to_char(1, '9', 'NLS_NUMERIC_CHARACTERS') from dual", "ORA-12702", "no value"},
            {"select to_char(1, '9', 'x', 'y') from dual", "ORA-00909", "at most three"},
        });
}

}  // namespace
}  // namespace kavro::test
