/*
 * Gives each remotable object one value per member of its class. Each value sits in a variant
 * whose alternative is fixed by the member's type. The constructor fills every member with the
 * empty value of that alternative, and writes check that a value fits the declared type before
 * storing it. The destructor releases owned objects, decimals, date-times and documents level by
 * level, from the class down to its bases. A count of live instances is kept.
 */
#include "platform/soap/remotable.h"

#include <type_traits>
#include <utility>

#include "platform/soap/soap_error.h"

namespace kavro::platform::soap {

namespace {

// Raised by each constructor and lowered by each destructor; LiveCount reports it.
int liveObjects = 0;

template <class T, class Variant>
struct AlternativeIndex;
template <class T, class... Ts>
struct AlternativeIndex<T, std::variant<Ts...>> {
    // Scans the alternatives at compile time for the first one exactly equal to T and gives its
    // index.
    static constexpr std::size_t value = [] {
        constexpr bool same[] = {std::is_same_v<T, Ts>...};
        std::size_t i = 0;
        while (!same[i]) {
            ++i;
        }
        return i;
    }();
};

template <class T>
constexpr std::size_t IndexOf() {
    return AlternativeIndex<T, MemberValue>::value;
}

// Which alternative of MemberValue a type's values take.

std::size_t AlternativeOf(const XSTypeInfo& type) {
    switch (type.Kind()) {
        case TypeKind::String:
        case TypeKind::WideString:
        case TypeKind::NamedText:
            return IndexOf<QString>();
        case TypeKind::Integer:
            return IndexOf<std::int32_t>();
        case TypeKind::SmallInt:
            return IndexOf<std::int16_t>();
        case TypeKind::Byte:
            return IndexOf<std::uint8_t>();
        case TypeKind::Int64:
            return IndexOf<std::int64_t>();
        case TypeKind::Double:
            return IndexOf<double>();
        case TypeKind::Boolean:
            return IndexOf<bool>();
        case TypeKind::Enumeration:
            return IndexOf<EnumValue>();
        case TypeKind::Variant:
            return IndexOf<QVariant>();
        case TypeKind::Decimal:
            return IndexOf<std::unique_ptr<TXSDecimal>>();
        case TypeKind::DateTime:
            return IndexOf<std::unique_ptr<TXSDateTime>>();
        case TypeKind::XMLDocument:
            return IndexOf<IXMLDocument>();
        case TypeKind::Class:
            return IndexOf<std::unique_ptr<TRemotable>>();
        case TypeKind::Array:
            break;
    }
    // An array type chooses its alternative by its item type.
    const XSTypeInfo& item = static_cast<const ArrayInfo&>(type).ItemType();
    switch (item.Kind()) {
        case TypeKind::Class:
            return IndexOf<ObjectArray>();
        case TypeKind::Integer:
            return IndexOf<IntArray>();
        case TypeKind::Enumeration:
            return IndexOf<EnumArray>();
        case TypeKind::Variant:
            return IndexOf<VariantArray>();
        case TypeKind::Byte:
            return IndexOf<ByteArray>();
        // Item kinds not listed, such as strings or doubles, are held as text arrays.
        default:
            return IndexOf<TextArray>();
    }
}

template <std::size_t... I>
MemberValue MakeAlternative(std::size_t index, std::index_sequence<I...>) {
    // The variant starts on its first alternative. The fold then emplaces only the alternative
    // whose position equals index.
    MemberValue value;
    ((I == index ? void(value.emplace<I>()) : void()), ...);
    return value;
}

}  // namespace

MemberValue EmptyValue(const XSTypeInfo& type) {
    // Each member therefore starts as a default-constructed value of its alternative, such as a
    // null object pointer or an empty array.
    return MakeAlternative(AlternativeOf(type),
                           std::make_index_sequence<std::variant_size_v<MemberValue>>());
}

bool FitsType(const XSTypeInfo& type, const MemberValue& value) {
    // The alternative must match first. Only objects, object arrays and enumerations get further
    // checks.
    if (value.index() != AlternativeOf(type)) {
        return false;
    }
    auto fitsClass = [](const XSTypeInfo& declared, const TRemotable* object) {
        // A null object is accepted. Otherwise the declared class's IsAncestorOf must hold for the
        // object's class.
        return !object || static_cast<const ClassInfo&>(declared).IsAncestorOf(object->ClassType());
    };
    if (const auto* object = std::get_if<std::unique_ptr<TRemotable>>(&value)) {
        return fitsClass(type, object->get());
    }
    if (const auto* items = std::get_if<ObjectArray>(&value)) {
        const XSTypeInfo& itemType = static_cast<const ArrayInfo&>(type).ItemType();
        for (const auto& item : *items) {
            if (!fitsClass(itemType, item.get())) {
                return false;
            }
        }
    }
    if (const auto* literal = std::get_if<EnumValue>(&value)) {
        // An enumeration ordinal must lie within the literal count, for example 0 to 2 for three
        // literals.
        return literal->ordinal >= 0 &&
               literal->ordinal < static_cast<const EnumInfo&>(type).Literals().size();
    }
    return true;
}

TRemotable::TRemotable(const ClassInfo& classInfo) : class_(&classInfo) {
    const auto& members = class_->Members();
    values_.reserve(members.size());
    for (const MemberInfo& member : members) {
        values_.push_back(EmptyValue(*member.type));
    }
    // Optional members start unspecified and count as stored only after a write.
    specified_.assign(members.size(), false);
    ++liveObjects;
}

TRemotable::~TRemotable() {
    // Each level releases only the members it declared, starting with the most derived class.
    for (const ClassInfo* level = class_; level; level = level->Base()) {
        ReleaseOwned(*level);
    }
    --liveObjects;
}

void TRemotable::ReleaseOwned(const ClassInfo& level) {
    const auto& members = class_->Members();
    for (const MemberInfo& member : members) {
        if (member.declaredBy != &level) {
            continue;
        }
        // Object array items are destroyed before the single objects of the same level.
        if (auto* items = std::get_if<ObjectArray>(&values_[member.index])) {
            for (auto& slot : *items) {
                // Moving an item into a local destroys it at the end of the iteration.
                std::unique_ptr<TRemotable> item = std::move(slot);
            }
            items->clear();
        }
    }
    for (const MemberInfo& member : members) {
        if (member.declaredBy != &level) {
            continue;
        }
        MemberValue& value = values_[member.index];
        if (auto* object = std::get_if<std::unique_ptr<TRemotable>>(&value)) {
            // Taking the pointer out leaves the member null, and the object is destroyed when the
            // local goes out of scope.
            std::unique_ptr<TRemotable> taken = std::move(*object);
        } else if (auto* decimal = std::get_if<std::unique_ptr<TXSDecimal>>(&value)) {
            std::unique_ptr<TXSDecimal> taken = std::move(*decimal);
        } else if (auto* dateTime = std::get_if<std::unique_ptr<TXSDateTime>>(&value)) {
            std::unique_ptr<TXSDateTime> taken = std::move(*dateTime);
        } else if (auto* document = std::get_if<IXMLDocument>(&value)) {
            document->reset();
        }
    }
}

int TRemotable::LiveCount() {
    return liveObjects;
}

const MemberInfo& TRemotable::Member(const QString& name) const {
    if (const MemberInfo* member = class_->FindMember(name)) {
        return *member;
    }
    throw ESOAPDomConvertError(
        QStringLiteral("Class %1 has no member named %2").arg(class_->Name(), name));
}

void TRemotable::ThrowTypeMismatch(const QString& member) const {
    // Member looks the name up again, so an unknown member throws its own error before this
    // message is built.
    throw ESOAPDomConvertError(QStringLiteral("Member %1 of %2 holds a value of type %3")
                                   .arg(member, class_->Name(), Member(member).type->Name()));
}

const MemberValue& TRemotable::Read(const QString& member) const {
    return Read(Member(member));
}

void TRemotable::Write(const QString& member, MemberValue value) {
    Write(Member(member), std::move(value));
}

bool TRemotable::IsStored(const QString& member) const {
    return IsStored(Member(member));
}

void TRemotable::Write(const MemberInfo& member, MemberValue value) {
    // A value is rejected, and the member left unchanged, if it has the wrong alternative, a class
    // outside the declared one or an enumeration ordinal out of range.
    if (!FitsType(*member.type, value)) {
        throw ESOAPDomConvertError(QStringLiteral("Member %1 of %2 takes a value of type %3")
                                       .arg(member.name, class_->Name(), member.type->Name()));
    }
    values_[member.index] = std::move(value);
    if (member.IsOptional()) {
        // Only optional members track whether they were specified; required members always count
        // as stored.
        specified_[member.index] = true;
    }
}

bool TRemotable::IsStored(const MemberInfo& member) const {
    return !member.IsOptional() || specified_[member.index];
}

}  // namespace kavro::platform::soap
