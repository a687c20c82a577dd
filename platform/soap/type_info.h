// What the SOAP run time knows of a contract's types: scalar types, enumerations, array types,
// named text types and remotable classes with their member tables. Contract units build these
// descriptors from their catalogues; objects (TRemotable) and the registries refer to them.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

namespace kavro::platform::soap {

enum class TypeKind {
    String,      // Unicode text ("string")
    WideString,  // Unicode text (older contracts)
    Integer,     // signed 32-bit
    SmallInt,    // signed 16-bit
    Byte,        // unsigned 8-bit
    Int64,
    Double,
    Boolean,
    Variant,      // any scalar (items of ArrayOfanyType, data-provider operations)
    Decimal,      // TXSDecimal, an owned object
    DateTime,     // TXSDateTime, an owned object
    XMLDocument,  // IXMLDocument, a counted reference
    Enumeration,
    NamedText,  // a text type registered under a name of its own
    Array,
    Class,
};

// Schema flags of a member, an operation result or a parameter.
namespace xs_flags {
inline constexpr std::uint32_t kOptional = 1;
inline constexpr std::uint32_t kUnbounded = 2;
inline constexpr std::uint32_t kNillable = 4;
inline constexpr std::uint32_t kUnqualified = 8;
inline constexpr std::uint32_t kReference = 128;
}  // namespace xs_flags

class XSTypeInfo {
  public:
    XSTypeInfo(TypeKind kind, QString name) : kind_(kind), name_(std::move(name)) {}
    virtual ~XSTypeInfo() = default;
    XSTypeInfo(const XSTypeInfo&) = delete;
    XSTypeInfo& operator=(const XSTypeInfo&) = delete;

    TypeKind Kind() const { return kind_; }
    const QString& Name() const { return name_; }
    // Text, numbers, Booleans, enumerations and variants: held by value in their member.
    bool IsScalar() const;

  private:
    TypeKind kind_;
    QString name_;
};

// The built-in type of a name ("string", "Integer", "TXSDecimal", ...); null for other names.
const XSTypeInfo* BuiltinType(const QString& name);

class EnumInfo final : public XSTypeInfo {
  public:
    EnumInfo(QString name, QStringList literals)
        : XSTypeInfo(TypeKind::Enumeration, std::move(name)), literals_(std::move(literals)) {}
    const QStringList& Literals() const { return literals_; }
    // The ordinal of a literal; -1 when the enumeration has no such literal.
    int OrdinalOf(const QString& literal) const { return int(literals_.indexOf(literal)); }

  private:
    QStringList literals_;
};

class NamedTextInfo final : public XSTypeInfo {
  public:
    explicit NamedTextInfo(QString name) : XSTypeInfo(TypeKind::NamedText, std::move(name)) {}
};

// A dynamic array of one item type. A byte array (StreamBody) has the item type Byte.
class ArrayInfo final : public XSTypeInfo {
  public:
    ArrayInfo(QString name, const XSTypeInfo* item)
        : XSTypeInfo(TypeKind::Array, std::move(name)), item_(item) {}
    const XSTypeInfo& ItemType() const { return *item_; }

  private:
    const XSTypeInfo* item_;
};

class ClassInfo;

struct MemberInfo {
    QString name;
    const XSTypeInfo* type = nullptr;
    std::uint32_t flags = 0;
    const ClassInfo* declaredBy = nullptr;
    int index = 0;  // position among all members of the object, base members first

    bool IsOptional() const { return flags & xs_flags::kOptional; }
    bool IsNillable() const { return flags & xs_flags::kNillable; }
};

// A remotable class: a type class holding members, or an element class that derives from its type
// class and adds nothing. Members are kept in schema order, base members first.
class ClassInfo final : public XSTypeInfo {
  public:
    // `base` is null for a class derived directly from TRemotable.
    ClassInfo(QString name, const ClassInfo* base)
        : XSTypeInfo(TypeKind::Class, std::move(name)), base_(base) {}

    const ClassInfo* Base() const { return base_; }
    // Declares the class's own members in order; Finish then lays out the whole table, once the
    // base class is finished. Objects are made only of finished classes.
    void AddMember(QString name, const XSTypeInfo* type, std::uint32_t flags);
    void Finish();

    // Every member, base members first.
    const std::vector<MemberInfo>& Members() const { return members_; }
    const std::vector<MemberInfo>& OwnMembers() const { return own_; }
    const MemberInfo* FindMember(const QString& name) const;
    // True when `other` is this class or derives from it.
    bool IsAncestorOf(const ClassInfo& other) const;

  private:
    const ClassInfo* base_;
    std::vector<MemberInfo> own_;
    std::vector<MemberInfo> members_;
};

// A service interface: a name, a GUID and its operations. Two interfaces may share name and GUID
// and still be distinct types.
struct ParamInfo {
    enum class Direction { In, InOut, Out };
    QString name;
    const XSTypeInfo* type = nullptr;
    Direction direction = Direction::In;
    bool nillable = false;  // the schema lets the element carry nil
};

struct OperationInfo {
    QString name;
    std::vector<ParamInfo> params;
    const XSTypeInfo* result = nullptr;  // null: the operation returns nothing
};

struct InterfaceInfo;

// The invokable base interface every service interface derives from.
const InterfaceInfo& IInvokable();

struct InterfaceInfo {
    QString name;
    QString guid;  // "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}"
    QString unit;
    std::vector<OperationInfo> operations;
    const InterfaceInfo* base = &IInvokable();  // null only for IInvokable itself
};

}  // namespace kavro::platform::soap
