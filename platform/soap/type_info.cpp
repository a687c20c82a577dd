/*
 * Builds and queries the type descriptors: the fixed table of built-in types, the root invokable
 * interface and the member tables of classes. A class collects its own members with AddMember.
 * Finish then lays out the full table by copying its base's finished table and appending the own
 * members with their final indexes, so a base must be finished before any class derived from it.
 */
#include "platform/soap/type_info.h"

#include <array>
#include <utility>

namespace kavro::platform::soap {

// Decimals, date-times and XML documents count as non-scalar along with arrays and classes; every
// other kind, enumerations and named text included, is scalar.
bool XSTypeInfo::IsScalar() const {
    switch (kind_) {
        case TypeKind::Decimal:
        case TypeKind::DateTime:
        case TypeKind::XMLDocument:
        case TypeKind::Array:
        case TypeKind::Class:
            return false;
        default:
            return true;
    }
}

// The table is a function-local static, so a returned pointer stays valid for the life of the
// process. Names compare exactly and case-sensitively: "string" finds the string type, "String"
// finds nothing.
const XSTypeInfo* BuiltinType(const QString& name) {
    static const std::array<XSTypeInfo, 12> builtins{{
        {TypeKind::String, QStringLiteral("string")},
        {TypeKind::WideString, QStringLiteral("WideString")},
        {TypeKind::Integer, QStringLiteral("Integer")},
        {TypeKind::SmallInt, QStringLiteral("SmallInt")},
        {TypeKind::Byte, QStringLiteral("Byte")},
        {TypeKind::Int64, QStringLiteral("Int64")},
        {TypeKind::Double, QStringLiteral("Double")},
        {TypeKind::Boolean, QStringLiteral("Boolean")},
        {TypeKind::Variant, QStringLiteral("Variant")},
        {TypeKind::Decimal, QStringLiteral("TXSDecimal")},
        {TypeKind::DateTime, QStringLiteral("TXSDateTime")},
        {TypeKind::XMLDocument, QStringLiteral("IXMLDocument")},
    }};
    for (const XSTypeInfo& type : builtins) {
        if (type.Name() == name) {
            return &type;
        }
    }
    return nullptr;
}

const InterfaceInfo& IInvokable() {
    static const InterfaceInfo invokable{QStringLiteral("IInvokable"), QString(), QString(), {},
                                         nullptr};
    return invokable;
}

// The index stays 0 here; only Finish gives the member its place in the whole table.
void ClassInfo::AddMember(QString name, const XSTypeInfo* type, std::uint32_t flags) {
    MemberInfo member;
    member.name = std::move(name);
    member.type = type;
    member.flags = flags;
    member.declaredBy = this;
    own_.push_back(std::move(member));
}

// Rebuilds the table from scratch on each call, so pointers from FindMember do not survive a later
// call. Example: a base with members a and b plus own member c gives a=0, b=1, c=2.
void ClassInfo::Finish() {
    members_ = base_ ? base_->members_ : std::vector<MemberInfo>();
    for (MemberInfo member : own_) {
        member.index = int(members_.size());
        members_.push_back(std::move(member));
    }
}

// Returns the first member of that name in table order, where base members come first.
const MemberInfo* ClassInfo::FindMember(const QString& name) const {
    for (const MemberInfo& member : members_) {
        if (member.name == name) {
            return &member;
        }
    }
    return nullptr;
}

// Walks the base chain upward from `other` and compares descriptors by identity, so a same-named
// descriptor outside the chain never matches.
bool ClassInfo::IsAncestorOf(const ClassInfo& other) const {
    for (const ClassInfo* c = &other; c; c = c->Base()) {
        if (c == this) {
            return true;
        }
    }
    return false;
}

}  // namespace kavro::platform::soap
