// The invoice data and listing service: two named text results, no classes.
#include "contracts/unit_catalogues.h"

namespace kavro::contracts {

QString InvoiceCareServices1Catalogue() {
    return QStringLiteral(R"(
ns d dotnet
text ObterDadosNFeResult @d
text ObterListagemNFeResult @d

interface InvoiceCareServicesSoap {FD8528D2-28B5-6B58-DB7B-2B480F856475} @d enc=utf-8 action=d+%operationName% style=document ops=none
op ObterDadosNFe(userName:WideString, Password:WideString, chaveNFe:WideString) -> ObterDadosNFeResult
op ObterListagemNFe(userName:WideString, Password:WideString, tipoNfe:Integer, PeriodoMesAno:WideString) -> ObterListagemNFeResult
)");
}

}  // namespace kavro::contracts
