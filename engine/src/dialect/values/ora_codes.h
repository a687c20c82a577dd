// Every ORA code the engine raises, with its standard text: Oracle's message where Oracle has one
// for the case, with %1, %2, ... where the message names something. Raise them by name:
//   throw ora::error(ora::Code::MissingKeyword);
//   throw ora::error(ora::Code::NoSuchUser, {name});        // the names fill %1, %2, ...
//   throw ora::detailed(ora::Code::InvalidStatement, why);  // "standard text: why"
//   throw ora::about(ora::Code::InvalidIdentifier, name);   // "name: standard text"
// Codes a caller chooses (RAISE_APPLICATION_ERROR's -20000 to -20999) and messages read back from
// an error keep their own text (Error's constructors).
#pragma once

#include <initializer_list>
#include <string_view>

#include "kavro/engine.h"

namespace kavro::engine::ora {

enum class Code : int {
    UniqueConstraint = 1,
    CommitInPlsql = 34,
    RecursionTooDeep = 36,
    ResourceBusy = 54,
    FormatVersion = 201,
    Internal = 600,
    InvalidStatement = 900,
    InvalidDatatype = 902,
    InvalidTableName = 903,
    InvalidIdentifier = 904,
    MissingKeyword = 905,
    MissingLeftParenthesis = 906,
    MissingRightParenthesis = 907,
    MissingNull = 908,
    ArgumentCount = 909,
    InvalidCharacter = 911,
    TooManyValues = 913,
    AmbiguousColumn = 918,
    InvalidOption = 922,
    FromNotFound = 923,
    MissingBy = 924,
    MissingInto = 925,
    MissingValues = 926,
    MissingEqualSign = 927,
    MissingSelect = 928,
    InconsistentDatatypes = 932,
    NotProperlyEnded = 933,
    GroupFunctionNotAllowed = 934,
    MissingExpression = 936,
    NotSingleGroup = 937,
    TooManyArguments = 939,
    MissingTo = 941,
    NoSuchTable = 942,
    MissingFrom = 944,
    NotEnoughValues = 947,
    NameInUse = 955,
    DuplicateColumn = 957,
    MissingOn = 969,
    MissingSet = 971,
    IdentifierTooLong = 972,
    DatePlusDate = 975,
    NotGroupByExpression = 979,
    InvalidUsername = 987,
    InvalidPassword = 988,
    InvalidPrivilege = 990,
    TooManyCursors = 1000,
    FetchOutOfSequence = 1002,
    NotInSelectList = 1007,
    NotAllBound = 1008,
    NotLoggedOn = 1012,
    Cancelled = 1013,
    LogonDenied = 1017,
    BindInDdl = 1027,
    InsufficientPrivileges = 1031,
    IllegalVariable = 1036,
    IoError = 1115,
    NullIntoNotNull = 1400,
    IndexSchema = 1408,
    TwoTablesOuterJoined = 1416,
    NumericOverflow = 1426,
    SingleRowSubquery = 1427,
    ArgumentOutOfRange = 1428,
    PrecisionExceeded = 1438,
    SetTransactionFirst = 1453,
    OneOuterJoinedTable = 1468,
    DivisionByZero = 1476,
    InvalidNumberFormat = 1481,
    ConcatenationTooLong = 1489,
    CreateDatabaseFailed = 1501,
    DataBlockCorrupted = 1578,
    DiskFull = 1653,
    OuterJoinInOrOrIn = 1719,
    InvalidNumber = 1722,
    InvalidAlterTableOption = 1735,
    MissingDoubleQuote = 1740,
    ZeroLengthIdentifier = 1741,
    CommentNotTerminated = 1742,
    InvalidBindName = 1745,
    QuoteNotTerminated = 1756,
    NotNullColumnOnFilledTable = 1758,
    OrderByPosition = 1785,
    SetOperandTypes = 1790,
    NotSelectedExpression = 1791,
    OuterJoinToSubquery = 1799,
    DateFormatNotRecognized = 1821,
    DateFormatEndsEarly = 1830,
    DateInputTooShort = 1840,
    YearOutOfRange = 1841,
    InvalidMonth = 1843,
    InvalidDayOfWeek = 1846,
    InvalidDayOfMonth = 1847,
    InvalidDayOfYear = 1848,
    InvalidHour12 = 1849,
    InvalidHour24 = 1850,
    InvalidMinutes = 1851,
    InvalidSeconds = 1852,
    InvalidSecondsInDay = 1853,
    AmPmRequired = 1855,
    NonNumericCharacter = 1858,
    LiteralDoesNotMatchFormat = 1861,
    BadPrecisionSpecifier = 1899,
    NoSuchUserOrRole = 1917,
    NoSuchUser = 1918,
    NoSuchRole = 1919,
    UserNameConflict = 1920,
    RoleNameConflict = 1921,
    RoleNotGranted = 1924,
    RevokeNotGranted = 1927,
    CircularRoleGrant = 1934,
    MissingUserOrRole = 1935,
    InvalidRoleName = 1937,
    IdentifiedByRequired = 1938,
    RoleNotGrantedTo = 1951,
    RolePassword = 1979,
    MissingWithin = 2000,
    ExecuteOnTable = 2224,
    ProcedurePrivilege = 2225,
    InvalidParameterValue = 2097,
    CheckConstraint = 2290,
    ParentKeyNotFound = 2291,
    OutOfMemory = 4030,
    TriggerFailed = 4088,
    PlsqlBlock = 6550,
    PlsqlCall = 6553,
    CannotResolveDatabase = 12154,
    ValueTooLarge = 12899,
    TemporaryTableFeature = 14451,
    ReadOnly = 16000,
    ApplicationErrorNumber = 21000,
    BufferTooSmall = 22835,
    OldStyleWithAnsiJoin = 25156,
    AccountLocked = 28000,
    PartialMultibyte = 29275,
    TrimSetTooLong = 30001,
    OuterJoinNotAllowed = 30563,
    JsonSyntax = 40441,
};

// The standard text of `code`, placeholders unfilled.
std::string_view standardText(Code code);

// ORA-nnnnn with the standard text, its %1, %2, ... filled from `arguments` in order.
Error error(Code code, std::initializer_list<std::string_view> arguments = {});
// The standard text, then ": " and `detail`.
Error detailed(Code code, std::string_view detail);
// `subject`, then ": " and the standard text (Oracle's form for a name it cannot take).
Error about(Code code, std::string_view subject);
// ORA-00600 with its arguments each in brackets: "[a], [b]".
Error internal(std::initializer_list<std::string_view> arguments);

}  // namespace kavro::engine::ora
