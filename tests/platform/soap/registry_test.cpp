// The two registries accept every entry they are given (repeated names, a GUID registered twice),
// keep the calls in order and answer lookups from them.
#include <gtest/gtest.h>

#include "platform/soap/inv_registry.h"
#include "platform/soap/rem_class_registry.h"
#include "platform/soap/soap_runtime.h"
#include "soap_fixture.h"

namespace kavro::platform::soap::test {
namespace {

TEST(InvRegistry, TellsApartTwoInterfacesWithOneNameAndGuid) {
    const InterfaceInfo first{QStringLiteral("ISMP"),
                              QStringLiteral("{5B2B023F-CFF0-626F-907F-6461A5C8AB92}"),
                              QStringLiteral("A"),
                              {}};
    const InterfaceInfo second{QStringLiteral("ISMP"),
                               QStringLiteral("{5b2b023f-cff0-626f-907f-6461a5c8ab92}"),
                               QStringLiteral("B"),
                               {}};
    const InterfaceInfo silent{QStringLiteral("IQuiet"),
                               QStringLiteral("{00000000-0000-0000-0000-000000000001}"),
                               QStringLiteral("C"),
                               {}};
    // Declared after the three infos so it is destroyed before them; its registrations are
    // compared by address with those infos below.
    TInvokableClassRegistry registry;
    registry.RegisterInterface(first, QStringLiteral("urn:a"), QStringLiteral("utf-8"));
    // The action text carries the %operationName% placeholder as given; only the first interface
    // gets the document invoke option.
    registry.RegisterDefaultSOAPAction(first, QStringLiteral("urn:a#%operationName%"));
    registry.RegisterInvokeOptions(first, TInvokeOption::ioDocument);
    // The second interface is registered with an empty encoding and an empty default action, and
    // is the only one given method and parameter info.
    registry.RegisterInterface(second, QStringLiteral("urn:b"), QString());
    registry.RegisterDefaultSOAPAction(second, QString());
    registry.RegisterMethodInfo(second, QStringLiteral("Op"), QString(),
                                QStringLiteral("[ReturnName=\"OpResult\"]"), 5);
    registry.RegisterParamInfo(second, QStringLiteral("Op"), QStringLiteral("p"), QString(),
                               QString(), 4);
    registry.RegisterInterface(silent, QStringLiteral("urn:c"), QStringLiteral("utf-8"));

    ASSERT_EQ(registry.Interfaces().size(), 3u);
    // The two GUIDs differ only in letter case and both are returned, in registration order, so
    // GUID lookup ignores case.
    const auto sameGuid = registry.FindByGuid(first.guid);
    ASSERT_EQ(sameGuid.size(), 2u);
    EXPECT_EQ(sameGuid[0]->intf, &first);
    EXPECT_EQ(sameGuid[1]->intf, &second);
    // Find goes by the interface info itself, so two interfaces that share a name and GUID still
    // get separate registrations.
    const TInterfaceRegistration& a = *registry.Find(first);
    const TInterfaceRegistration& b = *registry.Find(second);
    EXPECT_EQ(a.nameSpace, QStringLiteral("urn:a"));
    EXPECT_TRUE(a.HasOption(TInvokeOption::ioDocument));
    EXPECT_FALSE(b.HasOption(TInvokeOption::ioDocument));
    // An action registered empty is not the same as no action registered.
    ASSERT_TRUE(b.defaultSOAPAction.has_value());
    EXPECT_TRUE(b.defaultSOAPAction->isEmpty());
    // The third interface never had RegisterDefaultSOAPAction called, so its action holds no value
    // at all.
    EXPECT_FALSE(registry.Find(silent)->defaultSOAPAction.has_value());
    EXPECT_TRUE(b.wsdlEncoding.isEmpty());
    ASSERT_EQ(b.methods.size(), 1u);
    // The method flags come back exactly as registered (5).
    EXPECT_EQ(b.methods[0].flags, 5u);
    ASSERT_EQ(b.params.size(), 1u);
    EXPECT_EQ(b.params[0].param, QStringLiteral("p"));

    using K = TInvokableClassRegistry::CallKind;
    std::vector<K> kinds;
    // Calls keeps one entry per register call, in call order, duplicates of kind included.
    for (const auto& call : registry.Calls()) {
        kinds.push_back(call.kind);
    }
    EXPECT_EQ(kinds, (std::vector<K>{K::RegisterInterface, K::RegisterDefaultSOAPAction,
                                     K::RegisterInvokeOptions, K::RegisterInterface,
                                     K::RegisterDefaultSOAPAction, K::RegisterMethodInfo,
                                     K::RegisterParamInfo, K::RegisterInterface}));
}

// The fixture registers the type class Derived2 with "Derived" as its fourth argument before the
// element class under "Derived", so the by-name lookup finds the type class first.
TEST(RemClassRegistry, AcceptsRepeatedNamesAndAnswersWithTheFirst) {
    SmallContract c;
    TRemotableClassRegistry& registry = c.registry;
    // The type class and its element class share the schema name "Derived".
    const TRemRegEntry* byName =
        registry.FindByXMLName(QLatin1String(kNs), QStringLiteral("Derived"));
    ASSERT_NE(byName, nullptr);
    EXPECT_EQ(byName->type, c.derived.get());
    EXPECT_EQ(registry.Find(*c.element)->XMLName(), QStringLiteral("Derived"));
    // The element class was registered with an empty fourth argument, so its external name stays
    // empty while its XML name is still "Derived".
    EXPECT_EQ(registry.Find(*c.element)->externalName, QString());
    EXPECT_EQ(registry.Find(*c.derived)->name, QStringLiteral("Derived2"));
    // The string array type is never registered in the fixture, so Find answers null.
    EXPECT_EQ(registry.Find(*c.texts), nullptr);
    EXPECT_EQ(registry.FindByXMLName(QStringLiteral("urn:other"), QStringLiteral("Derived")),
              nullptr);
    // Item names registered on a class hold for its descendants.
    EXPECT_EQ(registry.ArrayItemName(*c.element, QStringLiteral("Items")), QStringLiteral("Item"));
    // The item name was registered on Derived2, which the element class descends from and Base2
    // does not.
    EXPECT_EQ(registry.ArrayItemName(*c.base, QStringLiteral("Items")), QString());
}

// AttributeValue takes one key out of a bracketed list of key="value" pairs and answers an empty
// text when the key is absent or the text is empty.
TEST(RemClassRegistry, ReadsOneKeyOfAnAttributeText) {
    const QString text =
        QStringLiteral("[Namespace=\"http://x/Carga\", ArrayItemName=\"Protocolos\"]");
    EXPECT_EQ(AttributeValue(text, QStringLiteral("Namespace")), QStringLiteral("http://x/Carga"));
    EXPECT_EQ(AttributeValue(text, QStringLiteral("ArrayItemName")), QStringLiteral("Protocolos"));
    // "Name" is a tail of "ArrayItemName" yet finds nothing, so a key must match as a whole.
    EXPECT_EQ(AttributeValue(text, QStringLiteral("Name")), QString());
    EXPECT_EQ(AttributeValue(QString(), QStringLiteral("Namespace")), QString());
}

TEST(SoapRuntime, TheRegistriesLiveFromInitialisationToFinalisation) {
    // Run with no runtime up; the accessors throw std::logic_error until InitializeRuntime is
    // called.
    EXPECT_FALSE(RuntimeInitialized());
    EXPECT_THROW(InvRegistry(), std::logic_error);
    InitializeRuntime();
    SmallContract c;
    // Goes into the global registry, not the contract's own one.
    RemClassRegistry().RegisterXSClass(*c.node, QStringLiteral("urn:x"), QStringLiteral("Node"),
                                       QString());
    InitializeRuntime();  // a second initialisation keeps what is registered
    EXPECT_EQ(RemClassRegistry().Entries().size(), 1u);
    // Finalising drops the registries, so the accessor throws again and a fresh initialisation
    // starts empty; the closing FinalizeRuntime leaves the runtime down as it was found.
    FinalizeRuntime();
    EXPECT_THROW(RemClassRegistry(), std::logic_error);
    InitializeRuntime();
    EXPECT_TRUE(RemClassRegistry().Entries().empty());
    FinalizeRuntime();
}

}  // namespace
}  // namespace kavro::platform::soap::test
