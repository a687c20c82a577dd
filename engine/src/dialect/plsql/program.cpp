#include "program.h"

namespace kavro::engine::dialect::plsql {

namespace {

void visit(const Statements& statements, const std::function<void(const Translation&)>& sql,
           const std::function<void(const std::string&)>& routine);

void visit(const Block& block, const std::function<void(const Translation&)>& sql,
           const std::function<void(const std::string&)>& routine) {
    visit(block.body, sql, routine);
    for (const Handler& h : block.handlers) {
        visit(h.body, sql, routine);
    }
}

void visit(const Statements& statements, const std::function<void(const Translation&)>& sql,
           const std::function<void(const std::string&)>& routine) {
    for (const Statement& s : statements) {
        for (const Sql& piece : {s.sql, s.high}) {
            if (piece) {
                sql(*piece);
            }
        }
        for (const Sql& condition : s.conditions) {
            sql(*condition);
        }
        for (const Statements& branch : s.branches) {
            visit(branch, sql, routine);
        }
        visit(s.body, sql, routine);
        if (!s.routine.empty()) {
            routine(s.routine);
        }
        if (s.block) {
            visit(*s.block, sql, routine);
        }
    }
}

}  // namespace

std::string slotParameter(int slot) {
    return "$" + std::to_string(slot);
}

std::string fieldParameter(int slot, const std::string& field) {
    return "$" + std::to_string(slot) + "." + field;
}

void forEachStatement(const Program& program, const std::function<void(const Translation&)>& sql,
                      const std::function<void(const std::string&)>& routine) {
    for (const Variable& v : program.variables) {
        for (const Sql& piece : {v.initial, v.store}) {
            if (piece) {
                sql(*piece);
            }
        }
    }
    visit(program.main, sql, routine);
}

}  // namespace kavro::engine::dialect::plsql
