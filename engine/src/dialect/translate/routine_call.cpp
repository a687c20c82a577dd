#include "routine_call.h"

#include "dialect/values/ora_codes.h"
#include "names_text.h"

namespace kavro::engine::dialect {

Error wrongArgumentCount(std::string_view routine) {
    const auto dot = routine.rfind('.');
    const std::string_view last = dot == std::string_view::npos ? routine : routine.substr(dot + 1);
    return ora::error(ora::Code::PlsqlBlock,
                      {"line 1, column 7: PLS-00306: wrong number or types of arguments in call "
                       "to '" +
                       std::string(last) + "'"});
}

void settleRoutineCall(ast::Expr& call, const NameLookup& names) {
    if (!names.routineParameterKinds) {
        return;
    }
    const std::string routine = joinedName(call.names);
    const auto kinds = names.routineParameterKinds(routine);
    if (!kinds) {
        return;
    }
    if (kinds->size() != call.args.size()) {
        throw wrongArgumentCount(routine);
    }
    call.parameterKinds = *kinds;
}

}  // namespace kavro::engine::dialect
