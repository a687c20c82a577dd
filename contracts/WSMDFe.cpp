// The freight-management service's endpoint for cargo manifests: its own copy of the data contracts
// it uses, its result wrappers and its operations.
#include "contracts/unit_catalogues.h"

namespace kavro::contracts {

// Puts FreightNamespaceAliases() in front of the literal, because none of the namespace tags used
// below (@d, @SGT, @WebService.MDFe, @Embarcador.Frota, @arrays, @message and others) has an ns
// line inside this text. The fleet and upload catalogues, by contrast, open with their own ns
// line. The raw literal starts with a newline, so "arrayitems auto" begins on a fresh line
// whatever the alias text ends with. Only one interface is declared, with ops=wcf and an action
// template of d plus IMDFe/%operationName%. No HTTP GET or POST variants follow it.
QString WSMDFeCatalogue() {
    // Every Retorno* wrapper repeats the same five fields (CodigoMensagem, DataRetorno, Mensagem,
    // Objeto, Status), and only Objeto's type changes. It is MDFe2 for BuscarMDFePorProtocolo and
    // Boolean for SolicitarEncerramentoMDFePorChaveCTe, EnviarMDFeAquaviario and
    // AtualizarSituacaoMDFeAquaviario. It is string for EnviarArquivoXMLMDFe, StatusMDFe for
    // ConsultaStatusMDFePorChaveCTe and ProtocoloMDFeManual2 for SolicitarEmissaoMDFe. The four
    // paged searches take inicio and limite and get back Itens, an ArrayOfMDFe of MDFe2, plus
    // NumeroTotalDeRegistro. Each result type is declared in the same steps: a slash-paired
    // suffixed class, an element line, then ops that return the suffixed name. StreamBody is
    // declared as an array of Byte.
    return FreightNamespaceAliases() + QStringLiteral(R"(
arrayitems auto
enum TipoDocumentoRetorno @Embarcador.Enumeradores Nenhum PDF XML Todos
enum StatusMDFe @Enumeradores Todos EmDigitacao Pendente Enviado Autorizado EmEncerramento Encerrado EmCancelamento Cancelado Rejeicao EmitidoContingencia AguardandoCompraValePedagio EventoInclusaoMotoristaEnviado
array ArrayOfstring @arrays string
array ArrayOfint @arrays Integer
array StreamBody @message Byte
class Pessoa2/Pessoa @Embarcador.Pessoas
element Pessoa : Pessoa2
class MDFeManual2/MDFeManual @WebService.MDFe
element MDFeManual : MDFeManual2
class MDFeAquaviario2/MDFeAquaviario @WebService.MDFe
element MDFeAquaviario : MDFeAquaviario2
class Banco2/Banco @Embarcador.Financeiro
element Banco : Banco2
class Veiculo2/Veiculo @Embarcador.Frota
element Veiculo : Veiculo2
class MDFe2/MDFe @WebService.MDFe
element MDFe : MDFe2
array ArrayOfMDFe @WebService.MDFe MDFe2
class PaginacaoOfMDFeUBGeyIFJ2/PaginacaoOfMDFeUBGeyIFJ @WebService
  Itens ArrayOfMDFe 5
  NumeroTotalDeRegistro Integer 1
element PaginacaoOfMDFeUBGeyIFJ : PaginacaoOfMDFeUBGeyIFJ2
class RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU2/RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU @SGT
  CodigoMensagem Integer 1
  DataRetorno string 5
  Mensagem string 5
  Objeto PaginacaoOfMDFeUBGeyIFJ2 5
  Status Boolean 1
element RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU : RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU2
class RetornoOfMDFeUBGeyIFJ2/RetornoOfMDFeUBGeyIFJ @SGT
  CodigoMensagem Integer 1
  DataRetorno string 5
  Mensagem string 5
  Objeto MDFe2 5
  Status Boolean 1
element RetornoOfMDFeUBGeyIFJ : RetornoOfMDFeUBGeyIFJ2
class RetornoOfboolean2/RetornoOfboolean @SGT
  CodigoMensagem Integer 1
  DataRetorno string 5
  Mensagem string 5
  Objeto Boolean 1
  Status Boolean 1
element RetornoOfboolean : RetornoOfboolean2
class RetornoOfstring2/RetornoOfstring @SGT
  CodigoMensagem Integer 1
  DataRetorno string 5
  Mensagem string 5
  Objeto string 5
  Status Boolean 1
element RetornoOfstring : RetornoOfstring2
class RetornoOfStatusMDFeCgwIm_SdB2/RetornoOfStatusMDFeCgwIm_SdB @SGT
  CodigoMensagem Integer 1
  DataRetorno string 5
  Mensagem string 5
  Objeto StatusMDFe 1
  Status Boolean 1
element RetornoOfStatusMDFeCgwIm_SdB : RetornoOfStatusMDFeCgwIm_SdB2
class ProtocoloMDFeManual2/ProtocoloMDFeManual @WebService.MDFe
element ProtocoloMDFeManual : ProtocoloMDFeManual2
class RetornoOfProtocoloMDFeManualUBGeyIFJ2/RetornoOfProtocoloMDFeManualUBGeyIFJ @SGT
  CodigoMensagem Integer 1
  DataRetorno string 5
  Mensagem string 5
  Objeto ProtocoloMDFeManual2 5
  Status Boolean 1
element RetornoOfProtocoloMDFeManualUBGeyIFJ : RetornoOfProtocoloMDFeManualUBGeyIFJ2

interface IMDFe {5C66A51F-2581-396D-29FE-2EF0CA825275} @d enc=utf-8 action=d+IMDFe/%operationName% style=document ops=wcf
op BuscarMDFes(protocoloIntegracaoCarga:Integer, tipoDocumentoRetorno:TipoDocumentoRetorno, inicio:Integer, limite:Integer) -> RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU2
op BuscarMDFesPorCarga(protocoloIntegracaoCarga:Integer, tipoDocumentoRetorno:TipoDocumentoRetorno, inicio:Integer, limite:Integer) -> RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU2
op BuscarMDFesPorPeriodo(dataInicial:string, dataFinal:string, tipoDocumentoRetorno:TipoDocumentoRetorno, inicio:Integer, limite:Integer) -> RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU2
op BuscarMDFePorProtocolo(protocoloMDFe:Integer, tipoDocumentoRetorno:TipoDocumentoRetorno) -> RetornoOfMDFeUBGeyIFJ2
op SolicitarEncerramentoMDFePorChaveCTe(chaveCTe:string) -> RetornoOfboolean2
op EnviarArquivoXMLMDFe(arquivo:StreamBody) -> RetornoOfstring2
op ConsultaStatusMDFePorChaveCTe(chaveCTe:string) -> RetornoOfStatusMDFeCgwIm_SdB2
op SolicitarEmissaoMDFe(mdfeManual:MDFeManual2) -> RetornoOfProtocoloMDFeManualUBGeyIFJ2
op BuscarMDFesPorMDFeManual(protocoloIntegracaoMDFeManual:Integer, tipoDocumentoRetorno:TipoDocumentoRetorno, inicio:Integer, limite:Integer) -> RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU2
op EnviarMDFeAquaviario(mdfeAquaviario:MDFeAquaviario2) -> RetornoOfboolean2
op AtualizarSituacaoMDFeAquaviario(chaveMDFe:string, statusMDFe:StatusMDFe, protocolo:string, dataEvento:TXSDateTime, mensagemRetornoSefaz:string, motivo:string) -> RetornoOfboolean2
)");
}

}  // namespace kavro::contracts
