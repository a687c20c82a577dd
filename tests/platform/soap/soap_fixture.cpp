/*
 * Builds the test contract's types and registers them in its own registry. Each info is created
 * before any info that is handed a raw pointer to it (Item2 before its array, Base2 before
 * Derived2, Derived2 before the element class), and each class gets all its members before Finish.
 * The optional and nillable bits chosen here decide which members a new object stores and which
 * the XML writer leaves out or writes as nil. The registration order matters as well: Derived2 is
 * registered before the element class, so a lookup by the shared schema name answers with
 * Derived2.
 */
#include "soap_fixture.h"

namespace kavro::platform::soap::test {

SmallContract::SmallContract() {
    using namespace xs_flags;
    // The literals' positions are the ordinals used by EnumValue: Red 0, Green 1, Blue 2.
    color = std::make_unique<EnumInfo>(
        QStringLiteral("Color"),
        QStringList{QStringLiteral("Red"), QStringLiteral("Green"), QStringLiteral("Blue")});
    item = std::make_unique<ClassInfo>(QStringLiteral("Item2"), nullptr);
    // The only member of Item2 is optional, so a fresh item stores nothing.
    item->AddMember(QStringLiteral("Code"), &Builtin("Integer"), kOptional);
    item->Finish();
    items = std::make_unique<ArrayInfo>(QStringLiteral("ArrayOfItem"), item.get());
    texts = std::make_unique<ArrayInfo>(QStringLiteral("ArrayOfstring"), &Builtin("string"));
    numbers = std::make_unique<ArrayInfo>(QStringLiteral("ArrayOfint"), &Builtin("Integer"));
    colors = std::make_unique<ArrayInfo>(QStringLiteral("ArrayOfColor"), color.get());
    anything = std::make_unique<ArrayInfo>(QStringLiteral("ArrayOfanyType"), &Builtin("Variant"));
    stream = std::make_unique<ArrayInfo>(QStringLiteral("StreamBody"), &Builtin("Byte"));

    // Name, Count, Big, Flag and Hue are optional; Wide, Small, Tiny, Ratio and Any are not, so
    // those five are always written even when never set.
    base = std::make_unique<ClassInfo>(QStringLiteral("Base2"), nullptr);
    base->AddMember(QStringLiteral("Name"), &Builtin("string"), kOptional | kNillable);
    base->AddMember(QStringLiteral("Wide"), &Builtin("WideString"), 0);
    base->AddMember(QStringLiteral("Count"), &Builtin("Integer"), kOptional);
    base->AddMember(QStringLiteral("Small"), &Builtin("SmallInt"), 0);
    base->AddMember(QStringLiteral("Tiny"), &Builtin("Byte"), 0);
    base->AddMember(QStringLiteral("Big"), &Builtin("Int64"), kOptional);
    base->AddMember(QStringLiteral("Ratio"), &Builtin("Double"), 0);
    base->AddMember(QStringLiteral("Flag"), &Builtin("Boolean"), kOptional);
    base->AddMember(QStringLiteral("Hue"), color.get(), kOptional);
    base->AddMember(QStringLiteral("Any"), &Builtin("Variant"), 0);
    base->Finish();

    derived = std::make_unique<ClassInfo>(QStringLiteral("Derived2"), base.get());
    derived->AddMember(QStringLiteral("Amount"), &Builtin("TXSDecimal"), kOptional | kNillable);
    // Nillable without optional: an absent value is written as nil instead of being left out.
    derived->AddMember(QStringLiteral("When"), &Builtin("TXSDateTime"), kNillable);
    derived->AddMember(QStringLiteral("Main"), item.get(), kOptional | kNillable);
    derived->AddMember(QStringLiteral("Items"), items.get(), kOptional | kNillable);
    derived->AddMember(QStringLiteral("Tags"), texts.get(), kOptional);
    derived->AddMember(QStringLiteral("Codes"), numbers.get(), kOptional);
    derived->AddMember(QStringLiteral("Colors"), colors.get(), kOptional);
    derived->AddMember(QStringLiteral("Values"), anything.get(), kOptional);
    derived->AddMember(QStringLiteral("Body"), stream.get(), kOptional);
    derived->AddMember(QStringLiteral("Schema"), &Builtin("IXMLDocument"), kReference);
    // Unbounded and unqualified: each item is written as its own Extra element outside the
    // contract namespace.
    derived->AddMember(QStringLiteral("Extra"), items.get(),
                       kOptional | kUnbounded | kNillable | kUnqualified);
    derived->Finish();

    // The element class adds no members; it differs from Derived2 only by its class info and its
    // registration.
    element = std::make_unique<ClassInfo>(QStringLiteral("Derived"), derived.get());
    element->Finish();

    node = std::make_unique<ClassInfo>(QStringLiteral("Node"), nullptr);
    // Child is typed by the very class being built, so Node documents can nest to any depth.
    node->AddMember(QStringLiteral("Child"), node.get(), kOptional | kNillable);
    node->Finish();

    const QString ns = QLatin1String(kNs);
    registry.RegisterXSInfo(*color, ns, QStringLiteral("Color"), QString());
    registry.RegisterXSClass(*item, ns, QStringLiteral("Item2"), QStringLiteral("Item"));
    registry.RegisterXSInfo(*items, ns, QStringLiteral("ArrayOfItem"), QString());
    registry.RegisterXSClass(*base, ns, QStringLiteral("Base2"), QStringLiteral("Base"));
    // Registered with "Derived" as the fourth argument, so it shares the schema name of the
    // element class registered below.
    registry.RegisterXSClass(*derived, ns, QStringLiteral("Derived2"), QStringLiteral("Derived"));
    // Gives the items of Items the element name Item and those of Extra the name Extra.
    registry.RegisterExternalPropName(*derived, QStringLiteral("Items"),
                                      QStringLiteral("[ArrayItemName=\"Item\"]"));
    registry.RegisterExternalPropName(*derived, QStringLiteral("Extra"),
                                      QStringLiteral("[ArrayItemName=\"Extra\"]"));
    registry.RegisterXSClass(*element, ns, QStringLiteral("Derived"), QString());
    registry.RegisterXSClass(*node, ns, QStringLiteral("Node"), QString());
}

}  // namespace kavro::platform::soap::test
