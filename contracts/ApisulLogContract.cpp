#include "contracts/ApisulLogContract.h"

namespace kavro::contracts::apisul {

QString Header() {
    return QStringLiteral(R"(
ns m ApisulLog.Integracao.Modelo
ns r ApisulLog.Integracao.Modelo.Retorno
ns p ApisulLog.Negocio.Integracao.Modelo.REST.PreSMP
ns c ApisulLog.Integracao.Modelo.Chamada
ns mr ApisulLog.Modelo.Retorno
ns f ApisulLog.Modelo.Filtro.SMPPlanoViagem
ns nr ApisulLog.Negocio.Integracao.Modelo.Retorno
ns d dotnet
arrayitems auto
)");
}

QString Interface() {
    return QStringLiteral(R"(
interface ISMP {5B2B023F-CFF0-626F-907F-6461A5C8AB92} @d enc=utf-8 action=d+ISMP/%operationName% style=document ops=wcf
op InsereSMP(token:Integer, smp:SMPModeloIntegracao2) -> RetornoInsereSMP2
op BuscaSMP(token:Integer, buscaSMPModeloIntegracao:BuscaSMPModeloIntegracao2) -> RetornoBuscaSMP2
op BuscaListaSMP(token:Integer) -> RetornoBuscaListaSMP2
op CancelaSMP(token:Integer, cancelaSMPModeloIntegracao:CancelaSMPModeloIntegracao2) -> RetornoCancelaSMP2
op InserePontoSMP(token:Integer, listPontoSMP:ArrayOfSMPPontoModeloIntegracao, idSMP:Int64) -> RetornoInserePontoSMP2
op FinalizaSMP(token:Integer, finalizaSMPModeloIntegracao:FinalizaSMPModeloIntegracao2) -> RetornoFinalizaSMP2
op BuscaTiposCarga(token:Integer, buscaTiposCargaModeloIntegracao:BuscaTiposCargaModeloIntegracao2) -> RetornoBuscaTiposCarga2
op BuscaTipoCarga(token:Integer, buscaTipoCargaModeloIntegracao:BuscaTipoCargaModeloIntegracao2) -> RetornoBuscaTipoCarga2
op BuscaSMPPlanoViagem(token:Integer, buscaSMPPlanoViagem:BuscaSMPPlanoViagemModeloIntegracao2) -> RetornoBuscaSMPPlanoViagem2
op AtualizaPreSMPCarregamento(token:Integer, preSMPModeloIntegracao:PreSMPCarregamentoModeloIntegracao2) -> RetornoAtualizaPreSMPCarregamento2
op ReprogramaSMP(token:Integer, reprogramacaoModeloIntegracao:ReprogramaSMPModeloIntegracao2) -> RetornoReprogramaSMP2
op InserePreSMP(token:Integer, preSMP:PreSMPModeloIntegracao2) -> RetornoInserePreSMP2
)");
}

QString Results() {
    return QStringLiteral(R"(
class RetornoMensagem2/RetornoMensagem @mr
  Codigo Integer 1
  Mensagem string 5
element RetornoMensagem : RetornoMensagem2
array ArrayOfRetornoMensagem @mr RetornoMensagem2
class RetornoModelo2/RetornoModelo @mr
  MensagensErro ArrayOfRetornoMensagem 5
  TransacaoOk Boolean 1
element RetornoModelo : RetornoModelo2
class RetornoMensagemModelo2/RetornoMensagemModelo @mr : RetornoModelo2
  MensagensAviso ArrayOfRetornoMensagem 5
  MensagensSucesso ArrayOfRetornoMensagem 5
element RetornoMensagemModelo : RetornoMensagemModelo2
class RetornoInsereSMP2/RetornoInsereSMP @r : RetornoMensagemModelo2
  AnoSMP SmallInt 1
  IdSMP Int64 1
  NumeroSMP Integer 1
element RetornoInsereSMP : RetornoInsereSMP2
class RetornoReprogramaSMP2/RetornoReprogramaSMP @r : RetornoMensagemModelo2
  AnoSMP SmallInt 1
  IdSMP Int64 1
  NumeroSMP Integer 1
element RetornoReprogramaSMP : RetornoReprogramaSMP2
class RetornoInserePreSMP2/RetornoInserePreSMP @nr : RetornoMensagemModelo2
  AnoSMP SmallInt 1
  NumeroSMP Integer 1
element RetornoInserePreSMP : RetornoInserePreSMP2
class RetornoAtualizaPreSMPCarregamento2/RetornoAtualizaPreSMPCarregamento @r : RetornoMensagemModelo2
  AnoSMP SmallInt 1
  NumeroSMP Integer 1
element RetornoAtualizaPreSMPCarregamento : RetornoAtualizaPreSMPCarregamento2
class RetornoInserePontoSMP2/RetornoInserePontoSMP @r : RetornoMensagemModelo2
element RetornoInserePontoSMP : RetornoInserePontoSMP2
class RetornoCancelaSMP2/RetornoCancelaSMP @r : RetornoModelo2
  SMPCancelada Boolean 1
element RetornoCancelaSMP : RetornoCancelaSMP2
class RetornoFinalizaSMP2/RetornoFinalizaSMP @r : RetornoModelo2
  SMPFinalizada Boolean 1
element RetornoFinalizaSMP : RetornoFinalizaSMP2
class RetornoBuscaSMP2/RetornoBuscaSMP @r : RetornoModelo2
  SMP SMPModeloIntegracao2 5
element RetornoBuscaSMP : RetornoBuscaSMP2
class RetornoBuscaListaSMP2/RetornoBuscaListaSMP @r : RetornoModelo2
  ListaResumidaSMPs ArrayOfSMPResumidaModeloIntegracao 5
element RetornoBuscaListaSMP : RetornoBuscaListaSMP2
class RetornoBuscaTiposCarga2/RetornoBuscaTiposCarga @r : RetornoModelo2
  TiposCarga ArrayOfTipoCargaModeloIntegracao 5
element RetornoBuscaTiposCarga : RetornoBuscaTiposCarga2
class RetornoBuscaTipoCarga2/RetornoBuscaTipoCarga @r : RetornoModelo2
  TipoCarga TipoCargaModeloIntegracao2 5
element RetornoBuscaTipoCarga : RetornoBuscaTipoCarga2
class RetornoBuscaSMPPlanoViagem2/RetornoBuscaSMPPlanoViagem @r : RetornoModelo2
  ListaSMPPlanoViagem ArrayOfSMPPlanoViagemModeloIntegracao 5
element RetornoBuscaSMPPlanoViagem : RetornoBuscaSMPPlanoViagem2
)");
}

QString Requests() {
    return QStringLiteral(R"(
class BaseModeloIntegracao2/BaseModeloIntegracao @m
element BaseModeloIntegracao : BaseModeloIntegracao2
class MotoristaModeloIntegracao2/MotoristaModeloIntegracao @m : BaseModeloIntegracao2
element MotoristaModeloIntegracao : MotoristaModeloIntegracao2
array ArrayOfMotoristaModeloIntegracao @m MotoristaModeloIntegracao2
class RastreadorModeloIntegracao2/RastreadorModeloIntegracao @m : BaseModeloIntegracao2
element RastreadorModeloIntegracao : RastreadorModeloIntegracao2
array ArrayOfRastreadorModeloIntegracao @m RastreadorModeloIntegracao2
class VeiculoModeloIntegracao2/VeiculoModeloIntegracao @m : BaseModeloIntegracao2
element VeiculoModeloIntegracao : VeiculoModeloIntegracao2
array ArrayOfVeiculoModeloIntegracao @m VeiculoModeloIntegracao2
class SMPPontoCargaModeloIntegracao2/SMPPontoCargaModeloIntegracao @m : BaseModeloIntegracao2
element SMPPontoCargaModeloIntegracao : SMPPontoCargaModeloIntegracao2
class SMPPontoDocumentoSMPModeloIntegracao2/SMPPontoDocumentoSMPModeloIntegracao @m : BaseModeloIntegracao2
element SMPPontoDocumentoSMPModeloIntegracao : SMPPontoDocumentoSMPModeloIntegracao2
class SMPPontoModeloIntegracao2/SMPPontoModeloIntegracao @m : BaseModeloIntegracao2
element SMPPontoModeloIntegracao : SMPPontoModeloIntegracao2
array ArrayOfSMPPontoModeloIntegracao @m SMPPontoModeloIntegracao2
class SMPPontoReprogramacaoModeloIntegracao2/SMPPontoReprogramacaoModeloIntegracao @m : SMPPontoModeloIntegracao2
  StatusPonto Integer 1
element SMPPontoReprogramacaoModeloIntegracao : SMPPontoReprogramacaoModeloIntegracao2
class SMPModeloIntegracao2/SMPModeloIntegracao @m : BaseModeloIntegracao2
  AnoSMP SmallInt 1
  CNPJEmbarcador string 5
  CNPJTransportadora string 5
  DataInicioViagem TXSDateTime 1
  DocumentoControle string 5
  IdEmitenteEmbarcador Integer 1
  IdEmitenteTransportadora Integer 1
  IdRota Integer 5
  IdSMP Int64 1
  IdTipoOperacao SmallInt 1
  Manifesto string 5
  Motoristas ArrayOfMotoristaModeloIntegracao 5
  NomeRota string 5
  NomeSolicitante string 5
  NumeroSMP Integer 1
  Observacao string 5
  Pontos ArrayOfSMPPontoModeloIntegracao 5
  Rastreadores ArrayOfRastreadorModeloIntegracao 5
  Status Integer 1
  Veiculos ArrayOfVeiculoModeloIntegracao 5
element SMPModeloIntegracao : SMPModeloIntegracao2
class ReprogramaSMPModeloIntegracao2/ReprogramaSMPModeloIntegracao @m : BaseModeloIntegracao2
element ReprogramaSMPModeloIntegracao : ReprogramaSMPModeloIntegracao2
class PreSMPModeloIntegracao2/PreSMPModeloIntegracao @p : BaseModeloIntegracao2
element PreSMPModeloIntegracao : PreSMPModeloIntegracao2
class PreSMPCarregamentoModeloIntegracao2/PreSMPCarregamentoModeloIntegracao @p : BaseModeloIntegracao2
element PreSMPCarregamentoModeloIntegracao : PreSMPCarregamentoModeloIntegracao2
class PreSMPMotoristaModeloIntegracao2/PreSMPMotoristaModeloIntegracao @p : BaseModeloIntegracao2
element PreSMPMotoristaModeloIntegracao : PreSMPMotoristaModeloIntegracao2
class PreSMPPontoModeloIntegracao2/PreSMPPontoModeloIntegracao @p : BaseModeloIntegracao2
element PreSMPPontoModeloIntegracao : PreSMPPontoModeloIntegracao2
class PreSMPPontoCargaModeloIntegracao2/PreSMPPontoCargaModeloIntegracao @p : BaseModeloIntegracao2
element PreSMPPontoCargaModeloIntegracao : PreSMPPontoCargaModeloIntegracao2
class PreSMPRastreadorModeloIntegracao2/PreSMPRastreadorModeloIntegracao @p : BaseModeloIntegracao2
element PreSMPRastreadorModeloIntegracao : PreSMPRastreadorModeloIntegracao2
class PreSMPVeiculoModeloIntegracao2/PreSMPVeiculoModeloIntegracao @p : BaseModeloIntegracao2
element PreSMPVeiculoModeloIntegracao : PreSMPVeiculoModeloIntegracao2
class SMPResumidaModeloIntegracao2/SMPResumidaModeloIntegracao @m
element SMPResumidaModeloIntegracao : SMPResumidaModeloIntegracao2
array ArrayOfSMPResumidaModeloIntegracao @m SMPResumidaModeloIntegracao2
class TipoCargaModeloIntegracao2/TipoCargaModeloIntegracao @m
element TipoCargaModeloIntegracao : TipoCargaModeloIntegracao2
array ArrayOfTipoCargaModeloIntegracao @m TipoCargaModeloIntegracao2
class Coordenada2/Coordenada @m
  Latitude Double 1
  Longitude Double 1
element Coordenada : Coordenada2
class SMPPlanoViagemPontoInteresseModeloIntegracao2/SMPPlanoViagemPontoInteresseModeloIntegracao @m
element SMPPlanoViagemPontoInteresseModeloIntegracao : SMPPlanoViagemPontoInteresseModeloIntegracao2
class SMPPlanoViagemModeloIntegracao2/SMPPlanoViagemModeloIntegracao @m
element SMPPlanoViagemModeloIntegracao : SMPPlanoViagemModeloIntegracao2
array ArrayOfSMPPlanoViagemModeloIntegracao @m SMPPlanoViagemModeloIntegracao2
class FiltroBuscaSMPPlanoViagem2/FiltroBuscaSMPPlanoViagem @f
element FiltroBuscaSMPPlanoViagem : FiltroBuscaSMPPlanoViagem2
class BuscaSMPModeloIntegracao2/BuscaSMPModeloIntegracao @c
element BuscaSMPModeloIntegracao : BuscaSMPModeloIntegracao2
class BuscaTipoCargaModeloIntegracao2/BuscaTipoCargaModeloIntegracao @c
element BuscaTipoCargaModeloIntegracao : BuscaTipoCargaModeloIntegracao2
class BuscaTiposCargaModeloIntegracao2/BuscaTiposCargaModeloIntegracao @c
element BuscaTiposCargaModeloIntegracao : BuscaTiposCargaModeloIntegracao2
class BuscaSMPPlanoViagemModeloIntegracao2/BuscaSMPPlanoViagemModeloIntegracao @c
element BuscaSMPPlanoViagemModeloIntegracao : BuscaSMPPlanoViagemModeloIntegracao2
class CancelaSMPModeloIntegracao2/CancelaSMPModeloIntegracao @c
element CancelaSMPModeloIntegracao : CancelaSMPModeloIntegracao2
class FinalizaSMPModeloIntegracao2/FinalizaSMPModeloIntegracao @c
element FinalizaSMPModeloIntegracao : FinalizaSMPModeloIntegracao2
)");
}

}  // namespace kavro::contracts::apisul
