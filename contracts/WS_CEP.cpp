// The postal-code and address lookup service.
#include "contracts/DataProvider.h"
#include "contracts/unit_catalogues.h"

namespace kavro::contracts {

// DataProviderOperations() is spliced in between the interface line and this service's own op
// lines. The reader attaches each op line to the most recently declared interface, so any
// operations in that text belong to ISDMCep.
QString WS_CEPCatalogue() {
    // The quoted action is stored with its quotes removed. CepStruct has no slash, so its schema
    // name equals its name.
    return QStringLiteral(R"(
ns a "urn:ActionWebService"
ns i "urn:U_SDM-ISDMCep"
class CepStruct @a
  cod_munic WideString 0
  cep WideString 0
  endereco WideString 0
  uf WideString 0
  nome_munic WideString 0
  bairro WideString 0
array CepStructArray @a CepStruct

interface ISDMCep {FBC15975-7967-BAC4-3087-4AD43087F34B} @i enc=utf-8 action="urn:U_SDM-ISDMCep#%operationName%" style=default ops=none
)") + DataProviderOperations() +
           QStringLiteral(R"(
op ConsultaCep(pHashAut:WideString, cep:WideString, pInfo:WideString) -> CepStructArray
op ConsultaEndereco(pHashAut:WideString, endereco:WideString, bairro:WideString, nome_munic:WideString, uf:WideString, limit:Integer, pInfo:WideString) -> CepStructArray
)");
}

}  // namespace kavro::contracts
