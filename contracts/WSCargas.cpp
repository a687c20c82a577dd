// The freight-management service's endpoint for loads, loadings, orders, bookings, freight values,
// toll vouchers and cancellations: its own copy of the data contracts it uses, its result wrappers
// and its operations.
#include "contracts/unit_catalogues.h"

namespace kavro::contracts {

QString WSCargasCatalogue() {
    // Ops name the numbered local type, so one wire name can mean different classes.
    // BuscarDocumentacao is the only op taking Protocolos3, and every other Protocolos-typed
    // argument uses Protocolos4. PaginacaoOfProtocolosoGuvdyq52 lists ArrayOfProtocolos
    // (Protocolos3), whereas PaginacaoOfProtocolosVQbIXuKl2 lists ArrayOfProtocolos2
    // (Protocolos4). Wrappers keep the five-member RetornoOf and two-member Paginacao shapes, and
    // each op taking inicio and limite answers with a RetornoOfPaginacao wrapper. Four literals
    // are joined; each join leaves a blank line, and one of them falls inside the op list.
    // CriarFaixaTemperatura takes plain TXSDecimal bounds, while AtualizarFaixaTemperatura marks
    // both with ?.
    return FreightNamespaceAliases() + QStringLiteral(R"(
arrayitems auto
enum FormaAverbacaoCTE @Enumeradores Definitiva Provisoria
enum TipoDocumentoRetorno @Embarcador.Enumeradores Nenhum PDF XML Todos
enum OpcaoSimNao @Embarcador.Enumeradores Nao Sim Todos
enum TipoNotaFiscalIntegrada @Embarcador.Enumeradores Faturamento RemessaPallet
enum DiaSemana @Embarcador.Enumeradores Domingo Segunda Terca Quarta Quinta Sexta Sabado
array ArrayOfDiaSemana @Embarcador.Enumeradores DiaSemana
array ArrayOfint @arrays Integer
array ArrayOfstring @arrays string
array ArrayOfanyType @arrays Variant
class Pessoa2/Pessoa @Embarcador.Pessoas
element Pessoa : Pessoa2
class Carregamento4/Carregamento @WebService.Carregamento.EncaixeRetira
element Carregamento2/Carregamento : Carregamento4
class PostagemCorreios2/PostagemCorreios @WebService.Carga
element PostagemCorreios : PostagemCorreios2
array ArrayOfPostagemCorreios @WebService.Carga PostagemCorreios2
class Booking2/Booking @WebService.Carga
element Booking : Booking2
class CargaPreCalculoFrete2/CargaPreCalculoFrete @WebService.Carga
element CargaPreCalculoFrete : CargaPreCalculoFrete2
class CargaRotaFrete2/CargaRotaFrete @WebService.Carga
element CargaRotaFrete : CargaRotaFrete2
class ValePedagio2/ValePedagio @WebService.Carga
element ValePedagio : ValePedagio2
class DadosTransporte2/DadosTransporte @WebService.Carga
element DadosTransporte : DadosTransporte2
class EmbarqueContainer2/EmbarqueContainer @WebService.Carga
element EmbarqueContainer : EmbarqueContainer2
class Carregamento3/Carregamento @Embarcador.Carga
element Carregamento : Carregamento3
class AjusteDatasPedido2/AjusteDatasPedido @WebService.Carga
element AjusteDatasPedido : AjusteDatasPedido2
class RetornoBooking2/RetornoBooking @WebService.Carga
element RetornoBooking : RetornoBooking2
class DocumentoTransporte2/DocumentoTransporte @WebService.Rest
element DocumentoTransporte : DocumentoTransporte2
class CargaIntegracaoCompleta2/CargaIntegracaoCompleta @WebService.Carga
element CargaIntegracaoCompleta : CargaIntegracaoCompleta2
class EnvioCancelamentoCarga2/EnvioCancelamentoCarga @WebService.CargaCancelamento
element EnvioCancelamentoCarga : EnvioCancelamentoCarga2
class CargaDocumentos2/CargaDocumentos @WebService.Carga
element CargaDocumentos : CargaDocumentos2
class Protocolos4/Protocolos @WebService.Carga
  Destinatario Pessoa2 5
  ParametroIdentificacaoCliente string 5
  RastreamentoPedido string 5
  Remetente Pessoa2 5
  protocoloIntegracaoCarga Integer 1
  protocoloIntegracaoPedido Integer 1
element Protocolos : Protocolos4
class Viagem2/Viagem @Embarcador.Carga
element Viagem : Viagem2
class CargaIntegracao2/CargaIntegracao @WebService.Carga
element CargaIntegracao : CargaIntegracao2
class Agrupador2/Agrupador @WebService.Carga.Agrupamento
element Agrupador : Agrupador2
class FreteValor2/FreteValor @Embarcador.Frete
element FreteValor : FreteValor2
class AtualizacaoStatusEtapa2/AtualizacaoStatusEtapa @WebService.GestaoPatio
element AtualizacaoStatusEtapa : AtualizacaoStatusEtapa2
array ArrayOfAtualizacaoStatusEtapa @WebService.GestaoPatio AtualizacaoStatusEtapa2
class CargaAtualizacaoRolagem2/CargaAtualizacaoRolagem @WebService.Carga
element CargaAtualizacaoRolagem : CargaAtualizacaoRolagem2
class Protocolos3/Protocolos @Embarcador.Documentos
  Protocolo Int64 1
element Protocolos2/Protocolos : Protocolos3
class CodigosIntegracao2/CodigosIntegracao @WebService.Carga
element CodigosIntegracao : CodigosIntegracao2
array ArrayOfProtocolos2/ArrayOfProtocolos @WebService.Carga Protocolos4
class AlteracaoPedido2/AlteracaoPedido @WebService.Pedido
element AlteracaoPedido : AlteracaoPedido2
class ModeloVeicular2/ModeloVeicular @Embarcador.Carga
element ModeloVeicular : ModeloVeicular2
class Pedido5/Pedido @WebService.Carga
element Pedido : Pedido5
array ArrayOfPedido @WebService.Carga Pedido5
class Produto3/Produto @Embarcador.Pedido
element Produto : Produto3
class Banco2/Banco @Embarcador.Financeiro
element Banco : Banco2
class Veiculo2/Veiculo @Embarcador.Frota
element Veiculo : Veiculo2
class Certificado2/Certificado @Embarcador.Pessoas
element Certificado : Certificado2
class BookingStatus2/BookingStatus @WebService.Carga
element BookingStatus : BookingStatus2
class BookingStatusAir2/BookingStatusAir @WebService.Carga
element BookingStatusAir : BookingStatusAir2
class BookingStatusMaritme2/BookingStatusMaritme @WebService.Carga
element BookingStatusMaritme : BookingStatusMaritme2
class BookingPortage2/BookingPortage @WebService.Carga
element BookingPortage : BookingPortage2
class BookingPortageFreight2/BookingPortageFreight @WebService.Carga
element BookingPortageFreight : BookingPortageFreight2
class BookingPortageRoutingInformation2/BookingPortageRoutingInformation @WebService.Carga
element BookingPortageRoutingInformation : BookingPortageRoutingInformation2
class BookingContainerDetails2/BookingContainerDetails @WebService.Carga
element BookingContainerDetails : BookingContainerDetails2
class CTe3/CTe @Embarcador.CTe
element CTe2/CTe : CTe3
class CTe4/CTe @WebService.CTe
element CTe : CTe4
class Pedido6/Pedido @Embarcador.Pedido
element Pedido2/Pedido : Pedido6
class Pedido7/Pedido @WebService.Pedido
element Pedido3/Pedido : Pedido7
class Pedido8/Pedido @WebService.Rest.Unilever
element Pedido4/Pedido : Pedido8
class Produto4/Produto @Embarcador.Produtos
element Produto2/Produto : Produto4
array ArrayOfProtocolos @Embarcador.Documentos Protocolos3
class RetornoOfArrayOfProtocolosVQbIXuKl2/RetornoOfArrayOfProtocolosVQbIXuKl @SGT
  CodigoMensagem Integer 1
  DataRetorno string 5
  Mensagem string 5
  Objeto ArrayOfProtocolos2 5
  Status Boolean 1
element RetornoOfArrayOfProtocolosVQbIXuKl : RetornoOfArrayOfProtocolosVQbIXuKl2
class RetornoOfboolean2/RetornoOfboolean @SGT
  CodigoMensagem Integer 1
  DataRetorno string 5
  Mensagem string 5
  Objeto Boolean 1
  Status Boolean 1
element RetornoOfboolean : RetornoOfboolean2
)") + QStringLiteral(R"(
class RetornoOfint2/RetornoOfint @SGT
  CodigoMensagem Integer 1
  DataRetorno string 5
  Mensagem string 5
  Objeto Integer 1
  Status Boolean 1
element RetornoOfint : RetornoOfint2
class Carga3/Carga @WebService.Carga
element Carga : Carga3
array ArrayOfCarga @WebService.Carga Carga3
class RetornoOfArrayOfCargaVQbIXuKl2/RetornoOfArrayOfCargaVQbIXuKl @SGT
  CodigoMensagem Integer 1
  DataRetorno string 5
  Mensagem string 5
  Objeto ArrayOfCarga 5
  Status Boolean 1
element RetornoOfArrayOfCargaVQbIXuKl : RetornoOfArrayOfCargaVQbIXuKl2
class RetornoOfstring2/RetornoOfstring @SGT
  CodigoMensagem Integer 1
  DataRetorno string 5
  Mensagem string 5
  Objeto string 5
  Status Boolean 1
element RetornoOfstring : RetornoOfstring2
class TipoOperacao2/TipoOperacao @Embarcador.Carga
element TipoOperacao : TipoOperacao2
array ArrayOfTipoOperacao @Embarcador.Carga TipoOperacao2
class PaginacaoOfTipoOperacaoYCIsJlsP2/PaginacaoOfTipoOperacaoYCIsJlsP @WebService
  Itens ArrayOfTipoOperacao 5
  NumeroTotalDeRegistro Integer 1
element PaginacaoOfTipoOperacaoYCIsJlsP : PaginacaoOfTipoOperacaoYCIsJlsP2
class RetornoOfPaginacaoOfTipoOperacaoYCIsJlsP51p1vPsU2/RetornoOfPaginacaoOfTipoOperacaoYCIsJlsP51p1vPsU @SGT
  CodigoMensagem Integer 1
  DataRetorno string 5
  Mensagem string 5
  Objeto PaginacaoOfTipoOperacaoYCIsJlsP2 5
  Status Boolean 1
element RetornoOfPaginacaoOfTipoOperacaoYCIsJlsP51p1vPsU : RetornoOfPaginacaoOfTipoOperacaoYCIsJlsP51p1vPsU2
array ArrayOfModeloVeicular @Embarcador.Carga ModeloVeicular2
class PaginacaoOfModeloVeicularYCIsJlsP2/PaginacaoOfModeloVeicularYCIsJlsP @WebService
  Itens ArrayOfModeloVeicular 5
  NumeroTotalDeRegistro Integer 1
element PaginacaoOfModeloVeicularYCIsJlsP : PaginacaoOfModeloVeicularYCIsJlsP2
class RetornoOfPaginacaoOfModeloVeicularYCIsJlsP51p1vPsU2/RetornoOfPaginacaoOfModeloVeicularYCIsJlsP51p1vPsU @SGT
  CodigoMensagem Integer 1
  DataRetorno string 5
  Mensagem string 5
  Objeto PaginacaoOfModeloVeicularYCIsJlsP2 5
  Status Boolean 1
element RetornoOfPaginacaoOfModeloVeicularYCIsJlsP51p1vPsU : RetornoOfPaginacaoOfModeloVeicularYCIsJlsP51p1vPsU2
class TipoCargaEmbarcador2/TipoCargaEmbarcador @Embarcador.Carga
element TipoCargaEmbarcador : TipoCargaEmbarcador2
array ArrayOfTipoCargaEmbarcador @Embarcador.Carga TipoCargaEmbarcador2
class PaginacaoOfTipoCargaEmbarcadorYCIsJlsP2/PaginacaoOfTipoCargaEmbarcadorYCIsJlsP @WebService
  Itens ArrayOfTipoCargaEmbarcador 5
  NumeroTotalDeRegistro Integer 1
element PaginacaoOfTipoCargaEmbarcadorYCIsJlsP : PaginacaoOfTipoCargaEmbarcadorYCIsJlsP2
class RetornoOfPaginacaoOfTipoCargaEmbarcadorYCIsJlsP51p1vPsU2/RetornoOfPaginacaoOfTipoCargaEmbarcadorYCIsJlsP51p1vPsU @SGT
  CodigoMensagem Integer 1
  DataRetorno string 5
  Mensagem string 5
  Objeto PaginacaoOfTipoCargaEmbarcadorYCIsJlsP2 5
  Status Boolean 1
element RetornoOfPaginacaoOfTipoCargaEmbarcadorYCIsJlsP51p1vPsU : RetornoOfPaginacaoOfTipoCargaEmbarcadorYCIsJlsP51p1vPsU2
class RetornoOfProtocolosVQbIXuKl2/RetornoOfProtocolosVQbIXuKl @SGT
  CodigoMensagem Integer 1
  DataRetorno string 5
  Mensagem string 5
  Objeto Protocolos4 5
  Status Boolean 1
element RetornoOfProtocolosVQbIXuKl : RetornoOfProtocolosVQbIXuKl2
array ArrayOfCargaIntegracao @WebService.Carga CargaIntegracao2
class RetornoOfArrayOfCargaIntegracaoVQbIXuKl2/RetornoOfArrayOfCargaIntegracaoVQbIXuKl @SGT
  CodigoMensagem Integer 1
  DataRetorno string 5
  Mensagem string 5
  Objeto ArrayOfCargaIntegracao 5
  Status Boolean 1
element RetornoOfArrayOfCargaIntegracaoVQbIXuKl : RetornoOfArrayOfCargaIntegracaoVQbIXuKl2
class CargaAgrupadaAguardandoIntegracao2/CargaAgrupadaAguardandoIntegracao @WebService.Carga
element CargaAgrupadaAguardandoIntegracao : CargaAgrupadaAguardandoIntegracao2
array ArrayOfCargaAgrupadaAguardandoIntegracao @WebService.Carga CargaAgrupadaAguardandoIntegracao2
class RetornoOfArrayOfCargaAgrupadaAguardandoIntegracaoVQbIXuKl2/RetornoOfArrayOfCargaAgrupadaAguardandoIntegracaoVQbIXuKl @SGT
  CodigoMensagem Integer 1
  DataRetorno string 5
  Mensagem string 5
  Objeto ArrayOfCargaAgrupadaAguardandoIntegracao 5
  Status Boolean 1
element RetornoOfArrayOfCargaAgrupadaAguardandoIntegracaoVQbIXuKl : RetornoOfArrayOfCargaAgrupadaAguardandoIntegracaoVQbIXuKl2
class CargaSituacao2/CargaSituacao @WebService.Carga
element CargaSituacao : CargaSituacao2
array ArrayOfCargaSituacao @WebService.Carga CargaSituacao2
class RetornoOfArrayOfCargaSituacaoVQbIXuKl2/RetornoOfArrayOfCargaSituacaoVQbIXuKl @SGT
  CodigoMensagem Integer 1
  DataRetorno string 5
  Mensagem string 5
  Objeto ArrayOfCargaSituacao 5
  Status Boolean 1
element RetornoOfArrayOfCargaSituacaoVQbIXuKl : RetornoOfArrayOfCargaSituacaoVQbIXuKl2
class Documentacao2/Documentacao @Embarcador.Documentos
element Documentacao : Documentacao2
array ArrayOfDocumentacao @Embarcador.Documentos Documentacao2
class RetornoOfArrayOfDocumentacaooGuvdyq52/RetornoOfArrayOfDocumentacaooGuvdyq5 @SGT
  CodigoMensagem Integer 1
  DataRetorno string 5
  Mensagem string 5
  Objeto ArrayOfDocumentacao 5
  Status Boolean 1
element RetornoOfArrayOfDocumentacaooGuvdyq5 : RetornoOfArrayOfDocumentacaooGuvdyq52
class PaginacaoOfProtocolosoGuvdyq52/PaginacaoOfProtocolosoGuvdyq5 @WebService
  Itens ArrayOfProtocolos 5
  NumeroTotalDeRegistro Integer 1
element PaginacaoOfProtocolosoGuvdyq5 : PaginacaoOfProtocolosoGuvdyq52
class RetornoOfPaginacaoOfProtocolosoGuvdyq551p1vPsU2/RetornoOfPaginacaoOfProtocolosoGuvdyq551p1vPsU @SGT
  CodigoMensagem Integer 1
  DataRetorno string 5
  Mensagem string 5
  Objeto PaginacaoOfProtocolosoGuvdyq52 5
  Status Boolean 1
element RetornoOfPaginacaoOfProtocolosoGuvdyq551p1vPsU : RetornoOfPaginacaoOfProtocolosoGuvdyq551p1vPsU2
class PaginacaoOfProtocolosVQbIXuKl2/PaginacaoOfProtocolosVQbIXuKl @WebService
  Itens ArrayOfProtocolos2 5
  NumeroTotalDeRegistro Integer 1
element PaginacaoOfProtocolosVQbIXuKl : PaginacaoOfProtocolosVQbIXuKl2
class RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU2/RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU @SGT
  CodigoMensagem Integer 1
  DataRetorno string 5
  Mensagem string 5
  Objeto PaginacaoOfProtocolosVQbIXuKl2 5
  Status Boolean 1
element RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU : RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU2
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
class RetornoSolicitacaoCancelamento2/RetornoSolicitacaoCancelamento @WebService
element RetornoSolicitacaoCancelamento : RetornoSolicitacaoCancelamento2
class RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX2/RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX @SGT
  CodigoMensagem Integer 1
  DataRetorno string 5
  Mensagem string 5
  Objeto RetornoSolicitacaoCancelamento2 5
  Status Boolean 1
element RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX : RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX2
)") + QStringLiteral(R"(
class CargaCancelamento3/CargaCancelamento @WebService.Carga
element CargaCancelamento : CargaCancelamento3
class RetornoOfCargaCancelamentoVQbIXuKl2/RetornoOfCargaCancelamentoVQbIXuKl @SGT
  CodigoMensagem Integer 1
  DataRetorno string 5
  Mensagem string 5
  Objeto CargaCancelamento3 5
  Status Boolean 1
element RetornoOfCargaCancelamentoVQbIXuKl : RetornoOfCargaCancelamentoVQbIXuKl2
class RateioFreteProduto2/RateioFreteProduto @Embarcador.Frete
element RateioFreteProduto : RateioFreteProduto2
array ArrayOfRateioFreteProduto @Embarcador.Frete RateioFreteProduto2
class RetornoOfArrayOfRateioFreteProdutoknUzgH842/RetornoOfArrayOfRateioFreteProdutoknUzgH84 @SGT
  CodigoMensagem Integer 1
  DataRetorno string 5
  Mensagem string 5
  Objeto ArrayOfRateioFreteProduto 5
  Status Boolean 1
element RetornoOfArrayOfRateioFreteProdutoknUzgH84 : RetornoOfArrayOfRateioFreteProdutoknUzgH842
class Carga4/Carga @WebService.Carga.Resumo
element Carga2/Carga : Carga4
class RetornoOfCargapqvO6z3K2/RetornoOfCargapqvO6z3K @SGT
  CodigoMensagem Integer 1
  DataRetorno string 5
  Mensagem string 5
  Objeto Carga4 5
  Status Boolean 1
element RetornoOfCargapqvO6z3K : RetornoOfCargapqvO6z3K2
array ArrayOfCarregamento @Embarcador.Carga Carregamento3
class PaginacaoOfCarregamentoYCIsJlsP2/PaginacaoOfCarregamentoYCIsJlsP @WebService
  Itens ArrayOfCarregamento 5
  NumeroTotalDeRegistro Integer 1
element PaginacaoOfCarregamentoYCIsJlsP : PaginacaoOfCarregamentoYCIsJlsP2
class RetornoOfPaginacaoOfCarregamentoYCIsJlsP51p1vPsU2/RetornoOfPaginacaoOfCarregamentoYCIsJlsP51p1vPsU @SGT
  CodigoMensagem Integer 1
  DataRetorno string 5
  Mensagem string 5
  Objeto PaginacaoOfCarregamentoYCIsJlsP2 5
  Status Boolean 1
element RetornoOfPaginacaoOfCarregamentoYCIsJlsP51p1vPsU : RetornoOfPaginacaoOfCarregamentoYCIsJlsP51p1vPsU2
class CarregamentoPreCarga2/CarregamentoPreCarga @Embarcador.Carga
element CarregamentoPreCarga : CarregamentoPreCarga2
class RetornoOfCarregamentoPreCargaYCIsJlsP2/RetornoOfCarregamentoPreCargaYCIsJlsP @SGT
  CodigoMensagem Integer 1
  DataRetorno string 5
  Mensagem string 5
  Objeto CarregamentoPreCarga2 5
  Status Boolean 1
element RetornoOfCarregamentoPreCargaYCIsJlsP : RetornoOfCarregamentoPreCargaYCIsJlsP2
class CargaCancelamento4/CargaCancelamento @WebService.CargaCancelamento
element CargaCancelamento2/CargaCancelamento : CargaCancelamento4
array ArrayOfCargaCancelamento @WebService.CargaCancelamento CargaCancelamento4
class RetornoOfArrayOfCargaCancelamentog6I2ue_Sm2/RetornoOfArrayOfCargaCancelamentog6I2ue_Sm @SGT
  CodigoMensagem Integer 1
  DataRetorno string 5
  Mensagem string 5
  Objeto ArrayOfCargaCancelamento 5
  Status Boolean 1
element RetornoOfArrayOfCargaCancelamentog6I2ue_Sm : RetornoOfArrayOfCargaCancelamentog6I2ue_Sm2
class RetornoOfArrayOfstringuHEDJ7Dj2/RetornoOfArrayOfstringuHEDJ7Dj @SGT
  CodigoMensagem Integer 1
  DataRetorno string 5
  Mensagem string 5
  Objeto ArrayOfstring 5
  Status Boolean 1
element RetornoOfArrayOfstringuHEDJ7Dj : RetornoOfArrayOfstringuHEDJ7Dj2
class RetornoAlteracaoPedido2/RetornoAlteracaoPedido @WebService.Pedido
element RetornoAlteracaoPedido : RetornoAlteracaoPedido2
array ArrayOfRetornoAlteracaoPedido @WebService.Pedido RetornoAlteracaoPedido2
class PaginacaoOfRetornoAlteracaoPedidoR2jBdO9H2/PaginacaoOfRetornoAlteracaoPedidoR2jBdO9H @WebService
  Itens ArrayOfRetornoAlteracaoPedido 5
  NumeroTotalDeRegistro Integer 1
element PaginacaoOfRetornoAlteracaoPedidoR2jBdO9H : PaginacaoOfRetornoAlteracaoPedidoR2jBdO9H2
class RetornoOfPaginacaoOfRetornoAlteracaoPedidoR2jBdO9H51p1vPsU2/RetornoOfPaginacaoOfRetornoAlteracaoPedidoR2jBdO9H51p1vPsU @SGT
  CodigoMensagem Integer 1
  DataRetorno string 5
  Mensagem string 5
  Objeto PaginacaoOfRetornoAlteracaoPedidoR2jBdO9H2 5
  Status Boolean 1
element RetornoOfPaginacaoOfRetornoAlteracaoPedidoR2jBdO9H51p1vPsU : RetornoOfPaginacaoOfRetornoAlteracaoPedidoR2jBdO9H51p1vPsU2
class EDINotfis2/EDINotfis @Embarcador.Carga
element EDINotfis : EDINotfis2
array ArrayOfEDINotfis @Embarcador.Carga EDINotfis2
class RetornoOfArrayOfEDINotfisYCIsJlsP2/RetornoOfArrayOfEDINotfisYCIsJlsP @SGT
  CodigoMensagem Integer 1
  DataRetorno string 5
  Mensagem string 5
  Objeto ArrayOfEDINotfis 5
  Status Boolean 1
element RetornoOfArrayOfEDINotfisYCIsJlsP : RetornoOfArrayOfEDINotfisYCIsJlsP2
class AgrupamentoCarga2/AgrupamentoCarga @Embarcador.Carga
element AgrupamentoCarga : AgrupamentoCarga2
class RetornoOfAgrupamentoCargaYCIsJlsP2/RetornoOfAgrupamentoCargaYCIsJlsP @SGT
  CodigoMensagem Integer 1
  DataRetorno string 5
  Mensagem string 5
  Objeto AgrupamentoCarga2 5
  Status Boolean 1
element RetornoOfAgrupamentoCargaYCIsJlsP : RetornoOfAgrupamentoCargaYCIsJlsP2
array ArrayOfValePedagio @WebService.Carga ValePedagio2
class PaginacaoOfValePedagioVQbIXuKl2/PaginacaoOfValePedagioVQbIXuKl @WebService
  Itens ArrayOfValePedagio 5
  NumeroTotalDeRegistro Integer 1
element PaginacaoOfValePedagioVQbIXuKl : PaginacaoOfValePedagioVQbIXuKl2
class RetornoOfPaginacaoOfValePedagioVQbIXuKl51p1vPsU2/RetornoOfPaginacaoOfValePedagioVQbIXuKl51p1vPsU @SGT
  CodigoMensagem Integer 1
  DataRetorno string 5
  Mensagem string 5
  Objeto PaginacaoOfValePedagioVQbIXuKl2 5
  Status Boolean 1
element RetornoOfPaginacaoOfValePedagioVQbIXuKl51p1vPsU : RetornoOfPaginacaoOfValePedagioVQbIXuKl51p1vPsU2
class RetornoOfCargaVQbIXuKl2/RetornoOfCargaVQbIXuKl @SGT
  CodigoMensagem Integer 1
  DataRetorno string 5
  Mensagem string 5
  Objeto Carga3 5
  Status Boolean 1
element RetornoOfCargaVQbIXuKl : RetornoOfCargaVQbIXuKl2

interface ICargas {84AE44A1-D31A-3469-0250-07F89224BC94} @d enc=utf-8 action=d+ICargas/%operationName% style=document ops=wcf
op GerarEncaixeRetira(carregamentoIntegracao:Carregamento4) -> RetornoOfArrayOfProtocolosVQbIXuKl2
op AtualizarPLPeObejtoPostalCorreios(postagensCorreios:ArrayOfPostagemCorreios) -> RetornoOfboolean2
op RecebimentoBooking(booking:Booking2) -> RetornoOfboolean2
op SolicitarPreCalculoCarga(cargaIntegracaoPreCalculo:CargaPreCalculoFrete2) -> RetornoOfboolean2
op InformarRotaCarga(rotaFrete:CargaRotaFrete2) -> RetornoOfboolean2
op IntegrarValePedagioCarga(integracaoValePedagio:ValePedagio2) -> RetornoOfboolean2
op InformarDadosTransporteCarga(dadosTransporte:DadosTransporte2) -> RetornoOfboolean2
op InformarEmbarqueContainer(embarqueContainer:EmbarqueContainer2) -> RetornoOfboolean2
op GerarCarregamento(carregamento:Carregamento3) -> RetornoOfint2
op AjustarDatasPedido(ajusteDatasPedido:AjusteDatasPedido2) -> RetornoOfboolean2
op CallbackIntegracaoBooking(retornoBooking:RetornoBooking2) -> RetornoOfboolean2
op SalvarDocumentoTransporte(documentoTransporte:DocumentoTransporte2) -> RetornoOfint2
op AdicionarCargaCompleta(cargaIntegracaoCompleta:CargaIntegracaoCompleta2) -> RetornoOfint2
op EnviarCancelamentoCarga(envioCancelamentoCarga:EnvioCancelamentoCarga2) -> RetornoOfboolean2
op EnviarCargaDocumentos(cargaDocumentos:CargaDocumentos2) -> RetornoOfboolean2
op ConfirmarFrete(protocolo:Protocolos4) -> RetornoOfboolean2
op InformarSeparacaoMercadoria(protocolo:Integer, percentualSeparacao:Integer, separacaoMercadoriaConfirmada:Boolean) -> RetornoOfboolean2
op SalvarNavioViagemDirecao(viagem:Viagem2) -> RetornoOfboolean2
op AlterarQuantidadeContainerBooking(novaQuantidade:Integer, numeroBooking:string) -> RetornoOfboolean2
op BuscarCargasPorTransportador() -> RetornoOfArrayOfCargaVQbIXuKl2
op BuscarCargasPorTransportadorV2(naoRetornarCargasComplementares:Boolean?) -> RetornoOfArrayOfCargaVQbIXuKl2
op ConfirmarIntegracaoCargaTransportador(protocolo:Integer) -> RetornoOfstring2
op EncerrarCarga(protocoloIntegracaoCarga:Integer, ObservacaoEncerramento:string) -> RetornoOfboolean2
op BuscaTiposDeOperacao(inicio:Integer, limite:Integer) -> RetornoOfPaginacaoOfTipoOperacaoYCIsJlsP51p1vPsU2
op BuscarModelosVeiculares(inicio:Integer, limite:Integer) -> RetornoOfPaginacaoOfModeloVeicularYCIsJlsP51p1vPsU2
op BuscarTiposDeCargaEmbarcador(inicio:Integer, limite:Integer) -> RetornoOfPaginacaoOfTipoCargaEmbarcadorYCIsJlsP51p1vPsU2
op ConsultarCargaAtivaPorNumero(numeroCarga:string) -> RetornoOfProtocolosVQbIXuKl2
op AtualizarPedido(dadosIntegracao:CargaIntegracao2, protocoloCarga:Integer, protocoloPedido:Integer) -> RetornoOfboolean2
op AdicionarCarga(cargaIntegracao:CargaIntegracao2) -> RetornoOfProtocolosVQbIXuKl2
op AdicionarAgrupamentoDeCargas(Agrupador:Agrupador2) -> RetornoOfint2
)") + QStringLiteral(R"(
op AgruparCargas(ProtocoloCargas:ArrayOfint) -> RetornoOfint2
op AtualizarCarga(cargaIntegracao:CargaIntegracao2, protocolo:Protocolos4) -> RetornoOfboolean2
op AtualizarValorFrete(protocolo:Protocolos4, valorFrete:FreteValor2) -> RetornoOfboolean2
op AtualizarStatusPreCarga(protocolo:Protocolos4, etapas:ArrayOfAtualizacaoStatusEtapa) -> RetornoOfboolean2
op AtualizarRolagemCarga(cargaAtualizacaoRolagem:CargaAtualizacaoRolagem2, protocolo:Protocolos4) -> RetornoOfboolean2
op BuscarCarga(protocolo:Protocolos4) -> RetornoOfArrayOfCargaIntegracaoVQbIXuKl2
op BuscarCargasAgrupadasAguardandoIntegracao() -> RetornoOfArrayOfCargaAgrupadaAguardandoIntegracaoVQbIXuKl2
op ConfirmarIntegracaoCargasAgrupadas(ListaProtocoloCarga:ArrayOfint) -> RetornoOfboolean2
op BuscarSituacaoCarga(protocolo:Protocolos4) -> RetornoOfArrayOfCargaSituacaoVQbIXuKl2
op BuscarDocumentacao(protocolo:Protocolos3) -> RetornoOfArrayOfDocumentacaooGuvdyq52
op BuscarDocumentacoesPendentesIntegracao(inicio:Integer, limite:Integer) -> RetornoOfPaginacaoOfProtocolosoGuvdyq551p1vPsU2
op BuscarCargasPendentesIntegracao(inicio:Integer, limite:Integer, codigoIntegracaoTipoOperacao:string, codigoIntegracaoFilial:string) -> RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU2
op BuscarCargasRedespachoPendenteIntegracao(inicio:Integer, limite:Integer) -> RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU2
op AdicionarPedido(protocolo:Protocolos4, cargaIntegracao:CargaIntegracao2) -> RetornoOfProtocolosVQbIXuKl2
op TransferirPedidoEntreCargas(protocoloOriginal:Protocolos4, protocoloFinal:Protocolos4) -> RetornoOfboolean2
op RemoverPedido(protocolo:Protocolos4) -> RetornoOfboolean2
op ConfirmarIntegracaoCarga(protocolo:Protocolos4) -> RetornoOfboolean2
op FecharCarga(protocoloIntegracaoCarga:Integer) -> RetornoOfboolean2
op AverbarCarga(protocoloIntegracaoCarga:Integer, codigoBooking:Integer, numeroBooking:string, codigoOrdemServico:Integer, numeroOrgemServico:string, forma:FormaAverbacaoCTE, novoValorMercadoria:TXSDecimal) -> RetornoOfboolean2
op BloquearCancelamentoCarga(protocoloIntegracaoCarga:Integer, codigoBooking:Integer, numeroBooking:string, codigoOrdemServico:Integer, numeroOrgemServico:string) -> RetornoOfboolean2
op InformarSinitroAvariaCarga(protocoloIntegracaoCarga:Integer, codigoBooking:Integer, numeroBooking:string, codigoOrdemServico:Integer, numeroOrgemServico:string, chaveCTe:string) -> RetornoOfboolean2
op BuscarCargasAguardandoConfirmacaoCancelamento(inicio:Integer, limite:Integer) -> RetornoOfPaginacaoOfint51p1vPsU2
op ConfirmarRecebimentoCancelamentoCarga(protocoloIntegracaoCarga:Integer) -> RetornoOfboolean2
op SolicitarCancelamentoDaCarga(protocoloIntegracaoCarga:Integer, motivoDoCancelamento:string, usuarioERPSolicitouCancelamento:string) -> RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX2
op SolicitarCancelamentoDosDocumentosDaCarga(protocoloIntegracaoCarga:Integer, motivoDoCancelamento:string, usuarioERPSolicitouCancelamento:string) -> RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX2
op SolicitarCancelamentoDoPedido(protocoloIntegracaoPedido:Integer, motivoDoCancelamento:string) -> RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX2
op ConsultarDetalhesCancelamentoDaCarga(protocoloIntegracaoCarga:Integer) -> RetornoOfCargaCancelamentoVQbIXuKl2
op ConsultarDetalhesCancelamentoDocumentosDaCarga(protocoloIntegracaoCarga:Integer) -> RetornoOfCargaCancelamentoVQbIXuKl2
op ConsultarRateioFreteProdutos(protocolo:Protocolos4) -> RetornoOfArrayOfRateioFreteProdutoknUzgH842
op BuscarCargaPorCodigosIntegracao(codigosIntegracao:CodigosIntegracao2) -> RetornoOfArrayOfCargaIntegracaoVQbIXuKl2
op BuscarResumoCargaPorCodigosIntegracao(codigosIntegracao:CodigosIntegracao2) -> RetornoOfCargapqvO6z3K2
op BuscarCarregamentoEmMontagemPendenteIntegracao(inicio:Integer, limite:Integer) -> RetornoOfPaginacaoOfCarregamentoYCIsJlsP51p1vPsU2
op BuscarCarregamentosPendentesIntegracao(inicio:Integer, limite:Integer) -> RetornoOfPaginacaoOfCarregamentoYCIsJlsP51p1vPsU2
op BuscarPreCarga(protocoloPreCarga:Integer) -> RetornoOfCarregamentoPreCargaYCIsJlsP2
op ConfirmarIntegracaoCarregamento(protocolo:Integer) -> RetornoOfboolean2
op ConfirmarIntegracaoCarregamentoEmMontagem(protocolo:Integer) -> RetornoOfboolean2
op VincularCargas(protocolos:ArrayOfProtocolos2) -> RetornoOfboolean2
op BloquearCargaFilaCarregamento(protocolo:Integer) -> RetornoOfboolean2
op LiberarCargaFilaCarregamento(protocolo:Integer) -> RetornoOfboolean2
op LiberarEmissaoSemNFe(protocoloIntegracaoCarga:Integer) -> RetornoOfboolean2
op SolicitarEnvioEmailDocumentosDaCarga(protocoloIntegracaoCarga:Integer, emails:string) -> RetornoOfboolean2
op ConfirmarImpressaoCarga(protocolo:Integer) -> RetornoOfboolean2
op ConfirmarIntegracaoCargaComCanhotosDigitalizados(protocolo:Integer) -> RetornoOfboolean2
op AlterarNumeroCarga(protocoloCarga:Integer, numeroCarga:string) -> RetornoOfboolean2
op RemoverOutrosNumerosCarga(protocoloCarga:Integer, numeroCarga:string) -> RetornoOfboolean2
op ConsultarCargaPedido(protocoloPedido:Integer) -> RetornoOfboolean2
op InformarInicioViagemCarga(protocoloCarga:Integer, dataHora:string) -> RetornoOfboolean2
op BuscarCargasCanceladasPorTransportador() -> RetornoOfArrayOfCargaCancelamentog6I2ue_Sm2
op ConfirmarIntegracaoCancelamentoTransportador(protocolo:Integer) -> RetornoOfstring2
op BuscarDiarioBordo(protocoloCarga:Integer) -> RetornoOfstring2
op AlterarPedido(alteracaoPedido:AlteracaoPedido2) -> RetornoOfboolean2
op AtualizarModeloVeicularCarga(modeloVeicular:ModeloVeicular2, protocolo:Protocolos4) -> RetornoOfboolean2
op BuscarReciboValePedagio(protocoloCarga:Integer) -> RetornoOfstring2
op BuscarListaReciboValePedagio(protocoloCarga:Integer) -> RetornoOfArrayOfstringuHEDJ7Dj2
op BuscarDocumentoCIOT(protocoloCarga:Integer) -> RetornoOfstring2
op ConsultarAlteracoesPedidosFinalizadas(inicio:Integer, limite:Integer) -> RetornoOfPaginacaoOfRetornoAlteracaoPedidoR2jBdO9H51p1vPsU2
op BuscarCargasComCanhotosDigitalizados(inicio:Integer, limite:Integer) -> RetornoOfPaginacaoOfint51p1vPsU2
op CriarFaixaTemperatura(codigoIntegracao:string, descricao:string, faixaInicial:TXSDecimal, faixaFinal:TXSDecimal) -> RetornoOfboolean2
op AtualizarFaixaTemperatura(codigoIntegracao:string, descricao:string, faixaInicial:TXSDecimal?, faixaFinal:TXSDecimal?) -> RetornoOfboolean2
op BuscarEDINotfisCargas(dataHoraInicio:string) -> RetornoOfArrayOfEDINotfisYCIsJlsP2
op BuscarAgrupamentoCarga(protocoloCarga:Integer) -> RetornoOfAgrupamentoCargaYCIsJlsP2
op ConfirmarConsultaAlteracoesPedidosFinalizadas(protocolosIntegracaoPedido:ArrayOfint) -> RetornoOfboolean2
op BuscarCargaPedidoDestinado() -> RetornoOfArrayOfCargaVQbIXuKl2
op BuscarDetalhesValePedagio(protocoloCarga:Integer) -> RetornoOfPaginacaoOfValePedagioVQbIXuKl51p1vPsU2
op ConfirmarIntegracaoCargaPedidoDestinado(protocolo:Integer) -> RetornoOfboolean2
op DisponibilizarCargaPedidosDestinadoParaSeparacao(pedidos:ArrayOfPedido) -> RetornoOfboolean2
op BuscarCargaPorTransportador(protocoloCarga:Integer) -> RetornoOfCargaVQbIXuKl2
op SalvarProduto(produto:Produto3) -> RetornoOfboolean2
op IniciarViagem(chaveCTe:string, dataInicioViagem:string, nomeEmpurrador:string) -> RetornoOfboolean2
op FinalizarViagem(chaveCTe:string, dataFinalViagem:string) -> RetornoOfboolean2
op AtualizarPrevisaoEntrega(chaveCTe:string, dataPrevisaoEntrega:string) -> RetornoOfboolean2
)");
}

}  // namespace kavro::contracts
