// The freight-management service's endpoint for invoices and proof-of-delivery stubs: its own copy
// of the data contracts it uses, its result wrappers and its operations.
#include "contracts/unit_catalogues.h"

namespace kavro::contracts {

// Builds this endpoint's catalogue text by putting FreightNamespaceAliases() in front of two
// raw-string blocks. The reader resolves each @ alias only through ns lines it has already read,
// and this text has no ns line of its own. So the aliases it uses, such as @Embarcador.NFe and @d,
// can resolve only if that prefix declares them. The interface's action=d+INFe/%operationName%
// becomes alias d's URI followed by INFe/%operationName%, and the blank line that opens the second
// block is skipped.
QString WSNFeCatalogue() {
    // A base or element type must be declared above the line that uses it. Array items, member
    // types and operation types are resolved only after the whole text is read. The name left of a
    // slash must be unique, and the right part is the schema name, so NotaFiscal3 and NotaFiscal4
    // both map to NotaFiscal. An element line keeps only its left part, so NotaFiscal2 takes
    // NotaFiscal4's namespace and schema name. With arrayitems auto, Itens of type
    // ArrayOfNotaFiscal gets the item name NotaFiscal, and TXSDateTime? marks a parameter
    // nillable.
    return FreightNamespaceAliases() + QStringLiteral(R"(
arrayitems auto
enum TipoDocumentoRetorno @Embarcador.Enumeradores Nenhum PDF XML Todos
array ArrayOfstring @arrays string
array StreamBody @message Byte
class Pessoa2/Pessoa @Embarcador.Pessoas
element Pessoa : Pessoa2
class Protocolos4/Protocolos @WebService.Carga
  Destinatario Pessoa2 5
  ParametroIdentificacaoCliente string 5
  RastreamentoPedido string 5
  Remetente Pessoa2 5
  protocoloIntegracaoCarga Integer 1
  protocoloIntegracaoPedido Integer 1
element Protocolos : Protocolos4
class TokenNF2/TokenNF @Embarcador.NFe
element TokenNF : TokenNF2
array ArrayOfTokenNF @Embarcador.NFe TokenNF2
class Averbacao2/Averbacao @Embarcador.Carga
element Averbacao : Averbacao2
class ValePedagio2/ValePedagio @MDFe
element ValePedagio : ValePedagio2
class Pedido2/Pedido @WebService.Carga
element Pedido : Pedido2
class NotaFiscal3/NotaFiscal @WebService.Carga
element NotaFiscal : NotaFiscal3
class NotaFiscal4/NotaFiscal @Embarcador.NFe
element NotaFiscal2/NotaFiscal : NotaFiscal4
array ArrayOfNotaFiscal @Embarcador.NFe NotaFiscal4
class Canhoto2/Canhoto @Embarcador.NFe
element Canhoto : Canhoto2
class NotaFiscalChave2/NotaFiscalChave @Embarcador.NFe
element NotaFiscalChave : NotaFiscalChave2
array ArrayOfNotaFiscalChave @Embarcador.NFe NotaFiscalChave2
class Banco2/Banco @Embarcador.Financeiro
element Banco : Banco2
class Veiculo2/Veiculo @Embarcador.Frota
element Veiculo : Veiculo2
class Protocolos3/Protocolos @WebService.NFe
element Protocolos2/Protocolos : Protocolos3
class PaginacaoOfNotaFiscal6G1AQy_Sx2/PaginacaoOfNotaFiscal6G1AQy_Sx @WebService
  Itens ArrayOfNotaFiscal 5
  NumeroTotalDeRegistro Integer 1
element PaginacaoOfNotaFiscal6G1AQy_Sx : PaginacaoOfNotaFiscal6G1AQy_Sx2
class RetornoOfPaginacaoOfNotaFiscal6G1AQy_Sx51p1vPsU2/RetornoOfPaginacaoOfNotaFiscal6G1AQy_Sx51p1vPsU @SGT
  CodigoMensagem Integer 1
  DataRetorno string 5
  Mensagem string 5
  Objeto PaginacaoOfNotaFiscal6G1AQy_Sx2 5
  Status Boolean 1
element RetornoOfPaginacaoOfNotaFiscal6G1AQy_Sx51p1vPsU : RetornoOfPaginacaoOfNotaFiscal6G1AQy_Sx51p1vPsU2
class RetornoOfstring2/RetornoOfstring @SGT
  CodigoMensagem Integer 1
  DataRetorno string 5
  Mensagem string 5
  Objeto string 5
  Status Boolean 1
element RetornoOfstring : RetornoOfstring2
class RetornoOfboolean2/RetornoOfboolean @SGT
  CodigoMensagem Integer 1
  DataRetorno string 5
  Mensagem string 5
  Objeto Boolean 1
  Status Boolean 1
element RetornoOfboolean : RetornoOfboolean2
array ArrayOfProtocolos @WebService.Carga Protocolos4
class PaginacaoOfProtocolosVQbIXuKl2/PaginacaoOfProtocolosVQbIXuKl @WebService
  Itens ArrayOfProtocolos 5
  NumeroTotalDeRegistro Integer 1
element PaginacaoOfProtocolosVQbIXuKl : PaginacaoOfProtocolosVQbIXuKl2
class RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU2/RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU @SGT
  CodigoMensagem Integer 1
  DataRetorno string 5
  Mensagem string 5
  Objeto PaginacaoOfProtocolosVQbIXuKl2 5
  Status Boolean 1
element RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU : RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU2
class RetornoOfint2/RetornoOfint @SGT
  CodigoMensagem Integer 1
  DataRetorno string 5
  Mensagem string 5
  Objeto Integer 1
  Status Boolean 1
element RetornoOfint : RetornoOfint2
class CanhotoAvulso2/CanhotoAvulso @Embarcador.NFe
element CanhotoAvulso : CanhotoAvulso2
array ArrayOfCanhotoAvulso @Embarcador.NFe CanhotoAvulso2
class PaginacaoOfCanhotoAvulso6G1AQy_Sx2/PaginacaoOfCanhotoAvulso6G1AQy_Sx @WebService
  Itens ArrayOfCanhotoAvulso 5
  NumeroTotalDeRegistro Integer 1
element PaginacaoOfCanhotoAvulso6G1AQy_Sx : PaginacaoOfCanhotoAvulso6G1AQy_Sx2
class RetornoOfPaginacaoOfCanhotoAvulso6G1AQy_Sx51p1vPsU2/RetornoOfPaginacaoOfCanhotoAvulso6G1AQy_Sx51p1vPsU @SGT
  CodigoMensagem Integer 1
  DataRetorno string 5
  Mensagem string 5
  Objeto PaginacaoOfCanhotoAvulso6G1AQy_Sx2 5
  Status Boolean 1
element RetornoOfPaginacaoOfCanhotoAvulso6G1AQy_Sx51p1vPsU : RetornoOfPaginacaoOfCanhotoAvulso6G1AQy_Sx51p1vPsU2
array ArrayOfCanhoto @Embarcador.NFe Canhoto2
class PaginacaoOfCanhoto6G1AQy_Sx2/PaginacaoOfCanhoto6G1AQy_Sx @WebService
  Itens ArrayOfCanhoto 5
  NumeroTotalDeRegistro Integer 1
element PaginacaoOfCanhoto6G1AQy_Sx : PaginacaoOfCanhoto6G1AQy_Sx2
class RetornoOfPaginacaoOfCanhoto6G1AQy_Sx51p1vPsU2/RetornoOfPaginacaoOfCanhoto6G1AQy_Sx51p1vPsU @SGT
  CodigoMensagem Integer 1
  DataRetorno string 5
  Mensagem string 5
  Objeto PaginacaoOfCanhoto6G1AQy_Sx2 5
  Status Boolean 1
element RetornoOfPaginacaoOfCanhoto6G1AQy_Sx51p1vPsU : RetornoOfPaginacaoOfCanhoto6G1AQy_Sx51p1vPsU2
class CanhotoNotaFiscal2/CanhotoNotaFiscal @Embarcador.NFe
element CanhotoNotaFiscal : CanhotoNotaFiscal2
class RetornoOfCanhotoNotaFiscal6G1AQy_Sx2/RetornoOfCanhotoNotaFiscal6G1AQy_Sx @SGT
  CodigoMensagem Integer 1
  DataRetorno string 5
  Mensagem string 5
  Objeto CanhotoNotaFiscal2 5
  Status Boolean 1
element RetornoOfCanhotoNotaFiscal6G1AQy_Sx : RetornoOfCanhotoNotaFiscal6G1AQy_Sx2
class RetornoSolicitacaoCancelamento2/RetornoSolicitacaoCancelamento @WebService
element RetornoSolicitacaoCancelamento : RetornoSolicitacaoCancelamento2
class RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX2/RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX @SGT
  CodigoMensagem Integer 1
  DataRetorno string 5
  Mensagem string 5
  Objeto RetornoSolicitacaoCancelamento2 5
  Status Boolean 1
element RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX : RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX2
class DadosNotaFiscal2/DadosNotaFiscal @WebService.NFe
element DadosNotaFiscal : DadosNotaFiscal2
array ArrayOfDadosNotaFiscal @WebService.NFe DadosNotaFiscal2
class PaginacaoOfDadosNotaFiscalgj5B5PAD2/PaginacaoOfDadosNotaFiscalgj5B5PAD @WebService
  Itens ArrayOfDadosNotaFiscal 5
  NumeroTotalDeRegistro Integer 1
element PaginacaoOfDadosNotaFiscalgj5B5PAD : PaginacaoOfDadosNotaFiscalgj5B5PAD2
class RetornoOfPaginacaoOfDadosNotaFiscalgj5B5PAD51p1vPsU2/RetornoOfPaginacaoOfDadosNotaFiscalgj5B5PAD51p1vPsU @SGT
  CodigoMensagem Integer 1
  DataRetorno string 5
  Mensagem string 5
  Objeto PaginacaoOfDadosNotaFiscalgj5B5PAD2 5
  Status Boolean 1
element RetornoOfPaginacaoOfDadosNotaFiscalgj5B5PAD51p1vPsU : RetornoOfPaginacaoOfDadosNotaFiscalgj5B5PAD51p1vPsU2
)") + QStringLiteral(R"(

interface INFe {962A44B6-80C1-3A54-84D7-09A893F36BCC} @d enc=utf-8 action=d+INFe/%operationName% style=document ops=wcf
op BuscarNotasFiscaisVinculadas(protocoloCarga:Integer, protocoloPedido:Integer, chaveCTe:string, inicio:Integer, limite:Integer) -> RetornoOfPaginacaoOfNotaFiscal6G1AQy_Sx51p1vPsU2
op EnviarStreamImagemCanhoto(imagem:StreamBody) -> RetornoOfstring2
op EnviarImagemCanhotoLeituraOCR(usuario:Integer, tokenImagem:string) -> RetornoOfboolean2
op EnviarImagemCanhoto(latitude:string, longitude:string, usuario:Integer, canhoto:Integer, tokenImagem:string, dataEntregaNotaCliente:TXSDateTime?, chaveNFe:string, numeroNota:Integer, serieNota:Integer, cnpjCpfEmissor:string) -> RetornoOfboolean2
op BuscarCargasAguardandoNotasFiscais(inicio:Integer, limite:Integer, codigoTipoOperacao:string) -> RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU2
op ConfirmarRecebimentoCargaAguardandoNotasFiscais(protocolo:Protocolos4) -> RetornoOfboolean2
op EnviarArquivoXMLNFe(arquivo:StreamBody) -> RetornoOfstring2
op IntegrarNotasFiscais(protocolo:Protocolos4, TokensXMLNotasFiscais:ArrayOfTokenNF) -> RetornoOfboolean2
op IntegrarNotasFiscaisComAverbacaoeValePedagio(protocolo:Protocolos4, TokensXMLNotasFiscais:ArrayOfTokenNF, Averbacao:Averbacao2, ValePedagio:ValePedagio2) -> RetornoOfboolean2
op IntegrarNotaFiscal(tokenXML:TokenNF2) -> RetornoOfint2
op InformarCancelamentoNotaFiscal(protocoloNFe:Integer) -> RetornoOfboolean2
op IntegrarNotaFiscalPorPedido(Pedido:Pedido2, TokenXMLNotaFiscal:TokenNF2) -> RetornoOfboolean2
op SolicitarNotasFiscais(protocoloCarga:Integer) -> RetornoOfboolean2
op BuscarCanhotosAvulsos(protocoloIntegracaoCarga:Integer, inicio:Integer, limite:Integer) -> RetornoOfPaginacaoOfCanhotoAvulso6G1AQy_Sx51p1vPsU2
op BuscarNotasFiscaisComRecebimentoConfirmadoNoDestinatario(inicio:Integer, limite:Integer) -> RetornoOfPaginacaoOfNotaFiscal6G1AQy_Sx51p1vPsU2
op ConfirmarRecebimentoNotaFiscalComRecebimentoConfirmadoNoDestinatario(protocoloNFe:Integer) -> RetornoOfboolean2
op ExcluirNotaFiscalPorChave(protocolo:Protocolos4, chaveNFe:string) -> RetornoOfboolean2
op ExcluirNotaFiscal(protocolo:Protocolos4, protocoloNotaFiscal:Integer) -> RetornoOfboolean2
op RemoverNotaFiscal(notaFiscal:NotaFiscal3) -> RetornoOfboolean2
op InformarNotasFiscaisPorNumeroControle(notasFiscais:ArrayOfNotaFiscal, NumeroControle:string) -> RetornoOfboolean2
op InformarDadosContabeisNotaFiscal(notasFiscais:ArrayOfNotaFiscal) -> RetornoOfboolean2
op IntegrarDadosNotasFiscais(protocolo:Protocolos4, notasFiscais:ArrayOfNotaFiscal) -> RetornoOfboolean2
op EnviarStreamImagemOcorrencia(imagem:StreamBody) -> RetornoOfstring2
op EnviarDigitalizacaoCanhoto(canhotoIntegracao:Canhoto2) -> RetornoOfboolean2
op EnviarImagemOcorrencia(usuario:Integer, ocorrencia:Integer, tokenImagem:string) -> RetornoOfboolean2
op BuscarCanhotosNotasFiscaisDigitalizados(inicio:Integer, limite:Integer) -> RetornoOfPaginacaoOfCanhoto6G1AQy_Sx51p1vPsU2
op ConfirmarIntegracaoDigitalizacaoCanhotoNotasFiscais(protocolo:Integer) -> RetornoOfboolean2
op BuscarCanhoto(protocolo:Integer) -> RetornoOfCanhotoNotaFiscal6G1AQy_Sx2
op BuscarCanhotoPorChaveNFe(chaveNFe:string) -> RetornoOfCanhotoNotaFiscal6G1AQy_Sx2
op SolicitarCancelamentoDoPedido(protocoloIntegracaoPedido:Integer, motivoDoCancelamento:string) -> RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX2
op EnvioNFeColeta(numeroOS:string, numeroContainer:string, taraContainer:TXSDecimal, listaLacres:ArrayOfstring, listaChaves:ArrayOfstring) -> RetornoOfboolean2
op BuscarNotasPorNumeroCarga(numerosCarga:ArrayOfstring, dataCriacaoCargaInicial:string, dataCriacaoCargaFinal:string, codigoIntegracaoFilial:string, destinatario:string, codigoTipoOperacao:string) -> RetornoOfPaginacaoOfDadosNotaFiscalgj5B5PAD51p1vPsU2
op EnviarXMLNotaFiscal(arquivo:StreamBody) -> RetornoOfstring2
op VincularNotaFiscal(protocolo:Protocolos4, listaNotasFiscaisChaves:ArrayOfNotaFiscalChave) -> RetornoOfboolean2
)");
}

}  // namespace kavro::contracts
