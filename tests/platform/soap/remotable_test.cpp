// Contract objects: empty at creation, Specified flags set by writing optional members, values
// checked against the member table, and everything owned released on destruction.
#include <gtest/gtest.h>

#include "platform/soap/remotable.h"
#include "platform/soap/soap_error.h"
#include "soap_fixture.h"

namespace kavro::platform::soap::test {
namespace {

// Counts of live owned objects, to show what a destruction released.
struct Live {
    // Each field is read when a Live is constructed, so a default-constructed Live taken later can
    // be compared with an earlier one.
    int objects = TRemotable::LiveCount();
    int decimals = TXSDecimal::LiveCount();
    int dateTimes = TXSDateTime::LiveCount();
    bool operator==(const Live&) const = default;
};

// Builds an Item2 with its optional Code set, handing ownership to the caller.
std::unique_ptr<TRemotable> NewItem(const SmallContract& c, int code) {
    auto item = std::make_unique<TRemotable>(*c.item);
    item->Write(QStringLiteral("Code"), std::int32_t(code));
    return item;
}

class RemotableTest : public ::testing::Test {
  protected:
    SmallContract c;
};

// Only members without the optional bit count as stored in a fresh object; every value starts at
// its type's default, with null for objects and documents and an empty array.
TEST_F(RemotableTest, ANewObjectHasEmptyMembersAndStoresOnlyItsNonOptionalOnes) {
    TRemotable object(*c.derived);
    for (const MemberInfo& member : c.derived->Members()) {
        EXPECT_EQ(object.IsStored(member), !member.IsOptional()) << member.name.toStdString();
    }
    EXPECT_EQ(object.Get<QString>(QStringLiteral("Name")), QString());
    EXPECT_EQ(object.Get<std::int32_t>(QStringLiteral("Count")), 0);
    EXPECT_FALSE(object.Get<bool>(QStringLiteral("Flag")));
    EXPECT_EQ(object.Get<EnumValue>(QStringLiteral("Hue")).ordinal, 0);
    EXPECT_EQ(object.Get<std::unique_ptr<TXSDecimal>>(QStringLiteral("Amount")), nullptr);
    EXPECT_TRUE(object.Get<ObjectArray>(QStringLiteral("Items")).empty());
    EXPECT_EQ(object.Get<IXMLDocument>(QStringLiteral("Schema")), nullptr);
}

// Writing any value, defaults included, marks the member stored; only a member never written, like
// Big, stays unstored.
TEST_F(RemotableTest, WritingAnEmptyValueStillMarksAnOptionalMemberStoredForGood) {
    TRemotable object(*c.derived);
    object.Write(QStringLiteral("Name"), QString());
    object.Write(QStringLiteral("Count"), std::int32_t(0));
    object.Write(QStringLiteral("Flag"), false);
    object.Write(QStringLiteral("Main"), std::unique_ptr<TRemotable>());
    for (const char* name : {"Name", "Count", "Flag", "Main"}) {
        EXPECT_TRUE(object.IsStored(QLatin1String(name))) << name;
    }
    EXPECT_FALSE(object.IsStored(QStringLiteral("Big")));
    // A later write changes the value and keeps the member stored.
    object.Write(QStringLiteral("Count"), std::int32_t(7));
    EXPECT_EQ(object.Get<std::int32_t>(QStringLiteral("Count")), 7);
    EXPECT_TRUE(object.IsStored(QStringLiteral("Count")));
}

// Each refused call throws ESOAPDomConvertError and leaves the object as it was, as the unchanged
// Count shows at the end.
TEST_F(RemotableTest, RefusesUnknownMembersAndValuesOfAnotherTypeWithoutChangingAnything) {
    TRemotable object(*c.derived);
    object.Write(QStringLiteral("Count"), std::int32_t(3));
    EXPECT_THROW(object.Write(QStringLiteral("Nope"), QString()), ESOAPDomConvertError);
    EXPECT_THROW(object.Read(QStringLiteral("Nope")), ESOAPDomConvertError);
    // Count is declared Integer, so an int64 value is refused even when it holds the same number.
    EXPECT_THROW(object.Write(QStringLiteral("Count"), std::int64_t(3)), ESOAPDomConvertError);
    EXPECT_THROW(object.Write(QStringLiteral("Big"), QStringLiteral("3")), ESOAPDomConvertError);
    EXPECT_FALSE(object.IsStored(QStringLiteral("Big")));
    // Color has three literals, so only ordinals 0 to 2 are accepted and 3 is refused.
    EXPECT_THROW(object.Write(QStringLiteral("Hue"), EnumValue{3}), ESOAPDomConvertError);
    // An object of another class, in a member or in an array slot.
    EXPECT_THROW(object.Write(QStringLiteral("Main"), std::make_unique<TRemotable>(*c.node)),
                 ESOAPDomConvertError);
    ObjectArray wrongItems;
    // Array slots are checked by class one by one: an array of Item2 refuses a Node object.
    wrongItems.push_back(std::make_unique<TRemotable>(*c.node));
    EXPECT_THROW(object.Write(QStringLiteral("Items"), std::move(wrongItems)),
                 ESOAPDomConvertError);
    EXPECT_EQ(object.Get<std::int32_t>(QStringLiteral("Count")), 3);
    // Reading is checked too: Count cannot be read as a text.
    EXPECT_THROW(object.Get<QString>(QStringLiteral("Count")), ESOAPDomConvertError);
}

// The element class has no members of its own, so everything written here belongs to Derived2 and
// Base2, and destruction must still release it.
TEST_F(RemotableTest, DestructionReleasesEveryOwnedObjectIncludingThoseOfTheBaseClass) {
    const Live before;
    {
        TRemotable object(*c.element);
        object.Write(QStringLiteral("Amount"),
                     std::make_unique<TXSDecimal>(TXSDecimal::FromXSText(QStringLiteral("1.5"))));
        object.Write(QStringLiteral("When"), std::make_unique<TXSDateTime>());
        object.Write(QStringLiteral("Main"), NewItem(c, 1));
        ObjectArray items;
        items.push_back(NewItem(c, 2));
        items.push_back(nullptr);  // an empty slot is passed over
        items.push_back(NewItem(c, 3));
        object.Write(QStringLiteral("Items"), std::move(items));
        object.Write(QStringLiteral("Schema"),
                     std::make_shared<const TXMLDocument>(QStringLiteral("<xs:schema "
                                                                         "xmlns:xs=\"x\"/>")));
        // Four objects: Main, the two non-null items (the null slot adds none) and the object
        // itself.
        EXPECT_EQ(TRemotable::LiveCount(), before.objects + 4);
        EXPECT_EQ(TXSDecimal::LiveCount(), before.decimals + 1);
        EXPECT_EQ(TXSDateTime::LiveCount(), before.dateTimes + 1);
    }
    EXPECT_EQ(Live(), before);
}

TEST_F(RemotableTest, AnObjectWhoseMembersWereNeverSetIsDestroyedCleanly) {
    const Live before;
    { TRemotable object(*c.element); }
    EXPECT_EQ(Live(), before);
}

// Writing a new item first adds one object and releasing the old one removes one, so the live
// count ends where it was.
TEST_F(RemotableTest, ReplacingAnObjectMemberReleasesTheOldObject) {
    TRemotable object(*c.derived);
    object.Write(QStringLiteral("Main"), NewItem(c, 1));
    const int live = TRemotable::LiveCount();
    object.Write(QStringLiteral("Main"), NewItem(c, 2));
    EXPECT_EQ(TRemotable::LiveCount(), live);
    // Get returns a reference to the owning pointer held by the object, not a copy of the item.
    const auto& main = object.Get<std::unique_ptr<TRemotable>>(QStringLiteral("Main"));
    EXPECT_EQ(main->Get<std::int32_t>(QStringLiteral("Code")), 2);
}

TEST_F(RemotableTest, AnXMLDocumentMemberHoldsOneReference) {
    auto document = std::make_shared<const TXMLDocument>(QStringLiteral("<schema/>"));
    {
        TRemotable object(*c.derived);
        // The member holds a share of the document, raising its use count from 1 to 2, and gives
        // it up when the object is destroyed.
        object.Write(QStringLiteral("Schema"), IXMLDocument(document));
        EXPECT_EQ(document.use_count(), 2);
    }
    EXPECT_EQ(document.use_count(), 1);
    // Construction parses the text and throws on mismatched tags, on two root elements and on an
    // empty text.
    EXPECT_THROW(TXMLDocument(QStringLiteral("<a><b></a>")), ESOAPDomConvertError);
    EXPECT_THROW(TXMLDocument(QStringLiteral("<a/><b/>")), ESOAPDomConvertError);
    EXPECT_THROW(TXMLDocument{QString()}, ESOAPDomConvertError);
}

}  // namespace
}  // namespace kavro::platform::soap::test
