// Contract objects written as XML and read back: member order, namespaces, array item names,
// Specified members left out, nil, XML Schema forms; and what a bad document gets.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QXmlStreamReader>

#include "platform/soap/soap_error.h"
#include "platform/soap/soap_xml.h"
#include "soap_fixture.h"

namespace kavro::platform::soap::test {
namespace {

// Builds an Item2 whose optional Code is set, so the item is written with that one member.
std::unique_ptr<TRemotable> Item(const SmallContract& c, int code) {
    auto item = std::make_unique<TRemotable>(*c.item);
    item->Write(QStringLiteral("Code"), std::int32_t(code));
    return item;
}

// An object with every member set, the optional ones included.
std::unique_ptr<TRemotable> Full(const SmallContract& c) {
    // Every optional member is set as well, so after a round trip all of them must read as stored.
    auto o = std::make_unique<TRemotable>(*c.derived);
    // The ampersand and angle brackets have to be escaped when written and restored when read.
    o->Write(QStringLiteral("Name"), QStringLiteral("Ana & <Bia>"));
    o->Write(QStringLiteral("Wide"), QStringLiteral("São Paulo"));
    // Spelled this way because the literal 2147483648 does not fit in an int, so the minimum needs
    // a subtraction.
    o->Write(QStringLiteral("Count"), std::int32_t(-2147483647 - 1));
    o->Write(QStringLiteral("Small"), std::int16_t(-300));
    // 255 is the top of the byte range; 256 is one of the refused cases below.
    o->Write(QStringLiteral("Tiny"), std::uint8_t(255));
    o->Write(QStringLiteral("Big"), std::int64_t(9007199254740993LL));
    o->Write(QStringLiteral("Ratio"), 0.1);
    o->Write(QStringLiteral("Flag"), true);
    o->Write(QStringLiteral("Hue"), EnumValue{2});
    o->Write(QStringLiteral("Any"), QVariant(qlonglong(42)));
    // The trailing zeros are dropped: the value reads back as -1234.56.
    o->Write(QStringLiteral("Amount"),
             std::make_unique<TXSDecimal>(TXSDecimal::FromXSText(QStringLiteral("-1234.5600"))));
    // Fractional seconds and the -03:00 offset must survive the round trip as the same text.
    o->Write(QStringLiteral("When"), std::make_unique<TXSDateTime>(TXSDateTime::FromXSText(
                                         QStringLiteral("2024-03-01T08:30:00.250-03:00"))));
    o->Write(QStringLiteral("Main"), Item(c, 1));
    ObjectArray items;
    items.push_back(Item(c, 2));
    // The null slot is kept in place and reads back as null at index 1.
    items.push_back(nullptr);
    items.push_back(Item(c, 3));
    o->Write(QStringLiteral("Items"), std::move(items));
    // An empty text inside an array is kept as an empty entry.
    o->Write(QStringLiteral("Tags"), TextArray{QStringLiteral("a"), QString()});
    o->Write(QStringLiteral("Codes"), IntArray{1, -1});
    o->Write(QStringLiteral("Colors"), EnumArray{EnumValue{1}, EnumValue{0}});
    o->Write(QStringLiteral("Values"), VariantArray{QVariant(QStringLiteral("x")), QVariant(7),
                                                    QVariant(true), QVariant(2.5), QVariant()});
    // The length is given so the leading zero byte is part of the array and not taken as the end
    // of the text.
    o->Write(QStringLiteral("Body"), ByteArray("\x00\x01\xff", 3));
    o->Write(QStringLiteral("Schema"),
             std::make_shared<const TXMLDocument>(
                 QStringLiteral("<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\">"
                                "<xs:element name=\"T\"/></xs:schema>")));
    // Two items, so two Extra elements are written.
    ObjectArray extra;
    extra.push_back(Item(c, 4));
    extra.push_back(Item(c, 5));
    o->Write(QStringLiteral("Extra"), std::move(extra));
    return o;
}

// The local names of the root's child elements, in document order.
QStringList ChildNames(const QString& xml) {
    QXmlStreamReader reader(xml);
    QStringList names;
    // The root element is depth 1 and its children depth 2; the increment happens only for start
    // elements, so names deeper down are skipped.
    int depth = 0;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && ++depth == 2) {
            names << reader.name().toString();
        } else if (reader.isEndElement()) {
            --depth;
        }
    }
    return names;
}

class SoapXmlTest : public ::testing::Test {
  protected:
    SmallContract c;
};

TEST_F(SoapXmlTest, AFullObjectRoundTripsWithEveryMemberKind) {
    const std::unique_ptr<TRemotable> original = Full(c);
    // The text written from the read-back object must equal the first text exactly, which checks
    // the writer and the reader together.
    const QString xml = ObjectToXML(*original, c.registry);
    const std::unique_ptr<TRemotable> back = ObjectFromXML(xml, *c.derived, c.registry);
    EXPECT_EQ(ObjectToXML(*back, c.registry), xml);

    EXPECT_EQ(back->Get<QString>(QStringLiteral("Name")), QStringLiteral("Ana & <Bia>"));
    EXPECT_EQ(back->Get<QString>(QStringLiteral("Wide")), QStringLiteral("São Paulo"));
    EXPECT_EQ(back->Get<std::int32_t>(QStringLiteral("Count")), -2147483647 - 1);
    EXPECT_EQ(back->Get<std::int16_t>(QStringLiteral("Small")), -300);
    EXPECT_EQ(back->Get<std::uint8_t>(QStringLiteral("Tiny")), 255);
    EXPECT_EQ(back->Get<std::int64_t>(QStringLiteral("Big")), 9007199254740993LL);
    EXPECT_EQ(back->Get<double>(QStringLiteral("Ratio")), 0.1);
    EXPECT_TRUE(back->Get<bool>(QStringLiteral("Flag")));
    EXPECT_EQ(back->Get<EnumValue>(QStringLiteral("Hue")).ordinal, 2);
    EXPECT_EQ(back->Get<QVariant>(QStringLiteral("Any")), QVariant(qlonglong(42)));
    // The stored decimal comes back without trailing zeros, not as the "-1234.5600" it was built
    // from.
    EXPECT_EQ(back->Get<std::unique_ptr<TXSDecimal>>(QStringLiteral("Amount"))->XSText(),
              QStringLiteral("-1234.56"));
    EXPECT_EQ(back->Get<std::unique_ptr<TXSDateTime>>(QStringLiteral("When"))->XSText(),
              QStringLiteral("2024-03-01T08:30:00.250-03:00"));
    const auto& items = back->Get<ObjectArray>(QStringLiteral("Items"));
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0]->Get<std::int32_t>(QStringLiteral("Code")), 2);
    EXPECT_EQ(items[1], nullptr);
    EXPECT_EQ(back->Get<TextArray>(QStringLiteral("Tags")),
              (TextArray{QStringLiteral("a"), QString()}));
    EXPECT_EQ(back->Get<IntArray>(QStringLiteral("Codes")), (IntArray{1, -1}));
    EXPECT_EQ(back->Get<EnumArray>(QStringLiteral("Colors")),
              (EnumArray{EnumValue{1}, EnumValue{0}}));
    EXPECT_EQ(back->Get<VariantArray>(QStringLiteral("Values")),
              (VariantArray{QVariant(QStringLiteral("x")), QVariant(7), QVariant(true),
                            QVariant(2.5), QVariant()}));
    EXPECT_EQ(back->Get<ByteArray>(QStringLiteral("Body")), ByteArray("\x00\x01\xff", 3));
    EXPECT_TRUE(back->Get<IXMLDocument>(QStringLiteral("Schema"))
                    ->XML()
                    .contains(QStringLiteral("element")));
    EXPECT_EQ(back->Get<ObjectArray>(QStringLiteral("Extra")).size(), 2u);
    for (const MemberInfo& member : c.derived->Members()) {
        EXPECT_TRUE(back->IsStored(member)) << member.name.toStdString();
    }
}

TEST_F(SoapXmlTest, WritesTheSchemaTypeElementInMemberOrderWithRegisteredNames) {
    // The Derived2 object is written with the schema name Derived in the contract namespace, and
    // its children follow the member order, Base2's members first.
    const QString xml = ObjectToXML(*Full(c), c.registry);
    QXmlStreamReader reader(xml);
    reader.readNextStartElement();
    EXPECT_EQ(reader.name(), QStringLiteral("Derived"));
    EXPECT_EQ(reader.namespaceUri(), QLatin1String(kNs));
    EXPECT_EQ(ChildNames(xml), (QStringList{"Name",  "Wide",   "Count", "Small", "Tiny",   "Big",
                                            "Ratio", "Flag",   "Hue",   "Any",   "Amount", "When",
                                            "Main",  "Items",  "Tags",  "Codes", "Colors", "Values",
                                            "Body",  "Schema", "Extra", "Extra"}));
    // Items travel under their registered name, a repeated member as itself, unqualified.
    EXPECT_TRUE(xml.contains(QRegularExpression(QStringLiteral("<\\w+:Item><\\w+:Code>2<"))));
    // Extra is unqualified, so it is written either with an empty default namespace or with no
    // prefix.
    EXPECT_TRUE(xml.contains(QStringLiteral("<Extra xmlns=\"\">")) ||
                xml.contains(QRegularExpression(QStringLiteral("<Extra>"))));
    EXPECT_TRUE(xml.contains(QStringLiteral(">-1234.56<")));
    // Hue holds ordinal 2, written as the third literal of Color.
    EXPECT_TRUE(xml.contains(QStringLiteral(">Blue<")));
    EXPECT_TRUE(xml.contains(QStringLiteral(">AAH/<")));  // base64 of the body
}

TEST_F(SoapXmlTest, LeavesOutUnsetOptionalMembersAndWritesNilForAbsentNillableObjects) {
    TRemotable object(*c.derived);
    // An object whose members were never set, written as it is.
    const QString xml = ObjectToXML(object, c.registry);
    // Only the members without the optional bit; "When" (nillable, absent) as nil, the document
    // (neither optional nor nillable, absent) not at all.
    EXPECT_EQ(ChildNames(xml), (QStringList{"Wide", "Small", "Tiny", "Ratio", "Any", "When"}));
    // The nil attribute is matched with any prefix.
    EXPECT_TRUE(xml.contains(QRegularExpression(QStringLiteral("When [^>]*nil=\"true\""))));
    const auto back = ObjectFromXML(xml, *c.derived, c.registry);
    EXPECT_FALSE(back->IsStored(QStringLiteral("Count")));
    // A nil element reads back as a null value.
    EXPECT_EQ(back->Get<std::unique_ptr<TXSDateTime>>(QStringLiteral("When")), nullptr);
}

TEST_F(SoapXmlTest, ReadsADerivedClassNamedByXsiType) {
    TRemotable node(*c.node);
    const QString xml = QStringLiteral(
        "<t:Node xmlns:t=\"urn:test-contract\" "
        "xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\">"
        "<t:Child><t:Child i:nil=\"true\"/></t:Child></t:Node>");
    // The inner Child is nil: it counts as stored yet holds no object, while the outer one holds a
    // Node.
    const auto back = ObjectFromXML(xml, *c.node, c.registry);
    const auto& child = back->Get<std::unique_ptr<TRemotable>>(QStringLiteral("Child"));
    ASSERT_NE(child, nullptr);
    EXPECT_TRUE(child->IsStored(QStringLiteral("Child")));
    EXPECT_EQ(child->Get<std::unique_ptr<TRemotable>>(QStringLiteral("Child")), nullptr);

    // The element class written where its type class is declared carries xsi:type.
    TRemotable holder(*c.derived);
    auto inner = std::make_unique<TRemotable>(*c.item);
    holder.Write(QStringLiteral("Main"), std::move(inner));
    // A document written from a Derived2 object, read with the element class expected, yields an
    // object of the element class.
    const auto again = ObjectFromXML(ObjectToXML(holder, c.registry), *c.element, c.registry);
    EXPECT_EQ(&again->ClassType(), c.element.get());
}

TEST_F(SoapXmlTest, BadDocumentsGetAClearErrorAndLeaveNothingBehind) {
    const QString head = QStringLiteral(
        "<t:Derived xmlns:t=\"urn:test-contract\" "
        "xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\">");
    const QString tail = QStringLiteral("</t:Derived>");
    // Each body goes between head and tail, and the error text must contain the given fragment.
    const struct {
        const char* body;
        const char* message;
    } cases[] = {
        {"<t:Unknown>1</t:Unknown>", "has no member Unknown"},
        {"<t:Count>abc</t:Count>", "'abc' is not a Integer"},
        {"<t:Count>2147483648</t:Count>", "is not a Integer"},
        {"<t:Tiny>256</t:Tiny>", "is not a Byte"},
        {"<t:Flag>yes</t:Flag>", "is not a Boolean"},
        {"<t:Hue>Purple</t:Hue>", "not a literal of Color"},
        {"<t:Amount>1234567890123456789012345678901234567890</t:Amount>", "38 significant"},
        {"<t:When>2024-02-30T00:00:00</t:When>", "no such date"},
        {"<t:Count>1</t:Count><t:Count>2</t:Count>", "appears twice"},
        {"<t:Count><t:x/></t:Count>", "XML line"},
        {"<t:Items><t:Other/></t:Items>", "expected an item Item"},
        {"<Count>1</Count>", "namespace"},
        {"<t:Body>!!!</t:Body>", "base64"},
        {"<t:Main i:type=\"t:Node\"/>", "is not a Item2"},
        {"<t:Count>1</t:Count", "XML line"},
        {"stray text", "unexpected text"},
    };
    // Taken once and checked after every case: a failed read must release whatever it had built so
    // far.
    const int live = TRemotable::LiveCount();
    for (const auto& bad : cases) {
        const QString xml = head + QString::fromUtf8(bad.body) + tail;
        try {
            ObjectFromXML(xml, *c.derived, c.registry);
            // Reached only when the read did not throw.
            ADD_FAILURE() << "accepted: " << bad.body;
        } catch (const ESOAPDomConvertError& e) {
            EXPECT_NE(std::string(e.what()).find(bad.message), std::string::npos)
                << bad.body << " -> " << e.what();
        }
        EXPECT_EQ(TRemotable::LiveCount(), live) << bad.body;
    }
    // A Node root where Derived is expected is refused, and so is an empty text.
    EXPECT_THROW(ObjectFromXML(QStringLiteral("<t:Node xmlns:t=\"urn:test-contract\"/>"),
                               *c.derived, c.registry),
                 ESOAPDomConvertError);
    EXPECT_THROW(ObjectFromXML(QString(), *c.derived, c.registry), ESOAPDomConvertError);
}

TEST_F(SoapXmlTest, MissingMembersEmptyArraysAndDatesWithoutZoneAreAccepted) {
    // Only three members are present; When has no zone, Items is an empty element and Tags has no
    // content.
    const QString xml = QStringLiteral(
        "<t:Derived xmlns:t=\"urn:test-contract\">"
        "<t:When>2024-03-01T08:30:00</t:When><t:Items/><t:Tags></t:Tags></t:Derived>");
    const auto back = ObjectFromXML(xml, *c.derived, c.registry);
    EXPECT_FALSE(back->Get<std::unique_ptr<TXSDateTime>>(QStringLiteral("When"))
                     ->UtcOffsetMinutes()
                     .has_value());
    // Even an empty array element marks its member stored, while an absent member like Name stays
    // unstored.
    EXPECT_TRUE(back->IsStored(QStringLiteral("Items")));
    EXPECT_TRUE(back->Get<ObjectArray>(QStringLiteral("Items")).empty());
    EXPECT_TRUE(back->Get<TextArray>(QStringLiteral("Tags")).empty());
    EXPECT_FALSE(back->IsStored(QStringLiteral("Name")));
}

TEST_F(SoapXmlTest, RefusesNestingDeeperThanTheLimit) {
    // The root plus depth - 1 nested Child elements give a document exactly depth levels deep:
    // nested(3) is Node, Child, Child.
    auto nested = [](int depth) {
        QString xml = QStringLiteral("<t:Node xmlns:t=\"urn:test-contract\">");
        for (int i = 1; i < depth; ++i) {
            xml += QStringLiteral("<t:Child>");
        }
        for (int i = 1; i < depth; ++i) {
            xml += QStringLiteral("</t:Child>");
        }
        return xml + QStringLiteral("</t:Node>");
    };
    // Exactly kMaxXMLDepth levels is accepted; one more is refused.
    EXPECT_NO_THROW(ObjectFromXML(nested(kMaxXMLDepth), *c.node, c.registry));
    // Taken after the accepted read, whose result is already destroyed.
    const int live = TRemotable::LiveCount();
    EXPECT_THROW(ObjectFromXML(nested(kMaxXMLDepth + 1), *c.node, c.registry),
                 ESOAPDomConvertError);
    // A very deep document is refused the same way, and neither refusal leaves objects alive.
    EXPECT_THROW(ObjectFromXML(nested(100000), *c.node, c.registry), ESOAPDomConvertError);
    EXPECT_EQ(TRemotable::LiveCount(), live);
}

TEST_F(SoapXmlTest, RefusesToWriteAClassThatIsNotRegistered) {
    // A class that has no registration in the contract's registry, so the writer has no name for
    // it and throws.
    ClassInfo loose(QStringLiteral("Loose"), nullptr);
    loose.Finish();
    EXPECT_THROW(ObjectToXML(TRemotable(loose), c.registry), ESOAPDomConvertError);
}

}  // namespace
}  // namespace kavro::platform::soap::test
