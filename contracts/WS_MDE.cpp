// The lookup of invoices addressed to a company.
#include "contracts/DataProvider.h"
#include "contracts/unit_catalogues.h"

namespace kavro::contracts {

// DataProviderOperations() is spliced in after the ISDM interface line. Any op lines it returns
// are attached to ISDM, because operations always go to the last interface read.
QString WS_MDECatalogue() {
    // The classes live under alias u and the interface under alias i, both declared in this text.
    // That ordering matters because an alias must be read before any line that uses it.
    return QStringLiteral(R"(
ns u "urn:U_SDM"
ns i "urn:U_SDM-ISDM"
class NFeStruct @u
  chave WideString 0
  situacao WideString 0
  serie WideString 0
  dtautorizacao WideString 0
  dtemissao WideString 0
  dtcancelamento WideString 0
  docdestinatario WideString 0
  nomedestinatario WideString 0
  cnpj WideString 0
  nnf Integer 0
  codnf Integer 0
  xmldestinatario WideString 0
  eventos Integer 0
  email WideString 0
array NFeStructArray @u NFeStruct

interface ISDM {6607CE3B-B9F4-6F4A-23F9-A2B5F01AC181} @i enc=utf-8 action="urn:U_SDM-ISDM#%operationName%" style=default ops=none
)") + DataProviderOperations() +
           QStringLiteral(R"(
op XmlArmazenado(grupo:WideString, chave:WideString) -> Byte
op ConsultaNotasDestinadas(grupo:WideString, cnpj:WideString, datainicial:WideString, datafinal:WideString, limit:Integer, customwhere:WideString) -> NFeStructArray
)");
}

}  // namespace kavro::contracts
