// The cargo-insurance endorsement service: every operation takes the user, password and ATM code
// first and answers with a text.
#include "contracts/unit_catalogues.h"

namespace kavro::contracts {

// Returns the fixed text that describes the endorsement service, the same text on every call. The
// text declares the alias its interface line names (a) with its own ns line, so it does not begin
// with FreightNamespaceAliases() as the freight catalogues do.
QString U_AverbacaoSeguroATMCatalogue() {
    // The raw literal keeps the quotes around the namespace and the # and % of the action exactly
    // as written, with no escaping; a )" inside the text would end it early. Every op takes
    // usuario, senha and codatm first and answers WideString, and a new op should keep that
    // leading triple. This interface alone uses ISO-8859-1 and style=default, where the other
    // catalogues use utf-8.
    return QStringLiteral(R"(
ns a "urn:ATMWebSvr"
interface ATMWebSvrPortType {7B838219-78E4-EEC2-9CDB-E58C0CBE8435} @a enc=ISO-8859-1 action="urn:ATMWebSvr#%operationName%" style=default ops=none
op averbaCTe(usuario:WideString, senha:WideString, codatm:WideString, xmlCTe:WideString) -> WideString
op averbaCTe20(usuario:WideString, senha:WideString, codatm:WideString, xmlCTe:WideString) -> WideString
op averbaNFe(usuario:WideString, senha:WideString, codatm:WideString, xmlNFe:WideString) -> WideString
op averbaNFe20(usuario:WideString, senha:WideString, codatm:WideString, xmlNFe:WideString) -> WideString
op listaErros(usuario:WideString, senha:WideString, codatm:WideString) -> WideString
op AddBackMail(usuario:WideString, senha:WideString, codatm:WideString, aplicacao:WideString, assunto:WideString, remetentes:WideString, destinatarios:WideString, corpo:WideString, chave:WideString, chaveresp:WideString) -> WideString
op averbaATM(usuario:WideString, senha:WideString, codatm:WideString, Serie:WideString, Numero:WideString, UFOrigem:WideString, UFDestino:WideString, Urbano:WideString, TipoMercadoria:WideString, ValorMercadoria:WideString, Placa:WideString, CodigoLiberacao:WideString, CPFMotorista:WideString, CNPJEmissor:WideString, OCD:WideString, IC:WideString, RI:WideString, TranspProprio:WideString, DataEmissao:WideString, TipoDocto:WideString, TipoTransporte:WideString, TipoMovimento:WideString, TaxaRCFDC:WideString, PercursoComplementar:WideString, PercursoComplementarTransporte:WideString, PercursoComplementarUFOrigem:WideString, PercursoComplementarUFDestino:WideString, RGMotorista:WideString, Ramo:WideString, Filial:WideString, Rastreado:WideString, Escolta:WideString, Observacoes:WideString, ValorContainner:WideString, ValorAcessorios:WideString, MeiosProprios:WideString, DataEmbarque:WideString, ValorFrete:WideString, ValorDespesas:WideString, ValorImpostos:WideString, ValorLucrosEsperados:WideString, ValorAvarias:WideString, CodigoDaMercadoria:WideString, HoraEmbarque:WideString, CEPOrigem:WideString, CEPDestino:WideString, CNPJDDR:WideString, MercadoriaNova:WideString, TipoDeViagem:WideString) -> WideString
)");
}

}  // namespace kavro::contracts
