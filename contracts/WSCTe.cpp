// The freight-management service's endpoint for transport documents, insurance endorsements, bills
// and titles: its own copy of the data contracts it uses, its result wrappers and its operations.
#include "contracts/unit_catalogues.h"

namespace kavro::contracts {

// Returns the transport-document catalogue, which is the FreightNamespaceAliases() text followed
// by these literals. No ns line in this text declares any of the @ names it uses (@SGT,
// @WebService, @Embarcador…, @arrays, @message, @d). Local names belong to this catalogue only.
// Where two namespaces share a wire name, the part before the slash gets a number, so CTe3 is the
// Embarcador.CTe class and CTe4 is the WebService.CTe class. Here the plain element CTe points at
// CTe3, while WSCargas points its element CTe at CTe4, so a name copied between catalogues can
// mean a different class.
QString WSCTeCatalogue() {
    // Each RetornoOf class wraps one result with the same five members (CodigoMensagem,
    // DataRetorno, Mensagem, Objeto, Status), and only the type of Objeto changes. Each Paginacao
    // class pairs an Itens array with NumeroTotalDeRegistro, and every op taking inicio and limite
    // answers with a RetornoOfPaginacao wrapper. For example, BuscarCTePorProtocolo returns
    // RetornoOfCTepIzbOyUQ2, whose Objeto is CTe4, while EnviarCTe takes CTe3. Both literals begin
    // and end with a line break, so the join leaves a blank line between the
    // RetornoOfFaturasCTepIzbOyUQ2 class line and its members. Classes with no member lines are
    // declared by name only.
    return FreightNamespaceAliases() + QStringLiteral(R"(
arrayitems auto
enum TipoDocumentoRetorno @Embarcador.Enumeradores Nenhum PDF XML Todos
array ArrayOfstring @arrays string
array ArrayOfint @arrays Integer
array StreamBody @message Byte
class Pessoa2/Pessoa @Embarcador.Pessoas
element Pessoa : Pessoa2
class Protocolos2/Protocolos @WebService.Carga
  Destinatario Pessoa2 5
  ParametroIdentificacaoCliente string 5
  RastreamentoPedido string 5
  Remetente Pessoa2 5
  protocoloIntegracaoCarga Integer 1
  protocoloIntegracaoPedido Integer 1
element Protocolos : Protocolos2
class CamposCCe2/CamposCCe @WebService.CTe
element CamposCCe : CamposCCe2
class CCe2/CCe @WebService.CTe
element CCe : CCe2
class CTe3/CTe @Embarcador.CTe
element CTe : CTe3
array ArrayOfCTe2/ArrayOfCTe @Embarcador.CTe CTe3
class TokenCte2/TokenCte @Embarcador.CTe
element TokenCte : TokenCte2
array ArrayOfTokenCte @Embarcador.CTe TokenCte2
class RetornoIntegracaoPagamento2/RetornoIntegracaoPagamento @Embarcador.Escrituracao
element RetornoIntegracaoPagamento : RetornoIntegracaoPagamento2
class DadosAverbacao2/DadosAverbacao @Embarcador.CTe
element DadosAverbacao : DadosAverbacao2
class DadosDoMercante2/DadosDoMercante @WebService.CTe
element DadosDoMercante : DadosDoMercante2
class DadosCTes2/DadosCTes @WebService.CTe
element DadosCTes : DadosCTes2
class RequestAnulacaoGerencial2/RequestAnulacaoGerencial @WebService.CTe
element RequestAnulacaoGerencial : RequestAnulacaoGerencial2
class Banco2/Banco @Embarcador.Financeiro
element Banco : Banco2
class Veiculo2/Veiculo @Embarcador.Frota
element Veiculo : Veiculo2
class CTe4/CTe @WebService.CTe
element CTe2/CTe : CTe4
class CTeAverbacao2/CTeAverbacao @WebService.CTe
element CTeAverbacao : CTeAverbacao2
array ArrayOfCTeAverbacao @WebService.CTe CTeAverbacao2
class PaginacaoOfCTeAverbacaopIzbOyUQ2/PaginacaoOfCTeAverbacaopIzbOyUQ @WebService
  Itens ArrayOfCTeAverbacao 5
  NumeroTotalDeRegistro Integer 1
element PaginacaoOfCTeAverbacaopIzbOyUQ : PaginacaoOfCTeAverbacaopIzbOyUQ2
class RetornoOfPaginacaoOfCTeAverbacaopIzbOyUQ51p1vPsU2/RetornoOfPaginacaoOfCTeAverbacaopIzbOyUQ51p1vPsU @SGT
  CodigoMensagem Integer 1
  DataRetorno string 5
  Mensagem string 5
  Objeto PaginacaoOfCTeAverbacaopIzbOyUQ2 5
  Status Boolean 1
element RetornoOfPaginacaoOfCTeAverbacaopIzbOyUQ51p1vPsU : RetornoOfPaginacaoOfCTeAverbacaopIzbOyUQ51p1vPsU2
array ArrayOfCTe @WebService.CTe CTe4
class PaginacaoOfCTepIzbOyUQ2/PaginacaoOfCTepIzbOyUQ @WebService
  Itens ArrayOfCTe 5
  NumeroTotalDeRegistro Integer 1
element PaginacaoOfCTepIzbOyUQ : PaginacaoOfCTepIzbOyUQ2
class RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU2/RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU @SGT
  CodigoMensagem Integer 1
  DataRetorno string 5
  Mensagem string 5
  Objeto PaginacaoOfCTepIzbOyUQ2 5
  Status Boolean 1
element RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU : RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU2
class CTeComplementar2/CTeComplementar @WebService.CTe
element CTeComplementar : CTeComplementar2
array ArrayOfCTeComplementar @WebService.CTe CTeComplementar2
class PaginacaoOfCTeComplementarpIzbOyUQ2/PaginacaoOfCTeComplementarpIzbOyUQ @WebService
  Itens ArrayOfCTeComplementar 5
  NumeroTotalDeRegistro Integer 1
element PaginacaoOfCTeComplementarpIzbOyUQ : PaginacaoOfCTeComplementarpIzbOyUQ2
class RetornoOfPaginacaoOfCTeComplementarpIzbOyUQ51p1vPsU2/RetornoOfPaginacaoOfCTeComplementarpIzbOyUQ51p1vPsU @SGT
  CodigoMensagem Integer 1
  DataRetorno string 5
  Mensagem string 5
  Objeto PaginacaoOfCTeComplementarpIzbOyUQ2 5
  Status Boolean 1
element RetornoOfPaginacaoOfCTeComplementarpIzbOyUQ51p1vPsU : RetornoOfPaginacaoOfCTeComplementarpIzbOyUQ51p1vPsU2
class RetornoOfboolean2/RetornoOfboolean @SGT
  CodigoMensagem Integer 1
  DataRetorno string 5
  Mensagem string 5
  Objeto Boolean 1
  Status Boolean 1
element RetornoOfboolean : RetornoOfboolean2
class RetornoOfCTepIzbOyUQ2/RetornoOfCTepIzbOyUQ @SGT
  CodigoMensagem Integer 1
  DataRetorno string 5
  Mensagem string 5
  Objeto CTe4 5
  Status Boolean 1
element RetornoOfCTepIzbOyUQ : RetornoOfCTepIzbOyUQ2
class PaginacaoOfint2/PaginacaoOfint @WebService
  Itens ArrayOfint 5
  NumeroTotalDeRegistro Integer 1
element PaginacaoOfint : PaginacaoOfint2
class RetornoOfPaginacaoOfint51p1vPsU2/RetornoOfPaginacaoOfint51p1vPsU @SGT
  CodigoMensagem Integer 1
  DataRetorno string 5
  Mensagem string 5
  Objeto PaginacaoOfint2 5
  Status Boolean 1
element RetornoOfPaginacaoOfint51p1vPsU : RetornoOfPaginacaoOfint51p1vPsU2
class Titulo2/Titulo @WebService.CTe
element Titulo : Titulo2
array ArrayOfTitulo @WebService.CTe Titulo2
class PaginacaoOfTitulopIzbOyUQ2/PaginacaoOfTitulopIzbOyUQ @WebService
  Itens ArrayOfTitulo 5
  NumeroTotalDeRegistro Integer 1
element PaginacaoOfTitulopIzbOyUQ : PaginacaoOfTitulopIzbOyUQ2
class RetornoOfPaginacaoOfTitulopIzbOyUQ51p1vPsU2/RetornoOfPaginacaoOfTitulopIzbOyUQ51p1vPsU @SGT
  CodigoMensagem Integer 1
  DataRetorno string 5
  Mensagem string 5
  Objeto PaginacaoOfTitulopIzbOyUQ2 5
  Status Boolean 1
element RetornoOfPaginacaoOfTitulopIzbOyUQ51p1vPsU : RetornoOfPaginacaoOfTitulopIzbOyUQ51p1vPsU2
class CTeFatura2/CTeFatura @WebService.CTe
element CTeFatura : CTeFatura2
array ArrayOfCTeFatura @WebService.CTe CTeFatura2
class PaginacaoOfCTeFaturapIzbOyUQ2/PaginacaoOfCTeFaturapIzbOyUQ @WebService
  Itens ArrayOfCTeFatura 5
  NumeroTotalDeRegistro Integer 1
element PaginacaoOfCTeFaturapIzbOyUQ : PaginacaoOfCTeFaturapIzbOyUQ2
class RetornoOfPaginacaoOfCTeFaturapIzbOyUQ51p1vPsU2/RetornoOfPaginacaoOfCTeFaturapIzbOyUQ51p1vPsU @SGT
  CodigoMensagem Integer 1
  DataRetorno string 5
  Mensagem string 5
  Objeto PaginacaoOfCTeFaturapIzbOyUQ2 5
  Status Boolean 1
element RetornoOfPaginacaoOfCTeFaturapIzbOyUQ51p1vPsU : RetornoOfPaginacaoOfCTeFaturapIzbOyUQ51p1vPsU2
class FaturasCTe2/FaturasCTe @WebService.CTe
element FaturasCTe : FaturasCTe2
class RetornoOfFaturasCTepIzbOyUQ2/RetornoOfFaturasCTepIzbOyUQ @SGT
)") + QStringLiteral(R"(
  CodigoMensagem Integer 1
  DataRetorno string 5
  Mensagem string 5
  Objeto FaturasCTe2 5
  Status Boolean 1
element RetornoOfFaturasCTepIzbOyUQ : RetornoOfFaturasCTepIzbOyUQ2
class DocumentosCTe2/DocumentosCTe @WebService.CTe
element DocumentosCTe : DocumentosCTe2
class RetornoOfDocumentosCTepIzbOyUQ2/RetornoOfDocumentosCTepIzbOyUQ @SGT
  CodigoMensagem Integer 1
  DataRetorno string 5
  Mensagem string 5
  Objeto DocumentosCTe2 5
  Status Boolean 1
element RetornoOfDocumentosCTepIzbOyUQ : RetornoOfDocumentosCTepIzbOyUQ2
class SituacaoCTe2/SituacaoCTe @WebService.CTe
element SituacaoCTe : SituacaoCTe2
array ArrayOfSituacaoCTe @WebService.CTe SituacaoCTe2
class RetornoOfArrayOfSituacaoCTepIzbOyUQ2/RetornoOfArrayOfSituacaoCTepIzbOyUQ @SGT
  CodigoMensagem Integer 1
  DataRetorno string 5
  Mensagem string 5
  Objeto ArrayOfSituacaoCTe 5
  Status Boolean 1
element RetornoOfArrayOfSituacaoCTepIzbOyUQ : RetornoOfArrayOfSituacaoCTepIzbOyUQ2
class RetornoOfstring2/RetornoOfstring @SGT
  CodigoMensagem Integer 1
  DataRetorno string 5
  Mensagem string 5
  Objeto string 5
  Status Boolean 1
element RetornoOfstring : RetornoOfstring2
class RetornoOfCTe_S2VakUsz2/RetornoOfCTe_S2VakUsz @SGT
  CodigoMensagem Integer 1
  DataRetorno string 5
  Mensagem string 5
  Objeto CTe3 5
  Status Boolean 1
element RetornoOfCTe_S2VakUsz : RetornoOfCTe_S2VakUsz2
array ArrayOfDadosAverbacao @Embarcador.CTe DadosAverbacao2
class RetornoOfArrayOfDadosAverbacao_S2VakUsz2/RetornoOfArrayOfDadosAverbacao_S2VakUsz @SGT
  CodigoMensagem Integer 1
  DataRetorno string 5
  Mensagem string 5
  Objeto ArrayOfDadosAverbacao 5
  Status Boolean 1
element RetornoOfArrayOfDadosAverbacao_S2VakUsz : RetornoOfArrayOfDadosAverbacao_S2VakUsz2

interface ICTe {34419398-8DEB-8BCA-3692-08ABF2F5E622} @d enc=utf-8 action=d+ICTe/%operationName% style=document ops=wcf
op BuscarAverbacaoCTes(protocolo:Protocolos2, tipoDocumentoRetorno:TipoDocumentoRetorno, inicio:Integer, limite:Integer) -> RetornoOfPaginacaoOfCTeAverbacaopIzbOyUQ51p1vPsU2
op BuscarCTes(protocolo:Protocolos2, tipoDocumentoRetorno:TipoDocumentoRetorno, inicio:Integer, limite:Integer) -> RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU2
op BuscarCTesTk(protocolo:Protocolos2, tipoDocumentoRetorno:TipoDocumentoRetorno, token:string, inicio:Integer, limite:Integer) -> RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU2
op BuscarCTesPorCarga(protocoloIntegracaoCarga:Integer, tipoDocumentoRetorno:TipoDocumentoRetorno, inicio:Integer, limite:Integer) -> RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU2
op BuscarCTesPorOcorrencia(protocoloIntegracaoOcorrencia:Integer, tipoDocumentoRetorno:TipoDocumentoRetorno, inicio:Integer, limite:Integer) -> RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU2
op BuscarCTesPorBoleto(nossoNumeroBoleto:string, numeroBanco:string, tipoDocumentoRetorno:TipoDocumentoRetorno, inicio:Integer, limite:Integer) -> RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU2
op BuscarCTesPorPeriodo(dataInicial:string, dataFinal:string, tipoDocumentoRetorno:TipoDocumentoRetorno, inicio:Integer, limite:Integer, codigoTipoOperacao:string, situacao:string) -> RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU2
op BuscarCTesPorPeriodoTk(dataInicial:string, dataFinal:string, tipoDocumentoRetorno:TipoDocumentoRetorno, inicio:Integer, limite:Integer, codigoTipoOperacao:string, situacao:string, token:string) -> RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU2
op BuscarCTesComplementaresAguardandoIntegracao(tipoDocumentoRetorno:TipoDocumentoRetorno, codificarUTF8:string, inicio:Integer, limite:Integer) -> RetornoOfPaginacaoOfCTeComplementarpIzbOyUQ51p1vPsU2
op ConfirmarIntegracaoCTeComplementar(protocoloCTe:Integer) -> RetornoOfboolean2
op GerarCCe(camposCCe:CamposCCe2, protocoloCTe:Integer) -> RetornoOfboolean2
op EnviarCCe(cce:CCe2) -> RetornoOfboolean2
op ConfirmarRecebimentoCancelamentoCTeComplementar(protocoloCTe:Integer) -> RetornoOfboolean2
op BuscarCTePorProtocolo(protocoloCTe:Integer, tipoDocumentoRetorno:TipoDocumentoRetorno) -> RetornoOfCTepIzbOyUQ2
op InformarPrevisaoPagamentoCTe(protocoloCTe:Integer, dataPrevisaoPagamento:string, observacao:string) -> RetornoOfboolean2
op ConfirmarPagamentoCTe(protocoloCTe:Integer, dataPagamento:string, observacao:string) -> RetornoOfboolean2
op BuscarProtocoloCTesCanceladosAguardandoConfirmacaoConsulta(inicio:Integer, limite:Integer) -> RetornoOfPaginacaoOfint51p1vPsU2
op BuscarTitulosPorPeriodo(inicio:Integer, limite:Integer, dataInicial:string, dataFinal:string) -> RetornoOfPaginacaoOfTitulopIzbOyUQ51p1vPsU2
op BuscarCTeCanceladoPorProtocolo(protocoloCTe:Integer, statusCTe:string) -> RetornoOfCTepIzbOyUQ2
op ConfirmarConsultaCTeCancelado(protocoloCTe:Integer) -> RetornoOfboolean2
op BuscarOutrosDocsPorPeriodo(dataInicial:string, dataFinal:string, tipoDocumentoRetorno:TipoDocumentoRetorno, inicio:Integer, limite:Integer) -> RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU2
op BuscarFaturaCTes(protocolo:Protocolos2, tipoDocumentoRetorno:TipoDocumentoRetorno, inicio:Integer, limite:Integer) -> RetornoOfPaginacaoOfCTeFaturapIzbOyUQ51p1vPsU2
op QuitarTituloCTe(codigoTitulo:Integer, dataPagamento:string, observacao:string, valorAcrescimo:TXSDecimal, valorDesconto:TXSDecimal) -> RetornoOfboolean2
op BuscarFaturasCTePorProtocolo(protocoloCTe:Integer) -> RetornoOfFaturasCTepIzbOyUQ2
op BuscarNotaFiscal(chaveNFe:string) -> RetornoOfDocumentosCTepIzbOyUQ2
op BuscarCTesFaturadosPendenteDeIntegracao(inicio:Integer, limite:Integer) -> RetornoOfPaginacaoOfint51p1vPsU2
op ConfirmarIntegracaoCTeFaturado(protocoloCTe:Integer) -> RetornoOfboolean2
op VerificarSituacaoCTe(chavesCTe:ArrayOfstring) -> RetornoOfArrayOfSituacaoCTepIzbOyUQ2
op EnviarArquivoXMLCTe(arquivo:StreamBody) -> RetornoOfstring2
op AnularCTe(protocoloCTe:Integer, dataEventoDesacordo:string, valorCTeSustituicao:TXSDecimal, cnpjTomador:string, observacaoCTeAnulacao:string, observacaoCTeSustituicao:string) -> RetornoOfboolean2
op IntegrarDadosCTesAnteriores(protocolo:Protocolos2, Ctes:ArrayOfCTe2) -> RetornoOfboolean2
op IntegrarCTesAnteriores(protocolo:Protocolos2, TokensXMLCtes:ArrayOfTokenCte) -> RetornoOfboolean2
op ReemitirCTesRejeitados(protocoloCarga:Integer) -> RetornoOfboolean2
op RetornarIntegracaoPagamento(retornoIntegracaoPagamento:RetornoIntegracaoPagamento2) -> RetornoOfboolean2
op BuscarCTePorChave(chaveCTe:string) -> RetornoOfCTe_S2VakUsz2
op EnviarCTeAnterior(cte:CTe3, numeroCarga:string, numeroBooking:string, numeroOS:string) -> RetornoOfboolean2
op EnviarDadosAverbacao(dadosAverbacao:DadosAverbacao2, numeroCarga:string, numeroBooking:string, numeroOS:string) -> RetornoOfboolean2
op BuscarDadosAverbacao(chaveCTe:string) -> RetornoOfArrayOfDadosAverbacao_S2VakUsz2
op SalvarDadosDoMercante(dadosDoMercante:DadosDoMercante2) -> RetornoOfboolean2
op IntegrarDadosCTeAnteriores(dadosCtes:DadosCTes2) -> RetornoOfboolean2
op RealizarAnulacaoGerencial(requestAnulacao:RequestAnulacaoGerencial2) -> RetornoOfboolean2
op EnviarCTe(cte:CTe3, protocoloCarga:Integer) -> RetornoOfboolean2
)");
}

}  // namespace kavro::contracts
