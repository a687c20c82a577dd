// What loading registers with the invokable registry: the sixteen interfaces in order with their
// values, and the operation and parameter information of the interfaces that carry it.
#include <set>

#include "contracts/namespaces.h"
#include "contracts_fixture.h"

namespace kavro::contracts::test {
namespace {

using platform::soap::InvRegistry;
using platform::soap::TInterfaceRegistration;
using platform::soap::TInvokeOption;
using platform::soap::TParamRegistration;

// Expected values for one interface registration. An empty action still means an action was
// registered, just with no text. document tells whether the ioDocument invoke option is set.
struct Row {
    const char* name;
    const char* unit;
    const char* guid;
    QString nameSpace;
    const char* encoding;
    QString action;
    bool document;
};

// Rows follow registration order. ISMP appears twice, from two units, at zero-based positions 12
// and 15, so lookups elsewhere have to match the unit as well as the name.
TEST_F(ContractsTest, RegistersTheSixteenInterfacesInOrderWithTheirValues) {
    const QString fleet = NamespaceURI(QStringLiteral("fleet"));
    const QString dotnet = QStringLiteral("http://tempuri.org/");
    const Row rows[] = {
        {"SiviraFullWebServiceSoap", "WSIntegracaoRavex", "{E24CA0A5-92F0-51BF-1AA6-0E95E3A55D99}",
         fleet, "utf-8", fleet + QStringLiteral("/%operationName%"), true},
        {"SiviraFullWebServiceHttpGet", "WSIntegracaoRavex",
         "{B967EE7D-5068-8102-A688-E873E4CF59D9}", fleet, "utf-8", QString(), false},
        {"SiviraFullWebServiceHttpPost", "WSIntegracaoRavex",
         "{6C49A10C-1583-6431-6EDC-3E776CC236E0}", fleet, "utf-8", QString(), false},
        {"LeitorCarnesWS", "WSIntegracaoSafeTrace", "{A48CE8A4-A109-2C0F-7C19-6F8A7CD753CD}",
         NamespaceURI(QStringLiteral("upload")), "UTF-8", QString(), true},
        {"ISDMCep", "WS_CEP", "{FBC15975-7967-BAC4-3087-4AD43087F34B}",
         QStringLiteral("urn:U_SDM-ISDMCep"), "utf-8",
         QStringLiteral("urn:U_SDM-ISDMCep#%operationName%"), false},
        {"ICargas", "WSCargas", "{84AE44A1-D31A-3469-0250-07F89224BC94}", dotnet, "utf-8",
         dotnet + QStringLiteral("ICargas/%operationName%"), true},
        {"INFe", "WSNFe", "{962A44B6-80C1-3A54-84D7-09A893F36BCC}", dotnet, "utf-8",
         dotnet + QStringLiteral("INFe/%operationName%"), true},
        {"ICTe", "WSCTe", "{34419398-8DEB-8BCA-3692-08ABF2F5E622}", dotnet, "utf-8",
         dotnet + QStringLiteral("ICTe/%operationName%"), true},
        {"IMDFe", "WSMDFe", "{5C66A51F-2581-396D-29FE-2EF0CA825275}", dotnet, "utf-8",
         dotnet + QStringLiteral("IMDFe/%operationName%"), true},
        {"InvoiceCareServicesSoap", "InvoiceCareServices1",
         "{FD8528D2-28B5-6B58-DB7B-2B480F856475}", dotnet, "utf-8",
         dotnet + QStringLiteral("%operationName%"), true},
        {"ISDM", "WS_MDE", "{6607CE3B-B9F4-6F4A-23F9-A2B5F01AC181}",
         QStringLiteral("urn:U_SDM-ISDM"), "utf-8",
         QStringLiteral("urn:U_SDM-ISDM#%operationName%"), false},
        {"VisiLog_Rotas_PRO_WSSoap", "U_RoterizacaoVisilogWS",
         "{9077118E-58D1-808B-0617-66BCB229FBDB}", dotnet, "utf-8",
         dotnet + QStringLiteral("%operationName%"), true},
        {"ISMP", "ApisulLogProd", "{5B2B023F-CFF0-626F-907F-6461A5C8AB92}", dotnet, "utf-8",
         dotnet + QStringLiteral("ISMP/%operationName%"), true},
        {"WSTransacional", "WS_PamCard", "{A6A849BF-5D18-B19D-674A-39B261FB9539}",
         NamespaceURI(QStringLiteral("transaction")), "", QString(), true},
        {"ATMWebSvrPortType", "U_AverbacaoSeguroATM", "{7B838219-78E4-EEC2-9CDB-E58C0CBE8435}",
         QStringLiteral("urn:ATMWebSvr"), "ISO-8859-1",
         QStringLiteral("urn:ATMWebSvr#%operationName%"), false},
        {"ISMP", "ApisulLog", "{5B2B023F-CFF0-626F-907F-6461A5C8AB92}", dotnet, "utf-8",
         dotnet + QStringLiteral("ISMP/%operationName%"), true},
    };
    // registered refers to the registry's own list and is indexed in step with rows. The size
    // check comes first so that registered[i] never reads past the end.
    const auto& registered = InvRegistry().Interfaces();
    ASSERT_EQ(registered.size(), std::size(rows));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const Row& row = rows[i];
        const TInterfaceRegistration& entry = registered[i];
        SCOPED_TRACE(row.name);
        EXPECT_EQ(entry.intf->name, QLatin1String(row.name));
        EXPECT_EQ(entry.intf->unit, QLatin1String(row.unit));
        EXPECT_EQ(entry.intf->guid, QLatin1String(row.guid));
        // Every interface's base is compared by address with IInvokable(), so all sixteen point at
        // the same base descriptor.
        EXPECT_EQ(entry.intf->base, &platform::soap::IInvokable());
        EXPECT_EQ(entry.nameSpace, row.nameSpace);
        // Encodings are compared as text, so case counts: "utf-8" and "UTF-8" are different
        // expected values, and WSTransacional expects an empty encoding.
        EXPECT_EQ(entry.wsdlEncoding, QLatin1String(row.encoding));
        // Empty actions are registered empty, never left out.
        ASSERT_TRUE(entry.defaultSOAPAction.has_value());
        EXPECT_EQ(*entry.defaultSOAPAction, row.action);
        // The document option does not follow from the action. LeitorCarnesWS has the option with
        // an empty action, while ISDMCep has an action but not the option.
        EXPECT_EQ(entry.HasOption(TInvokeOption::ioDocument), row.document);
        EXPECT_TRUE(entry.documentation.isEmpty());
        EXPECT_TRUE(entry.externalName.isEmpty());
    }
}

TEST_F(ContractsTest, TheTwoTripMonitoringInterfacesShareNameAndGuidYetStayApart) {
    // The lookup returns every registration with this GUID. The test relies on them coming in
    // registration order, so the ApisulLogProd copy, registered at position 12, comes before the
    // copy at 15.
    const auto both =
        InvRegistry().FindByGuid(QStringLiteral("{5B2B023F-CFF0-626F-907F-6461A5C8AB92}"));
    ASSERT_EQ(both.size(), 2u);
    const TInterfaceRegistration& prod = *both[0];
    const TInterfaceRegistration& first = *both[1];
    // Different intf pointers show that the two registrations use separate descriptors, even
    // though name and GUID match. Their namespace, action and parameter entries must match element
    // by element.
    EXPECT_NE(prod.intf, first.intf);
    EXPECT_EQ(prod.intf->unit, QStringLiteral("ApisulLogProd"));
    EXPECT_EQ(first.intf->unit, QStringLiteral("ApisulLog"));
    EXPECT_EQ(prod.nameSpace, first.nameSpace);
    EXPECT_EQ(prod.defaultSOAPAction, first.defaultSOAPAction);
    // Sizes are asserted equal before the loop, which indexes both lists with the same i.
    ASSERT_EQ(prod.methods.size(), first.methods.size());
    ASSERT_EQ(prod.params.size(), first.params.size());
    for (std::size_t i = 0; i < prod.params.size(); ++i) {
        EXPECT_EQ(prod.params[i].param, first.params[i].param);
        EXPECT_EQ(prod.params[i].attributes, first.params[i].attributes);
        EXPECT_EQ(prod.params[i].flags, first.params[i].flags);
    }
}

// Operation counts come from each unit's own declaration, not from the registry. They are looked
// up by unit and then by interface, so the two ISMP declarations are counted separately.
TEST_F(ContractsTest, InterfacesDeclareTheirOperations) {
    const struct {
        const char* unit;
        const char* intf;
        std::size_t operations;
    } rows[] = {
        {"WSCargas", "ICargas", 101},
        {"WSNFe", "INFe", 34},
        {"WSCTe", "ICTe", 42},
        {"WSMDFe", "IMDFe", 11},
        {"WSIntegracaoRavex", "SiviraFullWebServiceSoap", 27},
        {"WSIntegracaoRavex", "SiviraFullWebServiceHttpGet", 11},
        {"WSIntegracaoRavex", "SiviraFullWebServiceHttpPost", 11},
        {"ApisulLog", "ISMP", 12},
        {"ApisulLogProd", "ISMP", 12},
        {"WS_CEP", "ISDMCep", 9},
        {"WS_MDE", "ISDM", 9},
        {"U_AverbacaoSeguroATM", "ATMWebSvrPortType", 7},
        {"InvoiceCareServices1", "InvoiceCareServicesSoap", 2},
        {"U_RoterizacaoVisilogWS", "VisiLog_Rotas_PRO_WSSoap", 3},
        {"WSIntegracaoSafeTrace", "LeitorCarnesWS", 1},
        {"WS_PamCard", "WSTransacional", 1},
    };
    for (const auto& row : rows) {
        const InterfaceDeclaration* decl = Unit(row.unit).FindInterface(QLatin1String(row.intf));
        // FindInterface gives null for an unknown name. The assert ends the test before that null
        // is dereferenced.
        ASSERT_NE(decl, nullptr) << row.intf;
        EXPECT_EQ(decl->info->operations.size(), row.operations) << row.intf;
    }
    const auto& atm = Unit("U_AverbacaoSeguroATM")
                          .FindInterface(QStringLiteral("ATMWebSvrPortType"))
                          ->info->operations;
    // averbaATM is found by name rather than position. It must have 49 parameters, with Serie at
    // index 3 and TipoDeViagem last.
    const auto averba = std::find_if(atm.begin(), atm.end(), [](const auto& op) {
        return op.name == QLatin1String("averbaATM");
    });
    ASSERT_NE(averba, atm.end());
    EXPECT_EQ(averba->params.size(), 49u);
    EXPECT_EQ(averba->params[3].name, QStringLiteral("Serie"));
    EXPECT_EQ(averba->params.back().name, QStringLiteral("TipoDeViagem"));
    const auto& get = Unit("WSIntegracaoRavex")
                          .FindInterface(QStringLiteral("SiviraFullWebServiceHttpGet"))
                          ->info->operations;
    // Every parameter of every operation on the HTTP GET interface must have the type string.
    for (const auto& op : get) {
        for (const auto& param : op.params) {
            EXPECT_EQ(param.type->Name(), QStringLiteral("string")) << op.name.toStdString();
        }
    }
    // The first GET operation's result type is named sgrCancelaProgramacaoResult.
    EXPECT_EQ(get[0].result->Name(), QStringLiteral("sgrCancelaProgramacaoResult"));
}

// Every operation of an interface with operation registrations registers its result name first
// and its result element last; interfaces without them register none.
TEST_F(ContractsTest, OperationRegistrationsBracketEachOperation) {
    // Only these six interface names carry method and parameter registrations. The set holds names
    // only, so ISMP covers both units that declare it.
    const std::set<QString> withOperations{
        QStringLiteral("ICargas"), QStringLiteral("INFe"), QStringLiteral("ICTe"),
        QStringLiteral("IMDFe"),   QStringLiteral("ISMP"), QStringLiteral("WSTransacional")};
    for (const TInterfaceRegistration& entry : InvRegistry().Interfaces()) {
        SCOPED_TRACE(entry.intf->name.toStdString());
        // Any interface outside the set must have no method entries and no parameter entries at
        // all.
        if (!withOperations.count(entry.intf->name)) {
            EXPECT_TRUE(entry.methods.empty());
            EXPECT_TRUE(entry.params.empty());
            continue;
        }
        // Methods run parallel to the declared operations, so method i must name operation i.
        ASSERT_EQ(entry.methods.size(), entry.intf->operations.size());
        for (std::size_t i = 0; i < entry.methods.size(); ++i) {
            EXPECT_EQ(entry.methods[i].operation, entry.intf->operations[i].name);
        }
        // WSTransacional uses its own return name and flags, which the parameter test checks, so
        // the generic check below skips it.
        if (entry.intf->name == QLatin1String("WSTransacional")) {
            continue;
        }
        for (const auto& method : entry.methods) {
            // For example, AverbarCarga must give [ReturnName="AverbarCargaResult"]; each such
            // method carries flags 5.
            EXPECT_EQ(method.attributes,
                      QStringLiteral("[ReturnName=\"%1Result\"]").arg(method.operation));
            EXPECT_EQ(method.flags, 5u);
        }
    }
    // The calls of one operation follow each other: method, parameters, result element.
    QString current;
    // Scans the raw call log across all interfaces. Each RegisterMethodInfo sets the current
    // operation, and every RegisterParamInfo after it must carry that operation as the text before
    // the first dot of its detail. Other call kinds leave current unchanged, so parameters never
    // switch to another operation until a new method call appears.
    for (const auto& call : InvRegistry().Calls()) {
        using K = platform::soap::TInvokableClassRegistry::CallKind;
        if (call.kind == K::RegisterMethodInfo) {
            current = call.detail;
        } else if (call.kind == K::RegisterParamInfo) {
            EXPECT_EQ(call.detail.section(u'.', 0, 0), current);
        }
    }
}

// Filters one interface's parameter registrations down to a single operation and keeps their
// registration order. An unknown operation gives an empty vector.
std::vector<TParamRegistration> ParamsOf(const TInterfaceRegistration& entry, const char* op) {
    std::vector<TParamRegistration> out;
    for (const auto& param : entry.params) {
        if (param.operation == QLatin1String(op)) {
            out.push_back(param);
        }
    }
    return out;
}

// Matches both interface name and unit, because ISMP alone is ambiguous. If nothing matches it
// throws std::logic_error, so the test fails with a message rather than getting an invalid
// reference.
const TInterfaceRegistration& Registered(const char* unit, const char* intf) {
    for (const auto& entry : InvRegistry().Interfaces()) {
        if (entry.intf->name == QLatin1String(intf) && entry.intf->unit == QLatin1String(unit)) {
            return entry;
        }
    }
    throw std::logic_error(std::string("not registered: ") + intf);
}

// An empty attributes value means no attributes. Class and array parameters name their type's
// namespace, and arrays add ArrayItemName. Each operation's Result comes last. In these cases
// enumeration parameters and the message-stream parameter have flags 0, most others have 4, and
// both WSTransacional parameters have 8.
TEST_F(ContractsTest, ParametersAreRegisteredByTheirTypeAndNillability) {
    const QString sgt = QStringLiteral("[Namespace=\"%1\"]").arg(DataContract("SGT.WebService"));
    auto ns = [](const char* dotted) {
        return QStringLiteral("[Namespace=\"%1\"]").arg(DataContract(dotted));
    };
    // This is the namespace of the integer array type. AgruparCargas pairs it with item name int.
    const QString arrays =
        QStringLiteral("http://schemas.microsoft.com/2003/10/Serialization/Arrays");
    struct Expected {
        const char* param;
        QString attributes;
        std::uint32_t flags;
    };
    const struct {
        const char* unit;
        const char* intf;
        const char* op;
        std::vector<Expected> params;
    } cases[] = {
        {"WSCargas",
         "ICargas",
         "AverbarCarga",
         {{"numeroBooking", {}, 4},
          {"numeroOrgemServico", {}, 4},
          {"forma", ns("Dominio.Enumeradores"), 0},
          {"AverbarCargaResult", sgt, 4}}},
        {"WSCargas",
         "ICargas",
         "BuscarCargasPorTransportadorV2",
         {{"naoRetornarCargasComplementares", {}, 4},
          {"BuscarCargasPorTransportadorV2Result", sgt, 4}}},
        {"WSCargas",
         "ICargas",
         "CriarFaixaTemperatura",
         {{"codigoIntegracao", {}, 4},
          {"descricao", {}, 4},
          {"CriarFaixaTemperaturaResult", sgt, 4}}},
        {"WSCargas",
         "ICargas",
         "AtualizarFaixaTemperatura",
         {{"codigoIntegracao", {}, 4},
          {"descricao", {}, 4},
          {"faixaInicial", {}, 4},
          {"faixaFinal", {}, 4},
          {"AtualizarFaixaTemperaturaResult", sgt, 4}}},
        {"WSCargas",
         "ICargas",
         "VincularCargas",
         {{"protocolos",
           QStringLiteral("[Namespace=\"%1\", ArrayItemName=\"Protocolos\"]")
               .arg(DataContract("Dominio.ObjetosDeValor.WebService.Carga")),
           4},
          {"VincularCargasResult", sgt, 4}}},
        {"WSCargas",
         "ICargas",
         "AgruparCargas",
         {{"ProtocoloCargas",
           QStringLiteral("[Namespace=\"%1\", ArrayItemName=\"int\"]").arg(arrays), 4},
          {"AgruparCargasResult", sgt, 4}}},
        {"WSCargas",
         "ICargas",
         "BuscarDocumentacao",
         {{"protocolo", ns("Dominio.ObjetosDeValor.Embarcador.Documentos"), 4},
          {"BuscarDocumentacaoResult", sgt, 4}}},
        {"WSCargas",
         "ICargas",
         "GerarCarregamento",
         {{"carregamento", ns("Dominio.ObjetosDeValor.Embarcador.Carga"), 4},
          {"GerarCarregamentoResult", sgt, 4}}},
        {"WSNFe",
         "INFe",
         "EnviarArquivoXMLNFe",
         {{"arquivo", QStringLiteral("[Namespace=\"http://schemas.microsoft.com/Message\"]"), 0},
          {"EnviarArquivoXMLNFeResult", sgt, 4}}},
        {"WSNFe",
         "INFe",
         "EnviarImagemCanhoto",
         {{"latitude", {}, 4},
          {"longitude", {}, 4},
          {"tokenImagem", {}, 4},
          {"dataEntregaNotaCliente", {}, 4},
          {"chaveNFe", {}, 4},
          {"cnpjCpfEmissor", {}, 4},
          {"EnviarImagemCanhotoResult", sgt, 4}}},
        {"WSNFe",
         "INFe",
         "IntegrarNotasFiscaisComAverbacaoeValePedagio",
         {{"protocolo", ns("Dominio.ObjetosDeValor.WebService.Carga"), 4},
          {"TokensXMLNotasFiscais",
           QStringLiteral("[Namespace=\"%1\", ArrayItemName=\"TokenNF\"]")
               .arg(DataContract("Dominio.ObjetosDeValor.Embarcador.NFe")),
           4},
          {"Averbacao", ns("Dominio.ObjetosDeValor.Embarcador.Carga"), 4},
          {"ValePedagio", ns("Dominio.ObjetosDeValor.MDFe"), 4},
          {"IntegrarNotasFiscaisComAverbacaoeValePedagioResult", sgt, 4}}},
        {"WSCTe",
         "ICTe",
         "BuscarCTes",
         {{"protocolo", ns("Dominio.ObjetosDeValor.WebService.Carga"), 4},
          {"tipoDocumentoRetorno", ns("Dominio.ObjetosDeValor.Embarcador.Enumeradores"), 0},
          {"BuscarCTesResult", sgt, 4}}},
        {"WSCTe",
         "ICTe",
         "QuitarTituloCTe",
         {{"dataPagamento", {}, 4}, {"observacao", {}, 4}, {"QuitarTituloCTeResult", sgt, 4}}},
        {"WSMDFe",
         "IMDFe",
         "AtualizarSituacaoMDFeAquaviario",
         {{"chaveMDFe", {}, 4},
          {"statusMDFe", ns("Dominio.Enumeradores"), 0},
          {"protocolo", {}, 4},
          {"mensagemRetornoSefaz", {}, 4},
          {"motivo", {}, 4},
          {"AtualizarSituacaoMDFeAquaviarioResult", sgt, 4}}},
        {"ApisulLog",
         "ISMP",
         "InserePreSMP",
         {{"preSMP", ns("ApisulLog.Negocio.Integracao.Modelo.REST.PreSMP"), 4},
          {"InserePreSMPResult", ns("ApisulLog.Negocio.Integracao.Modelo.Retorno"), 4}}},
        {"ApisulLogProd",
         "ISMP",
         "InserePontoSMP",
         {{"listPontoSMP",
           QStringLiteral("[Namespace=\"%1\", ArrayItemName=\"SMPPontoModeloIntegracao\"]")
               .arg(DataContract("ApisulLog.Integracao.Modelo")),
           4},
          {"InserePontoSMPResult", ns("ApisulLog.Integracao.Modelo.Retorno"), 4}}},
        {"WS_PamCard",
         "WSTransacional",
         "execute",
         {{"arg0", {}, 8}, {"return", QStringLiteral("[ArrayItemName=\"fields\"]"), 8}}},
    };
    // For each case, the registered parameters must match in count, order, name, attributes and
    // flags, and none may carry an external name.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.op);
        const auto params = ParamsOf(Registered(c.unit, c.intf), c.op);
        ASSERT_EQ(params.size(), c.params.size());
        for (std::size_t i = 0; i < params.size(); ++i) {
            EXPECT_EQ(params[i].param, QLatin1String(c.params[i].param));
            EXPECT_EQ(params[i].attributes, c.params[i].attributes);
            EXPECT_EQ(params[i].flags, c.params[i].flags);
            EXPECT_TRUE(params[i].externalName.isEmpty());
        }
    }
    // WSTransacional's single method uses return as its return name with flags 9, unlike the
    // Result names and flags 5 checked elsewhere.
    const auto& pamcard = Registered("WS_PamCard", "WSTransacional");
    ASSERT_EQ(pamcard.methods.size(), 1u);
    EXPECT_EQ(pamcard.methods[0].attributes, QStringLiteral("[ReturnName=\"return\"]"));
    EXPECT_EQ(pamcard.methods[0].flags, 9u);
}

// SolicitarCancelamentoDoPedido is declared on both ICargas and INFe. Each registration gets its
// own two entries: the argument first, then the Result.
TEST_F(ContractsTest, AnOperationOfTwoInterfacesIsRegisteredOnEach) {
    for (const auto& [unit, intf] :
         {std::pair{"WSCargas", "ICargas"}, std::pair{"WSNFe", "INFe"}}) {
        const auto params = ParamsOf(Registered(unit, intf), "SolicitarCancelamentoDoPedido");
        ASSERT_EQ(params.size(), 2u) << intf;
        EXPECT_EQ(params[0].param, QStringLiteral("motivoDoCancelamento"));
        EXPECT_EQ(params[1].param, QStringLiteral("SolicitarCancelamentoDoPedidoResult"));
    }
}

}  // namespace
}  // namespace kavro::contracts::test
