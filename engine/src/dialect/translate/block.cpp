#include "block.h"

#include "dialect/values/ora_codes.h"
#include "names_text.h"
#include "param_table.h"
#include "parser.h"
#include "printer.h"
#include "rewrite.h"
#include "statement.h"

namespace kavro::engine::dialect {

namespace {

Error unsupported(const std::string& what) {
    return ora::error(ora::Code::PlsqlBlock,
                      {"PLS-00103: unsupported PL/SQL in an anonymous block: " + what +
                       " (only routine calls and INSERT, UPDATE, DELETE, COMMIT, ROLLBACK "
                       "statements are taken)"});
}

// One step that is not a statement: a routine called with or without arguments.
BlockStep routineStep(const std::vector<Token>& tokens, std::size_t begin, std::size_t end,
                      const NameLookup& names, ParamTable& params) {
    const std::string what = tokens[begin].kind == TokenKind::Word
                                 ? "a statement beginning with " + tokens[begin].upper
                                 : std::string("an expression");
    Parser parser(tokens, begin, end, params);
    ast::ExprPtr call;
    try {
        call = parser.expression();
    } catch (const Error&) {
        throw unsupported(what);
    }
    const bool isCall = (call->kind == ast::ExprKind::Column && !call->outerJoin) ||
                        (call->kind == ast::ExprKind::Function && !call->window &&
                         !call->distinct && !call->starArgument && !call->withinGroup);
    if (!isCall || !parser.atEnd()) {
        throw unsupported(what);
    }
    const std::string name = joinedName(call->names);
    if (!names.isRoutine || !names.isRoutine(name)) {
        throw ora::error(ora::Code::PlsqlBlock,
                         {"PLS-00201: identifier '" + name + "' must be declared"});
    }
    resolveNamedArguments(*call, names, ora::Code::PlsqlBlock);
    BlockStep step;
    step.routine = name;
    const Printer printer(tokens);
    for (auto& arg : call->args) {
        rewriteExpression(arg, names);
        step.arguments.push_back(printer.expr(*arg));
    }
    return step;
}

bool isStatementStep(const Token& first) {
    return first.isWord("INSERT") || first.isWord("UPDATE") || first.isWord("DELETE") ||
           first.isWord("COMMIT") || first.isWord("ROLLBACK");
}

}  // namespace

Translation translateBlock(const std::vector<Token>& tokens, const NameLookup& names) {
    if (tokens.front().isWord("DECLARE")) {
        throw unsupported("declarations");
    }
    const std::size_t n = tokens.size();
    if (n < 3 || !tokens[n - 1].isSymbol(";") || !tokens[n - 2].isWord("END")) {
        throw ora::error(ora::Code::PlsqlBlock,
                         {"PLS-00103: Encountered the symbol \"end-of-file\" when expecting "
                          "END followed by ;"});
    }
    const std::size_t bodyEnd = n - 2;
    if (bodyEnd == 1 || !tokens[bodyEnd - 1].isSymbol(";")) {
        throw ora::error(ora::Code::PlsqlBlock,
                         {"PLS-00103: Encountered the symbol \"END\" when expecting a statement "
                          "ended by ;"});
    }

    ParamTable params;
    std::vector<BlockStep> steps;
    std::vector<Translation> statements;  // parameters are set once all steps are read
    std::vector<std::size_t> statementStep;
    std::size_t stepBegin = 1;
    int depth = 0;
    for (std::size_t i = 1; i < bodyEnd; ++i) {
        const Token& t = tokens[i];
        if (t.isSymbol("(")) {
            ++depth;
        } else if (t.isSymbol(")")) {
            --depth;
        } else if (t.isWord("BEGIN") || t.isWord("DECLARE")) {
            throw unsupported("nested blocks");
        }
        if (!t.isSymbol(";") || depth != 0) {
            continue;
        }
        if (i == stepBegin) {
            throw unsupported("an empty statement");
        }
        const Token& first = tokens[stepBegin];
        if (first.isWord("SELECT") || first.isWord("WITH")) {
            throw ora::error(ora::Code::PlsqlBlock,
                             {"PLS-00428: an INTO clause is expected in this SELECT statement"});
        }
        if (isStatementStep(first)) {
            statements.push_back(translateStatement(tokens, stepBegin, i, names, params));
            statementStep.push_back(steps.size());
            steps.emplace_back();
        } else {
            steps.push_back(routineStep(tokens, stepBegin, i, names, params));
        }
        stepBegin = i + 1;
    }
    for (std::size_t k = 0; k < statements.size(); ++k) {
        statements[k].parameters = params.names();  // one numbering for the whole block
        steps[statementStep[k]].statement =
            std::make_shared<const Translation>(std::move(statements[k]));
    }
    Translation block;
    block.kind = StatementKind::Block;
    block.steps = std::move(steps);
    block.parameters = params.names();
    block.withTables = params.withTables();
    return block;
}

}  // namespace kavro::engine::dialect
