// The fleet-monitoring service (trips, trip programming, deliveries, anomalies, vehicle status):
// an older web-service contract in the provider's namespace, with three endpoints.
#include "contracts/unit_catalogues.h"

namespace kavro::contracts {

namespace {

// The plain-HTTP endpoints declare the same eleven operations, every parameter a text, returning
// the element classes and first-named array types.
QString HttpInterface(const QString& name, const QString& guid) {
    // Member call binds tighter than +, so .arg(name, guid) fills %1 and %2 only in the header
    // literal, and the op text is appended without being scanned. With name
    // SiviraFullWebServiceHttpGet, for example, the header reads "interface
    // SiviraFullWebServiceHttpGet", then the given GUID, then "@f enc=utf-8 ...". The header ends
    // in \n and the raw literal opens with its own newline, so one blank line comes before the
    // first op, and the text ends with a newline. Each op returns the plain name (Retorno,
    // ArrayOfAnomalia, StatusVeiculo) where its SOAP counterpart returns the suffixed class. The
    // header's action=- and style=default differ from the SOAP interface's action template and
    // document style.
    return QStringLiteral("interface %1 %2 @f enc=utf-8 action=- style=default ops=none\n")
               .arg(name, guid) +
           QStringLiteral(R"(
op sgrCancelaProgramacao(Login:string, Senha:string, CNPJUnidade:string, IdUnidade:string, cdProgramacao:string, cdMotivoCancelaProg:string, dsDetalhamentoCancela:string, dsEmail:string) -> sgrCancelaProgramacaoResult
op sgrRetornaReservasCliente(Login:string, Senha:string, CNPJUnidade:string, IdUnidade:string, dtInicial:string, dtFinal:string) -> sgrRetornaReservasClienteResult
op Autenticar(Login:string, Senha:string) -> Retorno
op GravarLog(Login:string, Senha:string, Texto:string, Arquivo:string) -> -
op RetornarViagemDevolucao(Login:string, Senha:string, CNPJEmissor:string, viagemFechadas:string, viagensCanceladas:string, periodoHoras:string) -> ArrayOfRetornoDevolucao
op CancelarViagem(Login:string, Senha:string, IdViagem:string, Identificador:string, Cnpj:string, Anomalia:string) -> Retorno
op RetornarAnomalias(Login:string, Senha:string, CNPJEmissor:string, viagemFechadas:string, viagensCanceladas:string, periodoHoras:string) -> ArrayOfAnomalia
op RetornarNFsEntregues(Login:string, Senha:string, CNPJEmissor:string, viagemFechadas:string, periodoHoras:string) -> ArrayOfNotaEntregue
op RetornarStatusVeiculo(Login:string, Senha:string, Placa:string) -> StatusVeiculo
op ConsultarPlacaDisponivel(Login:string, Senha:string, Placa:string) -> StatusVeiculo
op CancelarViagemPlanejada(Login:string, Senha:string, IdViagem:string, Identificador:string, Anomalia:string) -> Retorno
)");
}

}  // namespace

// Builds a new string on every call by joining three parts in a fixed order. First comes the fleet
// literal, holding the namespace alias, the types and the SOAP interface. Then come the HTTP GET
// and HTTP POST interfaces, which HttpInterface produces, each with its own GUID. Every part ends
// with a newline, so each following interface header starts on a fresh line. The alias line "ns f
// fleet" opens the text. Every class, array, element and interface after it carries the @f tag,
// and so does the header that HttpInterface writes.
QString WSIntegracaoRavexCatalogue() {
    // Where a type exists in two forms, a slash line pairs the suffixed class with its plain name
    // (Retorno2/Retorno), and an element line binds the plain name to it. SOAP ops return the
    // suffixed form, for example Autenticar -> Retorno2, while the HTTP interfaces return Retorno.
    // Parameter types differ too: here sgrRetornaReservasCliente takes IdUnidade as Integer and
    // dtInicial/dtFinal as TXSDateTime, but over GET and POST all of them are string. Field-less
    // class lines still matter: ImportarVendedor, ImportarGerente, ImportarSupervisor and
    // ImportarPromotor take a Pessoa, and ImportarMotorista takes a Motorista. A field may name a
    // type declared further down, as destinatarios does with ArrayOfDestinatarioProgramacao.
    return QStringLiteral(R"(
ns f fleet
arrayitems listed
class DestinatarioProgramacao @f
class programacao @f
  nrProgramacao string 1
  cdProduto string 1
  vlPeso TXSDecimal 4
  cdTipoCarga string 1
  nrCGCCPFLocalCarregamento string 1
  dtPrevIniCarreg TXSDateTime 0
  dtPrevFimCarreg TXSDateTime 0
  dtConfirmacao TXSDateTime 0
  destinatarios ArrayOfDestinatarioProgramacao 1 items=DestinatarioProgramacao
array ArrayOfDestinatarioProgramacao @f DestinatarioProgramacao
class ReturnDataset @f
  schema IXMLDocument 128
class ReturnDataset2/ReturnDataset @f
  schema IXMLDocument 128
class sgrAdicionarProgramacaoResult @f
  ReturnID Integer 0
  ReturnDescription string 1
  ReturnDataset ReturnDataset 1
class sgrEditarProgramacaoResult @f
class sgrCancelaProgramacaoResult2/sgrCancelaProgramacaoResult @f
  Codigo Integer 0
  Mensagem string 1
element sgrCancelaProgramacaoResult : sgrCancelaProgramacaoResult2
class Table1 @f
  CDMONIT string 1
  CDPROGRAMACAO string 1
  NRPLACA string 1
  CARRETA1 string 1
  NRCPFMOT string 1
  DSMOT string 1
  FLSITUACAO string 1
  DSFLSITUACAO string 1
  CDCIDORIG string 1
  DSNOMECIDORIG string 1
  CDCIDDEST string 1
  DSNOMECIDDEST string 1
  NRCONTROLEPROGRAMACAO1 string 1
  NRCONTROLEPROGRAMACAO2 string 1
  NRCONTROLEPROGRAMACAO3 string 1
  NRCONTROLEPROGRAMACAO4 string 1
  NRCONTROLEPROGRAMACAO6 string 1
  DTINCL TXSDateTime 0
  CARACTERISTICAVEICULO string 1
  DSNOMEDESTINATARIO string 1
  DTPREVORIG TXSDateTime 0
  DTPREVCHEGADA TXSDateTime 0
  DTULTPOS TXSDateTime 0
  PROGRAMADORINCLUSAO string 1
array ArrayOfTable1 @f Table1
class sgrRetornaReservasCliente @f
  Table ArrayOfTable1 1 items=Table1
class sgrRetornaReservasClienteResult2/sgrRetornaReservasClienteResult @f
element sgrRetornaReservasClienteResult : sgrRetornaReservasClienteResult2
class Retorno2/Retorno @f
  Id Integer 0
  Mensagem string 1
  Identificador string 1
element Retorno : Retorno2
class Item @f
array ArrayOfItem @f Item
class NotaFiscal @f
  Itens ArrayOfItem 1
array ArrayOfNotaFiscal @f NotaFiscal
class Entrega @f
  NotasFiscais ArrayOfNotaFiscal 1
array ArrayOfEntrega @f Entrega
class Viagem @f
  Entregas ArrayOfEntrega 1
class ItemAnomalia @f
array ArrayOfItemAnomalia @f ItemAnomalia
class Anomalia @f
  ItensDevolvidos ArrayOfItemAnomalia 1 items=ItemAnomalia
array ArrayOfAnomalia @f Anomalia
array ArrayOfAnomalia2/ArrayOfAnomalia @f Anomalia
class CoordenadaRoteiro @f
array ArrayOfCoordenadaRoteiro @f CoordenadaRoteiro
class RoteiroViagem @f
  Coordenadas ArrayOfCoordenadaRoteiro 1 items=CoordenadaRoteiro
class EntregaPlanejada @f
array ArrayOfEntregaPlanejada @f EntregaPlanejada
class ViagemPlanejada @f
  Entregas ArrayOfEntregaPlanejada 1 items=EntregaPlanejada
class Indicadores @f
array ArrayOfIndicadores @f Indicadores
class StatusVeiculo2/StatusVeiculo @f
element StatusVeiculo : StatusVeiculo2
class NotaEntregue @f
array ArrayOfNotaEntregue @f NotaEntregue
array ArrayOfNotaEntregue2/ArrayOfNotaEntregue @f NotaEntregue
class ItemDevolucao @f
array ArrayOfItemDevolucao @f ItemDevolucao
class RetornoDevolucao @f
  ItensDevolvidos ArrayOfItemDevolucao 1 items=ItemDevolucao
array ArrayOfRetornoDevolucao @f RetornoDevolucao
array ArrayOfRetornoDevolucao2/ArrayOfRetornoDevolucao @f RetornoDevolucao
class Pessoa @f
class Motorista @f
class Cliente @f
class Transportadora @f
class Produto @f

interface SiviraFullWebServiceSoap {E24CA0A5-92F0-51BF-1AA6-0E95E3A55D99} @f enc=utf-8 action=f+/%operationName% style=document ops=none
op sgrImportarProgramacao(Login:string, Senha:string, CNPJUnidade:string, IdUnidade:Integer, programacao:programacao) -> sgrAdicionarProgramacaoResult
op sgrAdicionarProgramacao(Login:string, Senha:string, CNPJUnidade:string, IdUnidade:Integer, programacao:programacao) -> sgrAdicionarProgramacaoResult
op sgrCancelaProgramacao(Login:string, Senha:string, CNPJUnidade:string, IdUnidade:Integer, cdProgramacao:string, cdMotivoCancelaProg:string, dsDetalhamentoCancela:string, dsEmail:string) -> sgrCancelaProgramacaoResult2
op sgrEditarProgramacao(Login:string, Senha:string, CNPJUnidade:string, IdUnidade:Integer, programacao:programacao) -> sgrEditarProgramacaoResult
op sgrRetornaReservasCliente(Login:string, Senha:string, CNPJUnidade:string, IdUnidade:Integer, dtInicial:TXSDateTime, dtFinal:TXSDateTime) -> sgrRetornaReservasClienteResult2
op Autenticar(Login:string, Senha:string) -> Retorno2
op ImportarViagem(Login:string, Senha:string, Viagem:Viagem) -> Retorno2
op ImportarVendedor(Login:string, Senha:string, Vendedor:Pessoa) -> Retorno2
op ImportarGerente(Login:string, Senha:string, Gerente:Pessoa) -> Retorno2
op ImportarSupervisor(Login:string, Senha:string, Supervisor:Pessoa) -> Retorno2
op ImportarPromotor(Login:string, Senha:string, Promotor:Pessoa) -> Retorno2
op ImportarMotorista(Login:string, Senha:string, Motorista:Motorista) -> Retorno2
op GravarLog(Login:string, Senha:string, Texto:string, Arquivo:string) -> -
op ImportarCliente(Login:string, Senha:string, Cliente:Cliente) -> Retorno2
op ImportarTransportadora(Login:string, Senha:string, Transportadora:Transportadora) -> Retorno2
op ImportarProduto(Login:string, Senha:string, Produto:Produto) -> Retorno2
op RetornarViagemDevolucao(Login:string, Senha:string, CNPJEmissor:string, viagemFechadas:Boolean, viagensCanceladas:Boolean, periodoHoras:Integer) -> ArrayOfRetornoDevolucao2
op CancelarViagem(Login:string, Senha:string, IdViagem:Integer, Identificador:string, Cnpj:string, Anomalia:string) -> Retorno2
op ConsultaIndicadores(Login:string, Senha:string, IdUnidade:Integer, TipoRetorno:string, CNPJTransportadora:string, InicioPeriodo:TXSDateTime, FimPeriodo:TXSDateTime) -> ArrayOfIndicadores
op ImportarRoteiroViagem(Login:string, Senha:string, Roteiro:RoteiroViagem) -> Retorno2
op RetornarAnomalias(Login:string, Senha:string, CNPJEmissor:string, viagemFechadas:Boolean, viagensCanceladas:Boolean, periodoHoras:Integer) -> ArrayOfAnomalia2
op RetornarNFsEntregues(Login:string, Senha:string, CNPJEmissor:string, viagemFechadas:Boolean, periodoHoras:Integer) -> ArrayOfNotaEntregue2
op RetornarStatusVeiculo(Login:string, Senha:string, Placa:string) -> StatusVeiculo2
op ConsultarPlacaDisponivel(Login:string, Senha:string, Placa:string) -> StatusVeiculo2
op ImportarViagemFaturada(Login:string, Senha:string, Viagem:Viagem) -> Retorno2
op ImportarViagemPlanejada(Login:string, Senha:string, ViagemPlanejada:ViagemPlanejada) -> Retorno2
op CancelarViagemPlanejada(Login:string, Senha:string, IdViagem:Integer, Identificador:string, Anomalia:string) -> Retorno2
)") +
           HttpInterface(QStringLiteral("SiviraFullWebServiceHttpGet"),
                         QStringLiteral("{B967EE7D-5068-8102-A688-E873E4CF59D9}")) +
           HttpInterface(QStringLiteral("SiviraFullWebServiceHttpPost"),
                         QStringLiteral("{6C49A10C-1583-6431-6EDC-3E776CC236E0}"));
}

}  // namespace kavro::contracts
