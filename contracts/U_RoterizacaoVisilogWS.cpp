// The routing service.
#include "contracts/unit_catalogues.h"

namespace kavro::contracts {

// Returns the fixed routing catalogue text, the same on every call, which declares its own d alias
// with an ns line.
QString U_RoterizacaoVisilogWSCatalogue() {
    // getRotasPer repeats getRotas with a range from dateI to dateF in place of the single date.
    return QStringLiteral(R"(
ns d dotnet
interface VisiLog_Rotas_PRO_WSSoap {9077118E-58D1-808B-0617-66BCB229FBDB} @d enc=utf-8 action=d+%operationName% style=document ops=none
op getRotas(SeacAut:string, Lote:string, status:string, codRota:string, date:string) -> string
op deletePedidosLote(SeacAut:string, Lote:string, Justificativa:string) -> string
op getRotasPer(SeacAut:string, Lote:string, status:string, codRota:string, dateI:string, dateF:string) -> string
)");
}

}  // namespace kavro::contracts
