// What loading registers with the remotable type registry: every class, array type, enumeration and
// named text type under its namespace and names, in an order that keeps bases before derived
// classes, type classes before element classes and array item names right after their class.
#include <map>
#include <set>
#include <tuple>

#include "contracts/namespaces.h"
#include "contracts_fixture.h"

namespace kavro::contracts::test {
namespace {

using platform::soap::RemClassRegistry;
using platform::soap::TRemotableClassRegistry;
using platform::soap::TypeKind;

// When a class name differs from its schema name, the schema name is recorded as the external
// name. For example, Protocolos4 records Protocolos, and so does Protocolos3 in another namespace.
// When the two names match, the external name stays empty, as the rows with an empty schema show.
// No entry here is scalar.
TEST_F(ContractsTest, TypesAreRegisteredUnderTheirNamespaceClassNameAndSchemaName) {
    const struct {
        const char* unit;
        const char* type;
        QString nameSpace;
        const char* schema;  // empty: the class name is the schema name
    } rows[] = {
        {"WSCargas", "Protocolos4", DataContract("Dominio.ObjetosDeValor.WebService.Carga"),
         "Protocolos"},
        {"WSCargas", "Protocolos", DataContract("Dominio.ObjetosDeValor.WebService.Carga"), ""},
        {"WSCargas", "Protocolos3", DataContract("Dominio.ObjetosDeValor.Embarcador.Documentos"),
         "Protocolos"},
        {"WSCargas", "Pedido5", DataContract("Dominio.ObjetosDeValor.WebService.Carga"), "Pedido"},
        {"WSCargas", "Pedido2", DataContract("Dominio.ObjetosDeValor.Embarcador.Pedido"), "Pedido"},
        {"WSCargas", "ValePedagio2", DataContract("Dominio.ObjetosDeValor.WebService.Carga"),
         "ValePedagio"},
        {"WSCargas", "ArrayOfProtocolos2", DataContract("Dominio.ObjetosDeValor.WebService.Carga"),
         "ArrayOfProtocolos"},
        {"WSCargas", "FormaAverbacaoCTE", DataContract("Dominio.Enumeradores"), ""},
        {"WSCargas", "ArrayOfint",
         QStringLiteral("http://schemas.microsoft.com/2003/10/Serialization/Arrays"), ""},
        {"WSCargas", "RetornoOfboolean2", DataContract("SGT.WebService"), "RetornoOfboolean"},
        {"WSCargas", "PaginacaoOfProtocolosoGuvdyq52",
         DataContract("Dominio.ObjetosDeValor.WebService"), "PaginacaoOfProtocolosoGuvdyq5"},
        {"WSNFe", "ValePedagio2", DataContract("Dominio.ObjetosDeValor.MDFe"), "ValePedagio"},
        {"WSNFe", "StreamBody", QStringLiteral("http://schemas.microsoft.com/Message"), ""},
        {"WSNFe", "Protocolos4", DataContract("Dominio.ObjetosDeValor.WebService.Carga"),
         "Protocolos"},
        {"WSCTe", "Protocolos2", DataContract("Dominio.ObjetosDeValor.WebService.Carga"),
         "Protocolos"},
        {"WSMDFe", "StatusMDFe", DataContract("Dominio.Enumeradores"), ""},
        {"ApisulLog", "RetornoInserePreSMP2",
         DataContract("ApisulLog.Negocio.Integracao.Modelo.Retorno"), "RetornoInserePreSMP"},
        {"ApisulLogProd", "ArrayOfRetornoMensagem", DataContract("ApisulLog.Modelo.Retorno"), ""},
        {"WSIntegracaoRavex", "ArrayOfAnomalia2", NamespaceURI(QStringLiteral("fleet")),
         "ArrayOfAnomalia"},
        {"WSIntegracaoRavex", "Retorno", NamespaceURI(QStringLiteral("fleet")), ""},
        {"WS_PamCard", "responseTO", NamespaceURI(QStringLiteral("transaction")), ""},
        {"WS_CEP", "CepStructArray", QStringLiteral("urn:ActionWebService"), ""},
        {"WS_MDE", "NFeStruct", QStringLiteral("urn:U_SDM"), ""},
        {"InvoiceCareServices1", "ObterDadosNFeResult", QStringLiteral("http://tempuri.org/"), ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.unit) + " " + row.type);
        // Type() throws if the unit or type is missing, and Find gives null for an unregistered
        // type, which the assert catches.
        const auto* entry = RemClassRegistry().Find(Type(row.unit, row.type));
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->nameSpace, row.nameSpace);
        EXPECT_EQ(entry->name, QLatin1String(row.type));
        EXPECT_EQ(entry->externalName, QLatin1String(row.schema));
        EXPECT_FALSE(entry->isScalar);
    }
}

// An element class adds no members and derives from a type class registered under the same
// namespace. A class can play both roles: Pedido2 is checked in the earlier test with schema name
// Pedido and here as an element deriving from Pedido6.
TEST_F(ContractsTest, ElementClassesDeriveFromTheTypeClassOfTheirOwnNamespace) {
    const struct {
        const char* unit;
        const char* element;
        const char* typeClass;
    } rows[] = {
        {"WSCargas", "Protocolos", "Protocolos4"},
        {"WSCargas", "Pedido", "Pedido5"},
        {"WSCargas", "Pedido2", "Pedido6"},
        {"WSCargas", "Pedido3", "Pedido7"},
        {"WSCargas", "Pedido4", "Pedido8"},
        {"WSCargas", "CTe", "CTe4"},
        {"WSCargas", "CTe2", "CTe3"},
        {"WSNFe", "Protocolos", "Protocolos4"},
        {"WSCargas", "Certificado", "Certificado2"},
        {"WSCargas", "PaginacaoOfProtocolosoGuvdyq5", "PaginacaoOfProtocolosoGuvdyq52"},
        {"WSIntegracaoRavex", "Retorno", "Retorno2"},
        {"WSIntegracaoRavex", "sgrRetornaReservasClienteResult",
         "sgrRetornaReservasClienteResult2"},
        {"ApisulLog", "SMPModeloIntegracao", "SMPModeloIntegracao2"},
    };
    for (const auto& row : rows) {
        const ClassInfo& element = Class(row.unit, row.element);
        EXPECT_EQ(element.Base(), &Class(row.unit, row.typeClass)) << row.element;
        EXPECT_TRUE(element.OwnMembers().empty()) << row.element;
        EXPECT_EQ(RemClassRegistry().Find(element)->nameSpace,
                  RemClassRegistry().Find(*element.Base())->nameSpace);
    }
}

// Bases before derived classes, type classes before element classes, item names right after
// their class: the order every unit keeps.
TEST_F(ContractsTest, RegistrationOrderKeepsBasesFirstAndItemNamesWithTheirClass) {
    // registered collects every class seen so far in the log. lastClass is the most recent class
    // and is reset by any call kind other than class and item-name calls. As a result, item-name
    // calls must follow their class directly, possibly as a run.
    std::set<const XSTypeInfo*> registered;
    const XSTypeInfo* lastClass = nullptr;
    using K = TRemotableClassRegistry::CallKind;
    for (const auto& call : RemClassRegistry().Calls()) {
        if (call.kind == K::RegisterXSClass) {
            // Class calls carry a ClassInfo, which is why the downcast is used. A base must
            // already be in registered, which means it appeared earlier in the log across all
            // units.
            const auto& classInfo = static_cast<const ClassInfo&>(*call.type);
            if (classInfo.Base()) {
                EXPECT_TRUE(registered.count(classInfo.Base()))
                    << classInfo.Name().toStdString() << " before its base";
            }
            registered.insert(call.type);
            lastClass = call.type;
        } else if (call.kind == K::RegisterExternalPropName) {
            EXPECT_EQ(call.type, lastClass) << call.detail.toStdString();
        } else {
            lastClass = nullptr;
        }
    }
}

TEST_F(ContractsTest, ArrayMembersRegisterTheirItemNames) {
    using Prop = std::tuple<QString, QString, QString>;  // class, member, attributes
    // Collects the item-name records whose class is declared by the given unit. They are kept in
    // registry order as (class, member, attributes) tuples.
    auto propsOf = [](const char* unit) {
        std::vector<Prop> out;
        const Catalogue& catalogue = Unit(unit);
        for (const auto& prop : RemClassRegistry().PropNames()) {
            if (catalogue.Declaration(*prop.classInfo)) {
                out.emplace_back(prop.classInfo->Name(), prop.member, prop.attributes);
            }
        }
        return out;
    };
    // For example, item("Table1") gives [ArrayItemName="Table1"].
    auto item = [](const char* name) {
        return QStringLiteral("[ArrayItemName=\"%1\"]").arg(QLatin1String(name));
    };
    // The fleet-monitoring contract registers six array members, not those of Viagem, Entrega and
    // NotaFiscal.
    EXPECT_EQ(propsOf("WSIntegracaoRavex"),
              (std::vector<Prop>{{"programacao", "destinatarios", item("DestinatarioProgramacao")},
                                 {"sgrRetornaReservasCliente", "Table", item("Table1")},
                                 {"Anomalia", "ItensDevolvidos", item("ItemAnomalia")},
                                 {"RoteiroViagem", "Coordenadas", item("CoordenadaRoteiro")},
                                 {"ViagemPlanejada", "Entregas", item("EntregaPlanejada")},
                                 {"RetornoDevolucao", "ItensDevolvidos", item("ItemDevolucao")}}));
    // The transaction unit registers a single array member.
    EXPECT_EQ(propsOf("WS_PamCard"), (std::vector<Prop>{{"requestTO", "fields", item("fields")}}));
    // Data-contract units register every array member with its item type's schema name.
    const auto apisul = propsOf("ApisulLog");
    // The larger units are checked by presence only: the expected tuple must appear somewhere in
    // their list.
    EXPECT_NE(std::find(apisul.begin(), apisul.end(),
                        Prop{"RetornoModelo2", "MensagensErro", item("RetornoMensagem")}),
              apisul.end());
    const auto cargas = propsOf("WSCargas");
    EXPECT_NE(
        std::find(cargas.begin(), cargas.end(), Prop{"PaginacaoOfint2", "Itens", item("int")}),
        cargas.end());
    EXPECT_NE(std::find(cargas.begin(), cargas.end(),
                        Prop{"RetornoOfArrayOfProtocolosVQbIXuKl2", "Objeto", item("Protocolos")}),
              cargas.end());
}

TEST_F(ContractsTest, TheTwoTripMonitoringCopiesRegisterTheSameEntriesInDifferentOrders) {
    using Entry = std::tuple<QString, QString, QString>;
    // Keeps the registry entries whose type the given unit declares, as (namespace, name, external
    // name) tuples in registry order.
    auto entriesOf = [](const char* unit) {
        std::vector<Entry> out;
        const Catalogue& catalogue = Unit(unit);
        for (const auto& entry : RemClassRegistry().Entries()) {
            if (catalogue.Declaration(*entry.type)) {
                out.emplace_back(entry.nameSpace, entry.name, entry.externalName);
            }
        }
        return out;
    };
    const auto first = entriesOf("ApisulLog");
    const auto prod = entriesOf("ApisulLogProd");
    // The two ISMP units must give different sequences but equal multisets: the same entries,
    // registered in different orders.
    EXPECT_NE(first, prod);
    EXPECT_EQ(std::multiset<Entry>(first.begin(), first.end()),
              std::multiset<Entry>(prod.begin(), prod.end()));
    // 44 type classes and their 44 element classes, in seven namespaces.
    std::map<QString, int> classesPerNamespace;
    int classes = 0;
    // Counts only class declarations, grouped by their declared namespace. The three namespaces
    // checked hold 22 + 2 + 12 = 36 of the 88, which leaves 52 for the other four.
    for (const auto& decl : Unit("ApisulLog").Types()) {
        if (decl.type->Kind() == TypeKind::Class) {
            ++classes;
            ++classesPerNamespace[decl.nameSpace];
        }
    }
    EXPECT_EQ(classes, 88);
    EXPECT_EQ(classesPerNamespace.size(), 7u);
    EXPECT_EQ(classesPerNamespace[DataContract("ApisulLog.Integracao.Modelo.Retorno")], 22);
    EXPECT_EQ(classesPerNamespace[DataContract("ApisulLog.Negocio.Integracao.Modelo.Retorno")], 2);
    EXPECT_EQ(classesPerNamespace[DataContract("ApisulLog.Integracao.Modelo.Chamada")], 12);
}

TEST_F(ContractsTest, TheSmallContractsRegisterTheirTypes) {
    const struct {
        const char* unit;
        std::vector<QString> names;
    } rows[] = {
        {"WS_PamCard", {"responseTO", "requestTO", "fieldTO"}},
        {"WS_CEP", {"CepStruct", "CepStructArray"}},
        {"WS_MDE", {"NFeStruct", "NFeStructArray"}},
        {"InvoiceCareServices1", {"ObterDadosNFeResult", "ObterListagemNFeResult"}},
        {"WSIntegracaoSafeTrace", {}},
        {"U_RoterizacaoVisilogWS", {}},
        {"U_AverbacaoSeguroATM", {}},
    };
    // For the small units, the declared type names must match exactly and in declaration order. An
    // empty list means the unit declares no types.
    for (const auto& row : rows) {
        std::vector<QString> names;
        for (const auto& decl : Unit(row.unit).Types()) {
            names.push_back(decl.type->Name());
        }
        EXPECT_EQ(names, row.names) << row.unit;
    }
    int ravexClasses = 0;
    int ravexArrays = 0;
    for (const auto& decl : Unit("WSIntegracaoRavex").Types()) {
        // Each comparison adds 1 when the kind matches and 0 otherwise.
        ravexClasses += decl.type->Kind() == TypeKind::Class;
        ravexArrays += decl.type->Kind() == TypeKind::Array;
    }
    EXPECT_EQ(ravexClasses, 35);
    EXPECT_EQ(ravexArrays, 16);
}

TEST_F(ContractsTest, EnumerationsListTheirLiteralsInSchemaOrder) {
    const struct {
        const char* unit;
        const char* name;
        QStringList literals;
    } rows[] = {
        {"WSCTe", "TipoDocumentoRetorno", {"Nenhum", "PDF", "XML", "Todos"}},
        {"WSCargas", "FormaAverbacaoCTE", {"Definitiva", "Provisoria"}},
        {"WSCargas", "OpcaoSimNao", {"Nao", "Sim", "Todos"}},
        {"WSCargas", "TipoNotaFiscalIntegrada", {"Faturamento", "RemessaPallet"}},
        {"WSCargas",
         "DiaSemana",
         {"Domingo", "Segunda", "Terca", "Quarta", "Quinta", "Sexta", "Sabado"}},
    };
    // Literals are compared as a QStringList, so their order must match the schema's.
    for (const auto& row : rows) {
        const auto& type = Type(row.unit, row.name);
        ASSERT_EQ(type.Kind(), TypeKind::Enumeration) << row.name;
        EXPECT_EQ(static_cast<const platform::soap::EnumInfo&>(type).Literals(), row.literals);
    }
    const auto& status = static_cast<const platform::soap::EnumInfo&>(Type("WSMDFe", "StatusMDFe"));
    // With 13 literals, ordinal 12 is the last one when ordinals count from 0.
    EXPECT_EQ(status.Literals().size(), 13);
    EXPECT_EQ(status.OrdinalOf(QStringLiteral("EventoInclusaoMotoristaEnviado")), 12);
}

// Calling Initialize again on every loaded unit must add nothing to either call log. Each extra
// Initialize is paired with a Finalize, so the units end up in the same state as after the
// fixture's own initialisation.
TEST_F(ContractsTest, ASecondInitialisationRegistersNothingAndAReloadRegistersAfresh) {
    const std::size_t invCalls = platform::soap::InvRegistry().Calls().size();
    const std::size_t remCalls = RemClassRegistry().Calls().size();
    for (ContractUnit* unit : ContractUnits()) {
        unit->Initialize();
    }
    EXPECT_EQ(platform::soap::InvRegistry().Calls().size(), invCalls);
    EXPECT_EQ(RemClassRegistry().Calls().size(), remCalls);
    for (ContractUnit* unit : ContractUnits()) {
        unit->Finalize();  // the second initialisation's counterpart
    }
    // A finalisation followed by an initialisation inside the test stands in for a reload.
    // Afterwards both logs hold the same counts as after the first load, so finalisation must
    // clear them and initialisation must register everything again.
    plugin::RunModuleFinalizations();
    EXPECT_FALSE(platform::soap::RuntimeInitialized());
    plugin::RunModuleInitializations();
    EXPECT_EQ(platform::soap::InvRegistry().Calls().size(), invCalls);
    EXPECT_EQ(RemClassRegistry().Calls().size(), remCalls);
}

}  // namespace
}  // namespace kavro::contracts::test
