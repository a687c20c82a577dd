// The text a lookup search puts into its statement: the column expression of the case mode and
// the condition of the operator. A value the user typed enters only as a string literal with its
// quotes doubled, so it can never change what the statement means; the wildcards % and _ keep
// their LIKE meaning.
#pragma once

#include <QString>
#include <QStringList>

namespace kavro::lookup {

// The operators of the search bar, in the order the list shows them.
QStringList SearchOperators();

// "name" with every double quote inside doubled.
QString QuotedIdentifier(const QString& name);

enum class TCaseMode { Upper, Lower, AsTyped };

// The case mode of the search bar's three radio buttons (capitals first, then small letters).
inline TCaseMode CaseModeFor(bool capitalsChosen, bool smallChosen) {
    return capitalsChosen ? TCaseMode::Upper : smallChosen ? TCaseMode::Lower : TCaseMode::AsTyped;
}

// The column expression and the value a search compares, for a case mode (the platform's case
// rule for the value): in capitals the value's letters a to z become capitals and the column goes
// through Upper, which also changes accented letters; in small letters the same with Lower; as
// typed neither changes.
struct SearchTerm {
    QString column;
    QString value;
};
SearchTerm CaseSearchTerm(TCaseMode mode, const QString& fieldName, const QString& typed);

// The condition after the column expression, ending with a blank: LIKE with the value trimmed (the
// platform's Trim) and the wildcards of "Contendo", "Iniciado" and "Finalizado", or any other
// operator followed by the trimmed value as a literal.
QString SearchCondition(const QString& op, const QString& value);

}  // namespace kavro::lookup
