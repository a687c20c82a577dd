// The single-operation XML upload service.
#include "contracts/unit_catalogues.h"

namespace kavro::contracts {

// Returns a fixed text that declares alias r and one document-style interface whose xml operation
// takes three WideString parameters and returns a WideString.
QString WSIntegracaoSafeTraceCatalogue() {
    return QStringLiteral(R"(
ns r upload
interface LeitorCarnesWS {A48CE8A4-A109-2C0F-7C19-6F8A7CD753CD} @r enc=UTF-8 action=- style=document ops=none
op xml(xml:WideString, codigoEmpresa:WideString, senha:WideString) -> WideString
)");
}

}  // namespace kavro::contracts
