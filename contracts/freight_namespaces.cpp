// The schema namespaces of the freight-management service, one alias each, shared by the catalogues
// of its four endpoints (each keeps its own copy of the data contracts it uses).
#include "contracts/unit_catalogues.h"

namespace kavro::contracts {

// Returns the ns declarations that the four freight catalogues share, so each of them resolves the
// same alias to the same namespace URI.
QString FreightNamespaceAliases() {
    // Each line reads ns ALIAS NOTATION. A dotted notation is placed under the data-contract base:
    // the alias Embarcador.CTe becomes kDataContractBase followed by
    // Dominio.ObjetosDeValor.Embarcador.CTe. SGT.WebService is dotted as well, so it goes under
    // that base too. The last three aliases use the keyword notations dotnet, wcf-arrays and
    // wcf-message, which NamespaceURI maps to fixed constants instead. The raw string starts and
    // ends with a newline.
    return QStringLiteral(R"(
ns Embarcador.CTe Dominio.ObjetosDeValor.Embarcador.CTe
ns Embarcador.Carga Dominio.ObjetosDeValor.Embarcador.Carga
ns Embarcador.Documentos Dominio.ObjetosDeValor.Embarcador.Documentos
ns Embarcador.Enumeradores Dominio.ObjetosDeValor.Embarcador.Enumeradores
ns Embarcador.Escrituracao Dominio.ObjetosDeValor.Embarcador.Escrituracao
ns Embarcador.Financeiro Dominio.ObjetosDeValor.Embarcador.Financeiro
ns Embarcador.Frete Dominio.ObjetosDeValor.Embarcador.Frete
ns Embarcador.Frota Dominio.ObjetosDeValor.Embarcador.Frota
ns Embarcador.NFe Dominio.ObjetosDeValor.Embarcador.NFe
ns Embarcador.Pedido Dominio.ObjetosDeValor.Embarcador.Pedido
ns Embarcador.Pessoas Dominio.ObjetosDeValor.Embarcador.Pessoas
ns Embarcador.Produtos Dominio.ObjetosDeValor.Embarcador.Produtos
ns Enumeradores Dominio.Enumeradores
ns MDFe Dominio.ObjetosDeValor.MDFe
ns SGT SGT.WebService
ns WebService Dominio.ObjetosDeValor.WebService
ns WebService.CTe Dominio.ObjetosDeValor.WebService.CTe
ns WebService.Carga Dominio.ObjetosDeValor.WebService.Carga
ns WebService.Carga.Agrupamento Dominio.ObjetosDeValor.WebService.Carga.Agrupamento
ns WebService.Carga.Resumo Dominio.ObjetosDeValor.WebService.Carga.Resumo
ns WebService.CargaCancelamento Dominio.ObjetosDeValor.WebService.CargaCancelamento
ns WebService.Carregamento.EncaixeRetira Dominio.ObjetosDeValor.WebService.Carregamento.EncaixeRetira
ns WebService.GestaoPatio Dominio.ObjetosDeValor.WebService.GestaoPatio
ns WebService.MDFe Dominio.ObjetosDeValor.WebService.MDFe
ns WebService.NFe Dominio.ObjetosDeValor.WebService.NFe
ns WebService.Pedido Dominio.ObjetosDeValor.WebService.Pedido
ns WebService.Rest Dominio.ObjetosDeValor.WebService.Rest
ns WebService.Rest.Unilever Dominio.ObjetosDeValor.WebService.Rest.Unilever
ns arrays wcf-arrays
ns d dotnet
ns message wcf-message
)");
}

}  // namespace kavro::contracts
