// The standard text of each code: the one place a code's message is written.
#include "ora_codes.h"

#include <cassert>
#include <string>

namespace kavro::engine::ora {

std::string_view standardText(Code code) {
    switch (code) {
        case Code::UniqueConstraint:
            return "unique constraint (%1) violated";
        case Code::CommitInPlsql:
            return "cannot COMMIT or ROLLBACK in the current PL/SQL session";
        case Code::RecursionTooDeep:
            return "maximum number of recursive SQL levels (%1) exceeded";
        case Code::ResourceBusy:
            return "resource busy and acquire with NOWAIT specified or timeout expired";
        case Code::Deadlock:
            return "deadlock detected while waiting for resource";
        case Code::FormatVersion:
            return "'%1' holds a database of format version %2, incompatible with this engine's "
                   "format version %3";
        case Code::Internal:
            return "internal error code, arguments: %1";
        case Code::InvalidStatement:
            return "invalid SQL statement";
        case Code::InvalidDatatype:
            return "invalid datatype";
        case Code::InvalidTableName:
            return "invalid table name";
        case Code::InvalidIdentifier:
            return "invalid identifier";
        case Code::MissingKeyword:
            return "missing keyword";
        case Code::MissingLeftParenthesis:
            return "missing left parenthesis";
        case Code::MissingRightParenthesis:
            return "missing right parenthesis";
        case Code::MissingNull:
            return "missing NULL keyword";
        case Code::ArgumentCount:
            return "invalid number of arguments";
        case Code::InvalidCharacter:
            return "invalid character";
        case Code::TooManyValues:
            return "too many values";
        case Code::AmbiguousColumn:
            return "column ambiguously defined";
        case Code::InvalidRelationalOperator:
            return "invalid relational operator";
        case Code::InvalidOption:
            return "missing or invalid option";
        case Code::FromNotFound:
            return "FROM keyword not found where expected";
        case Code::MissingBy:
            return "missing BY keyword";
        case Code::MissingInto:
            return "missing INTO keyword";
        case Code::MissingValues:
            return "missing VALUES keyword";
        case Code::MissingEqualSign:
            return "missing equal sign";
        case Code::MissingSelect:
            return "missing SELECT keyword";
        case Code::InconsistentDatatypes:
            return "inconsistent datatypes";
        case Code::NotProperlyEnded:
            return "SQL command not properly ended";
        case Code::GroupFunctionNotAllowed:
            return "group function is not allowed here";
        case Code::MissingExpression:
            return "missing expression";
        case Code::NotSingleGroup:
            return "not a single-group group function";
        case Code::TooManyArguments:
            return "too many arguments for function";
        case Code::MissingTo:
            return "missing TO keyword";
        case Code::NoSuchTable:
            return "table or view does not exist";
        case Code::MissingFrom:
            return "missing FROM keyword";
        case Code::NotEnoughValues:
            return "not enough values";
        case Code::NameInUse:
            return "name is already used by an existing object";
        case Code::AmbiguousSelectName:
            return "ambiguous column naming in select list";
        case Code::DuplicateColumn:
            return "duplicate column name";
        case Code::MissingOn:
            return "missing ON keyword";
        case Code::MissingSet:
            return "missing SET keyword";
        case Code::IdentifierTooLong:
            return "identifier is too long";
        case Code::DatePlusDate:
            return "date + date not allowed";
        case Code::PseudoColumnNotAllowed:
            return "specified pseudocolumn or operator not allowed here";
        case Code::NotGroupByExpression:
            return "not a GROUP BY expression";
        case Code::InvalidUsername:
            return "missing or invalid username(s)";
        case Code::InvalidPassword:
            return "missing or invalid password(s)";
        case Code::InvalidPrivilege:
            return "missing or invalid privilege";
        case Code::TooManyCursors:
            return "maximum open cursors exceeded";
        case Code::FetchOutOfSequence:
            return "fetch out of sequence";
        case Code::NotInSelectList:
            return "variable not in select list";
        case Code::NotAllBound:
            return "not all variables bound";
        case Code::NotLoggedOn:
            return "not logged on";
        case Code::Cancelled:
            return "user requested cancel of current operation";
        case Code::LogonDenied:
            return "invalid username/password; logon denied";
        case Code::BindInDdl:
            return "bind variables not allowed for data definition operations";
        case Code::InsufficientPrivileges:
            return "insufficient privileges";
        case Code::IllegalVariable:
            return "illegal variable name/number";
        case Code::SavepointNeverEstablished:
            return "savepoint '%1' never established in this session or is invalid";
        case Code::IoError:
            return "IO error reading or writing the database";
        case Code::NoDataFound:
            return "no data found";
        case Code::TooManyRows:
            return "exact fetch returns more than requested number of rows";
        case Code::NullIntoNotNull:
            return "cannot insert NULL into (%1)";
        case Code::IndexSchema:
            return "an index must be in the schema of its table";
        case Code::TwoTablesOuterJoined:
            return "two tables cannot be outer-joined to each other";
        case Code::IllegalAfterEscape:
            return "missing or illegal character following the escape character";
        case Code::EscapeNotOneCharacter:
            return "escape character must be character string of length 1";
        case Code::NumericOverflow:
            return "numeric overflow";
        case Code::SingleRowSubquery:
            return "single-row subquery returns more than one row";
        case Code::ArgumentOutOfRange:
            return "argument '%1' is out of range";
        case Code::PrecisionExceeded:
            return "value larger than specified precision allowed for this column%1";
        case Code::ConnectByLoop:
            return "CONNECT BY loop in user data";
        case Code::SetTransactionFirst:
            return "SET TRANSACTION must be first statement of transaction";
        case Code::OneOuterJoinedTable:
            return "a predicate may reference only one outer-joined table";
        case Code::DivisionByZero:
            return "divisor is equal to zero";
        case Code::InvalidNumberFormat:
            return "invalid number format model";
        case Code::ConcatenationTooLong:
            return "result of string concatenation is too long";
        case Code::CreateDatabaseFailed:
            return "CREATE DATABASE failed";
        case Code::DataBlockCorrupted:
            return "data block corrupted";
        case Code::DiskFull:
            return "unable to extend: the disk is full";
        case Code::OuterJoinInOrOrIn:
            return "outer join operator (+) not allowed in operand of OR or IN";
        case Code::InvalidNumber:
            return "invalid number";
        case Code::InvalidAlterTableOption:
            return "invalid ALTER TABLE option";
        case Code::MissingDoubleQuote:
            return "missing double quote in identifier";
        case Code::ZeroLengthIdentifier:
            return "illegal zero-length identifier";
        case Code::CommentNotTerminated:
            return "comment not terminated properly";
        case Code::InvalidBindName:
            return "invalid host/bind variable name";
        case Code::QuoteNotTerminated:
            return "quoted string not properly terminated";
        case Code::IllegalFunctionArgument:
            return "illegal argument for function";
        case Code::NotNullColumnOnFilledTable:
            return "table must be empty to add mandatory (NOT NULL) column";
        case Code::OrderByPosition:
            return "ORDER BY item must be the number of a SELECT-list expression";
        case Code::SetOperandTypes:
            return "expression must have same datatype as corresponding expression";
        case Code::NotSelectedExpression:
            return "not a SELECTed expression";
        case Code::ConnectByRequired:
            return "CONNECT BY clause required in this query block";
        case Code::OuterJoinToSubquery:
            return "a column may not be outer-joined to a subquery";
        case Code::NotInDateInput:
            return "format code cannot appear in date input format";
        case Code::DateFormatNotRecognized:
            return "date format not recognized";
        case Code::DateFormatEndsEarly:
            return "date format picture ends before converting entire input string";
        case Code::DateInputTooShort:
            return "input value not long enough for date format";
        case Code::JulianDateOutOfRange:
            return "julian date must be between 1 and 5373484";
        case Code::YearOutOfRange:
            return "(full) year must be between -4713 and +9999, and not be 0";
        case Code::InvalidMonth:
            return "not a valid month";
        case Code::InvalidDayOfWeek:
            return "not a valid day of the week";
        case Code::InvalidDayOfMonth:
            return "day of month must be between 1 and last day of month";
        case Code::InvalidDayOfYear:
            return "day of year must be between 1 and 365 (366 for leap year)";
        case Code::InvalidHour12:
            return "hour must be between 1 and 12";
        case Code::InvalidHour24:
            return "hour must be between 0 and 23";
        case Code::InvalidMinutes:
            return "minutes must be between 0 and 59";
        case Code::InvalidSeconds:
            return "seconds must be between 0 and 59";
        case Code::InvalidSecondsInDay:
            return "seconds in day must be between 0 and 86399";
        case Code::AmPmRequired:
            return "AM/A.M. or PM/P.M. required";
        case Code::NonNumericCharacter:
            return "a non-numeric character was found where a numeric was expected";
        case Code::LiteralDoesNotMatchFormat:
            return "literal does not match format string";
        case Code::InvalidInterval:
            return "the interval is invalid";
        case Code::IntervalPrecisionTooSmall:
            return "the leading precision of the interval is too small";
        case Code::DateNotValidForMonth:
            return "date not valid for month specified";
        case Code::BadPrecisionSpecifier:
            return "bad precision specifier";
        case Code::NoSuchUserOrRole:
            return "user or role '%1' does not exist";
        case Code::NoSuchUser:
            return "user '%1' does not exist";
        case Code::NoSuchRole:
            return "role '%1' does not exist";
        case Code::UserNameConflict:
            return "user name '%1' conflicts with another user or role name";
        case Code::RoleNameConflict:
            return "role name '%1' conflicts with another user or role name";
        case Code::RoleNotGranted:
            return "role '%1' not granted or does not exist";
        case Code::RevokeNotGranted:
            return "cannot REVOKE privileges you did not grant";
        case Code::CircularRoleGrant:
            return "circular role grant detected";
        case Code::MissingUserOrRole:
            return "missing user or role name";
        case Code::InvalidRoleName:
            return "missing or invalid role name";
        case Code::IdentifiedByRequired:
            return "IDENTIFIED BY must be specified for CREATE USER";
        case Code::RoleNotGrantedTo:
            return "ROLE '%1' not granted to '%2'";
        case Code::RolePassword:
            return "missing or invalid password for role '%1'";
        case Code::MissingWithin:
            return "missing WITHIN keyword";
        case Code::InvalidWaitInterval:
            return "missing or invalid WAIT interval";
        case Code::WaitTimeoutExpired:
            return "resource busy; acquire with WAIT timeout expired";
        case Code::UnstableSourceRows:
            return "unable to get a stable set of rows in the source tables";
        case Code::OnClauseColumnUpdated:
            return "Columns referenced in the ON Clause cannot be updated: %1";
        case Code::UnimplementedFeature:
            return "unimplemented feature";
        case Code::SequenceDoesNotExist:
            return "sequence does not exist";
        case Code::ExecuteOnTable:
            return "EXECUTE privilege not allowed for tables";
        case Code::ProcedurePrivilege:
            return "only EXECUTE and DEBUG privileges are valid for procedures";
        case Code::CheckConstraint:
            return "check constraint (%1) violated";
        case Code::InvalidParameterValue:
            return "parameter cannot be modified because specified value is invalid";
        case Code::InvalidAlterSessionOption:
            return "invalid option for ALTER SESSION";
        case Code::ParentKeyNotFound:
            return "integrity constraint violated - parent key not found";
        case Code::ChildRecordFound:
            return "integrity constraint violated - child record found";
        case Code::EndOfCommunication:
            return "end-of-file on communication channel";
        case Code::OutOfMemory:
            return "out of process memory";
        case Code::SequenceIncrementZero:
            return "INCREMENT must be a nonzero integer";
        case Code::TriggerFailed:
            return "error during execution of trigger";
        case Code::NumericOrValueError:
            return "PL/SQL: numeric or value error: %1";
        case Code::UnhandledUserException:
            return "PL/SQL: unhandled user-defined exception";
        case Code::PlsqlBlock:
            return "%1";
        case Code::PlsqlCall:
            return "%1";
        case Code::SequenceNotYetDefined:
            return "sequence %1.CURRVAL is not yet defined in this session";
        case Code::CannotResolveDatabase:
            return "TNS:could not resolve the connect identifier specified";
        case Code::NoListener:
            return "TNS:no listener";
        case Code::RegexUnmatchedParenthesis:
            return "unmatched parentheses in regular expression";
        case Code::RegexUnmatchedBracket:
            return "unmatched bracket in regular expression";
        case Code::RegexInvalidBackReference:
            return "invalid back reference in regular expression";
        case Code::RegexInvalidRange:
            return "invalid range in regular expression";
        case Code::RegexInvalidCharacterClass:
            return "invalid character class in regular expression";
        case Code::RegexInvalidInterval:
            return "invalid interval value in regular expression";
        case Code::RegexTooLong:
            return "regular expression is too long";
        case Code::InvalidNlsParameterString:
            return "invalid NLS parameter string used in SQL function";
        case Code::InvalidNlsEnvironment:
            return "Cannot access NLS data files or invalid environment specified";
        case Code::ValueTooLarge:
            return "value too large for column %1 (actual: %2, maximum: %3)";
        case Code::TemporaryTableFeature:
            return "unsupported feature with temporary table";
        case Code::ReadOnly:
            return "database open for read-only access";
        case Code::ApplicationErrorNumber:
            return "error number argument to raise_application_error of %1 is out of range";
        case Code::DataValueOutOfRange:
            return "Data value out of range";
        case Code::OldStyleWithAnsiJoin:
            return "old style outer join (+) cannot be used with ANSI joins";
        case Code::BufferTooSmall:
            return "buffer too small for CLOB to CHAR or BLOB to RAW conversion (actual: %1, "
                   "maximum: %2)";
        case Code::AccountLocked:
            return "the account is locked";
        case Code::PartialMultibyte:
            return "partial multibyte character";
        case Code::InvalidExtractField:
            return "invalid extract field for extract source";
        case Code::MissingWindow:
            return "missing window specification for this function";
        case Code::OrderByNotAllowed:
            return "ORDER BY not allowed here";
        case Code::TrimSetTooLong:
            return "trim set should have only one character";
        case Code::SeparatorInPath:
            return "when using SYS_CONNECT_BY_PATH function, cannot have separator as part of "
                   "column value";
        case Code::SiblingsOrderNotAllowed:
            return "ORDER SIBLINGS BY clause not allowed here";
        case Code::OuterJoinNotAllowed:
            return "outer join operator (+) is not allowed here";
        case Code::JsonSyntax:
            return "JSON syntax error";
    }
    assert(!"an ORA code without its text");
    return {};
}

Error error(Code code, std::initializer_list<std::string_view> arguments) {
    const std::string_view text = standardText(code);
    std::string message;
    message.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        if (text[i] == '%' && next >= '1' && next <= '9') {
            const auto n = static_cast<std::size_t>(next - '1');
            assert(n < arguments.size() && "a placeholder without its argument");
            if (n < arguments.size()) {
                message += *(arguments.begin() + n);
            }
            ++i;
            continue;
        }
        message += text[i];
    }
    return Error(static_cast<int>(code), message);
}

Error detailed(Code code, std::string_view detail) {
    return Error(static_cast<int>(code),
                 std::string(standardText(code)) + ": " + std::string(detail));
}

Error about(Code code, std::string_view subject) {
    return Error(static_cast<int>(code),
                 std::string(subject) + ": " + std::string(standardText(code)));
}

Error internal(std::initializer_list<std::string_view> arguments) {
    std::string bracketed;
    for (std::string_view argument : arguments) {
        bracketed += (bracketed.empty() ? "[" : ", [") + std::string(argument) + "]";
    }
    return error(Code::Internal, {bracketed});
}

}  // namespace kavro::engine::ora
