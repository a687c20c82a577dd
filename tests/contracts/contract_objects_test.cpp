// Objects of the real contract classes: Specified flags, ownership, the two separate copies of the
// trip-monitoring contract, and every class of every unit written as XML and read back.
#include <QDateTime>
#include <set>

#include "contracts_fixture.h"
#include "platform/soap/remotable.h"
#include "platform/soap/soap_error.h"
#include "platform/soap/soap_xml.h"

namespace kavro::contracts::test {
namespace {

using namespace platform::soap;

// Sets every member of `object` to a value of its type that is not the empty one; object members
// and object arrays are filled to `depth` levels.
void Fill(TRemotable& object, int depth) {
    for (const MemberInfo& member : object.ClassType().Members()) {
        const XSTypeInfo& type = *member.type;
        MemberValue value = EmptyValue(type);
        switch (type.Kind()) {
            case TypeKind::String:
            case TypeKind::WideString:
            case TypeKind::NamedText:
                value = QStringLiteral("v:") + member.name;
                break;
            case TypeKind::Integer:
                value = std::int32_t(-7);
                break;
            case TypeKind::SmallInt:
                value = std::int16_t(3);
                break;
            case TypeKind::Byte:
                value = std::uint8_t(9);
                break;
            case TypeKind::Int64:
                value = std::int64_t(1) << 40;
                break;
            case TypeKind::Double:
                value = -23.5;
                break;
            case TypeKind::Boolean:
                value = true;
                break;
            case TypeKind::Enumeration:
                value = EnumValue{int(static_cast<const EnumInfo&>(type).Literals().size()) - 1};
                break;
            case TypeKind::Variant:
                value = QVariant(5);
                break;
            case TypeKind::Decimal:
                value =
                    std::make_unique<TXSDecimal>(TXSDecimal::FromXSText(QStringLiteral("12.34")));
                break;
            case TypeKind::DateTime:
                value = std::make_unique<TXSDateTime>(
                    TXSDateTime::FromXSText(QStringLiteral("2024-05-06T07:08:09Z")));
                break;
            case TypeKind::XMLDocument:
                value = std::make_shared<const TXMLDocument>(
                    QStringLiteral("<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\"/>"));
                break;
            case TypeKind::Class:
                if (depth > 0) {
                    auto inner = std::make_unique<TRemotable>(static_cast<const ClassInfo&>(type));
                    Fill(*inner, depth - 1);
                    value = std::move(inner);
                }
                break;
            case TypeKind::Array:
                if (auto* items = std::get_if<ObjectArray>(&value)) {
                    const auto& item = static_cast<const ClassInfo&>(
                        static_cast<const ArrayInfo&>(type).ItemType());
                    for (int i = 0; depth > 0 && i < 2; ++i) {
                        items->push_back(std::make_unique<TRemotable>(item));
                        Fill(*items->back(), depth - 1);
                    }
                } else if (auto* texts = std::get_if<TextArray>(&value)) {
                    *texts = {QStringLiteral("a"), QStringLiteral("b")};
                } else if (auto* numbers = std::get_if<IntArray>(&value)) {
                    *numbers = {1, 2};
                } else if (auto* literals = std::get_if<EnumArray>(&value)) {
                    *literals = {EnumValue{1}};
                } else if (auto* variants = std::get_if<VariantArray>(&value)) {
                    *variants = {QVariant(1), QVariant(QStringLiteral("x"))};
                } else if (auto* bytes = std::get_if<ByteArray>(&value)) {
                    *bytes = "bytes";
                }
                break;
        }
        object.Write(member, std::move(value));
    }
}

TEST_F(ContractsTest, EveryClassOfEveryUnitRoundTripsThroughXMLWithEveryMemberSet) {
    const int liveBefore = TRemotable::LiveCount();
    int classes = 0;
    for (const ContractUnit* unit : ContractUnits()) {
        for (const TypeDeclaration& decl : unit->Loaded()->Types()) {
            if (decl.type->Kind() != TypeKind::Class) {
                continue;
            }
            const auto& classInfo = static_cast<const ClassInfo&>(*decl.type);
            SCOPED_TRACE((unit->Name() + u'.' + classInfo.Name()).toStdString());
            ++classes;
            TRemotable object(classInfo);
            Fill(object, 2);
            const QString xml = ObjectToXML(object, RemClassRegistry());
            const auto back = ObjectFromXML(xml, classInfo, RemClassRegistry());
            EXPECT_EQ(ObjectToXML(*back, RemClassRegistry()), xml);
            for (const MemberInfo& member : classInfo.Members()) {
                EXPECT_TRUE(back->IsStored(member)) << member.name.toStdString();
            }
        }
    }
    EXPECT_GT(classes, 500);
    EXPECT_EQ(TRemotable::LiveCount(), liveBefore);
}

TEST_F(ContractsTest, TheLoadKeyReportsItsOptionalMembersUnstoredUntilWritten) {
    TRemotable key(Class("WSCargas", "Protocolos4"));
    const QStringList names = [&] {
        QStringList out;
        for (const MemberInfo& member : key.ClassType().Members()) {
            out << member.name;
            EXPECT_FALSE(key.IsStored(member)) << member.name.toStdString();
        }
        return out;
    }();
    EXPECT_EQ(names,
              (QStringList{"Destinatario", "ParametroIdentificacaoCliente", "RastreamentoPedido",
                           "Remetente", "protocoloIntegracaoCarga", "protocoloIntegracaoPedido"}));
    key.Write(QStringLiteral("protocoloIntegracaoCarga"), std::int32_t(0));
    EXPECT_TRUE(key.IsStored(QStringLiteral("protocoloIntegracaoCarga")));
    EXPECT_FALSE(key.IsStored(QStringLiteral("protocoloIntegracaoPedido")));
    const QString xml = ObjectToXML(key, RemClassRegistry());
    EXPECT_TRUE(xml.contains(QStringLiteral("protocoloIntegracaoCarga>0<")));
    EXPECT_FALSE(xml.contains(QStringLiteral("Destinatario")));

    // Members without the optional bit are always stored.
    TRemotable result(Class("WSIntegracaoRavex", "Retorno2"));
    EXPECT_TRUE(result.IsStored(QStringLiteral("Id")));
    EXPECT_FALSE(result.IsStored(QStringLiteral("Mensagem")));
    TRemotable cep(Class("WS_CEP", "CepStruct"));
    for (const MemberInfo& member : cep.ClassType().Members()) {
        EXPECT_TRUE(cep.IsStored(member));
    }
}

TEST_F(ContractsTest, DestroyingAnElementClassReleasesWhatItsTypeClassOwns) {
    const int objects = TRemotable::LiveCount();
    const int decimals = TXSDecimal::LiveCount();
    {
        TRemotable reply(Class("WSIntegracaoRavex", "sgrAdicionarProgramacaoResult"));
        auto dataset = std::make_unique<TRemotable>(Class("WSIntegracaoRavex", "ReturnDataset"));
        auto schema = std::make_shared<const TXMLDocument>(QStringLiteral("<schema/>"));
        dataset->Write(QStringLiteral("schema"), IXMLDocument(schema));
        reply.Write(QStringLiteral("ReturnDataset"), std::move(dataset));
        EXPECT_EQ(schema.use_count(), 2);

        TRemotable element(Class("ApisulLog", "RetornoBuscaListaSMP"));
        ObjectArray summaries;
        summaries.push_back(
            std::make_unique<TRemotable>(Class("ApisulLog", "SMPResumidaModeloIntegracao2")));
        summaries.push_back(nullptr);
        element.Write(QStringLiteral("ListaResumidaSMPs"), std::move(summaries));
        ObjectArray errors;
        errors.push_back(std::make_unique<TRemotable>(Class("ApisulLog", "RetornoMensagem2")));
        element.Write(QStringLiteral("MensagensErro"), std::move(errors));

        TRemotable plan(Class("WSIntegracaoRavex", "programacao"));
        plan.Write(QStringLiteral("vlPeso"), std::make_unique<TXSDecimal>());
        EXPECT_EQ(TRemotable::LiveCount(), objects + 6);
        EXPECT_EQ(TXSDecimal::LiveCount(), decimals + 1);
    }
    EXPECT_EQ(TRemotable::LiveCount(), objects);
    EXPECT_EQ(TXSDecimal::LiveCount(), decimals);
}

TEST_F(ContractsTest, TheTwoTripMonitoringUnitsHoldSeparateCompleteSetsOfClasses) {
    const Catalogue& first = Unit("ApisulLog");
    const Catalogue& prod = Unit("ApisulLogProd");
    int compared = 0;
    for (const TypeDeclaration& decl : first.Types()) {
        const XSTypeInfo* twin = prod.FindType(decl.type->Name());
        ASSERT_NE(twin, nullptr) << decl.type->Name().toStdString();
        EXPECT_NE(twin, decl.type);
        if (decl.type->Kind() != TypeKind::Class) {
            continue;
        }
        const auto& a = static_cast<const ClassInfo&>(*decl.type);
        const auto& b = static_cast<const ClassInfo&>(*twin);
        ASSERT_EQ(a.Members().size(), b.Members().size());
        for (std::size_t i = 0; i < a.Members().size(); ++i) {
            EXPECT_EQ(a.Members()[i].name, b.Members()[i].name);
            EXPECT_EQ(a.Members()[i].flags, b.Members()[i].flags);
            EXPECT_EQ(a.Members()[i].type->Name(), b.Members()[i].type->Name());
            // Each copy's members refer to its own types.
            if (first.Declaration(*a.Members()[i].type)) {
                EXPECT_NE(a.Members()[i].type, b.Members()[i].type);
            }
        }
        ++compared;
    }
    EXPECT_EQ(compared, 88);
    EXPECT_EQ(first.Types().size(), prod.Types().size());
    // An object of one copy does not fit a member of the other.
    TRemotable reply(Class("ApisulLog", "RetornoBuscaSMP2"));
    EXPECT_THROW(reply.Write(QStringLiteral("SMP"), std::make_unique<TRemotable>(Class(
                                                        "ApisulLogProd", "SMPModeloIntegracao2"))),
                 ESOAPDomConvertError);
    EXPECT_NO_THROW(reply.Write(QStringLiteral("SMP"), std::make_unique<TRemotable>(Class(
                                                           "ApisulLog", "SMPModeloIntegracao"))));
}

TEST_F(ContractsTest, TheResultHierarchyListsBaseMembersFirst) {
    const ClassInfo& insert = Class("ApisulLog", "RetornoInsereSMP2");
    QStringList names;
    for (const MemberInfo& member : insert.Members()) {
        names << member.name;
    }
    EXPECT_EQ(names, (QStringList{"MensagensErro", "TransacaoOk", "MensagensAviso",
                                  "MensagensSucesso", "AnoSMP", "IdSMP", "NumeroSMP"}));
    EXPECT_EQ(insert.FindMember(QStringLiteral("MensagensErro"))->flags, 5u);
    EXPECT_EQ(insert.FindMember(QStringLiteral("AnoSMP"))->flags, 1u);
    EXPECT_EQ(insert.FindMember(QStringLiteral("AnoSMP"))->type->Name(),
              QStringLiteral("SmallInt"));
    const ClassInfo& smp = Class("ApisulLog", "SMPModeloIntegracao2");
    EXPECT_EQ(smp.Members().size(), 20u);
    EXPECT_EQ(smp.FindMember(QStringLiteral("IdRota"))->flags, 5u);
    EXPECT_EQ(Class("WSIntegracaoRavex", "Table1").Members().size(), 24u);
    EXPECT_EQ(Class("WS_PamCard", "requestTO").FindMember(QStringLiteral("fields"))->flags, 15u);
    EXPECT_EQ(
        Class("WSIntegracaoRavex", "ReturnDataset2").FindMember(QStringLiteral("schema"))->flags,
        128u);
}

TEST_F(ContractsTest, TheTransactionContractTravelsAsRepeatedUnqualifiedFields) {
    TRemotable request(Class("WS_PamCard", "requestTO"));
    request.Write(QStringLiteral("context"), QStringLiteral("viagem"));
    ObjectArray fields;
    for (const char* key : {"viagem.id", "viagem.valor"}) {
        auto field = std::make_unique<TRemotable>(Class("WS_PamCard", "fieldTO"));
        field->Write(QStringLiteral("key"), QString::fromLatin1(key));
        field->Write(QStringLiteral("value"), QStringLiteral("1"));
        fields.push_back(std::move(field));
    }
    request.Write(QStringLiteral("fields"), std::move(fields));
    const QString xml = ObjectToXML(request, RemClassRegistry());
    EXPECT_TRUE(xml.contains(
        QStringLiteral("<context>viagem</context><fields><key>viagem.id</key><value>1</value>"
                       "</fields><fields><key>viagem.valor</key>")))
        << xml.toStdString();
    const auto back = ObjectFromXML(xml, Class("WS_PamCard", "requestTO"), RemClassRegistry());
    EXPECT_EQ(back->Get<ObjectArray>(QStringLiteral("fields")).size(), 2u);
}

}  // namespace
}  // namespace kavro::contracts::test
