// Reading a catalogue text: numbered classes keep their schema names, members may name types
// declared further down, and a malformed line stops the unit with its name and line number.
#include <gtest/gtest.h>

#include "contracts/catalogue.h"

namespace kavro::contracts::test {
namespace {

using platform::soap::TypeKind;

TEST(Catalogue, ReadsDeclarationsInOrderWithTheirSchemaNames) {
    const Catalogue catalogue(QStringLiteral("Sample"), QStringLiteral(R"(
# a comment line
ns c Sample.Carga
ns d dotnet
class Pedido2/Pedido @c
  Itens ArrayOfItem 5
  Dono Pessoa 5
element Pedido : Pedido2
array ArrayOfItem @c Item
class Item @c
class Pessoa @c
enum Tipo @c A_Pagar Emitente_CTE
interface ISample {00000000-0000-0000-0000-0000000000AB} @d enc=utf-8 action=d+ISample/%operationName% style=document ops=wcf
op Buscar(pedido:Pedido2, tipo:Tipo, quando:TXSDateTime?) -> Pedido2
)"));
    QStringList names;
    for (const TypeDeclaration& decl : catalogue.Types()) {
        names << decl.type->Name() + u'/' + decl.schemaName;
    }
    EXPECT_EQ(names, (QStringList{"Pedido2/Pedido", "Pedido/Pedido", "ArrayOfItem/ArrayOfItem",
                                  "Item/Item", "Pessoa/Pessoa", "Tipo/Tipo"}));
    const ClassInfo* pedido = catalogue.FindClass(QStringLiteral("Pedido2"));
    ASSERT_NE(pedido, nullptr);
    EXPECT_EQ(pedido->FindMember(QStringLiteral("Dono"))->type,
              catalogue.FindType(QStringLiteral("Pessoa")));
    EXPECT_EQ(catalogue.Types()[0].nameSpace,
              QStringLiteral("http://schemas.datacontract.org/2004/07/Sample.Carga"));
    // Data-contract units register every array member with its item's schema name.
    EXPECT_EQ(catalogue.Types()[0].arrayItems,
              (std::vector<std::pair<QString, QString>>{{"Itens", "Item"}}));
    const InterfaceDeclaration* intf = catalogue.FindInterface(QStringLiteral("ISample"));
    ASSERT_NE(intf, nullptr);
    EXPECT_EQ(intf->soapAction, QStringLiteral("http://tempuri.org/ISample/%operationName%"));
    const auto& op = intf->info->operations.at(0);
    EXPECT_EQ(op.params.size(), 3u);
    EXPECT_TRUE(op.params[2].nillable);
    EXPECT_FALSE(op.params[0].nillable);
    EXPECT_EQ(op.result, pedido);
    EXPECT_EQ(catalogue.FindType(QStringLiteral("Tipo"))->Kind(), TypeKind::Enumeration);
}

TEST(Catalogue, AMalformedLineNamesTheUnitAndLine) {
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"class A @x", "line 1: unknown namespace @x"},
        {"ns c \"urn:c\"\nclass A @c\nclass A @c", "line 3: A is declared twice"},
        {"ns c \"urn:c\"\nclass B @c : A\nclass A @c",
         "line 2: base class A is not declared before"},
        {"ns c \"urn:c\"\nelement E : A", "line 2: type class A is not declared before"},
        {"ns c \"urn:c\"\nclass A @c\n  m Nowhere 1", "line 2: unknown type Nowhere"},
        {"ns c \"urn:c\"\nclass A @c\n  m string x", "flags must be a number"},
        {"ns c \"urn:c\"\n  m string 1", "a member line outside a class"},
        {"ns c \"urn:c\"\narray A @c Nowhere", "line 2: unknown type Nowhere"},
        {"ns c bad-notation!", "Unknown namespace notation"},
        {"ns c \"urn:c\"\ninterface I {123} @c enc=- action=- style=document ops=none", "bad GUID"},
        {"ns c \"urn:c\"\ninterface I {00000000-0000-0000-0000-000000000000} @c enc=- "
         "action=- style=fancy ops=none",
         "style must be"},
        {"op X() -> -", "an operation outside an interface"},
        {"ns c \"urn:c\"\ninterface I {00000000-0000-0000-0000-000000000000} @c enc=- action=- "
         "style=default ops=none\nop X(a) -> -",
         "expected NAME:TYPE"},
        {"ns c \"urn:c\"\nclass string @c", "string is declared twice"},
        {"whatever", "cannot read 'whatever'"},
    };
    for (const auto& c : cases) {
        try {
            Catalogue(QStringLiteral("Sample"), QString::fromLatin1(c.text));
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const std::runtime_error& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find("Contract catalogue Sample"), std::string::npos) << what;
            EXPECT_NE(what.find(c.message), std::string::npos) << c.text << " -> " << what;
        }
    }
}

}  // namespace
}  // namespace kavro::contracts::test
