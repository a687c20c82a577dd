// TRemotable: an object of a contract class. Its members follow the class's member table: each is
// read, written and tested for storage by name, and an optional member remembers whether it was
// ever written (its Specified flag). An object owns the objects in its members and arrays.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstdint>
#include <memory>
#include <variant>
#include <vector>

#include "platform/soap/type_info.h"
#include "platform/soap/xml_document.h"
#include "platform/soap/xs_datetime.h"
#include "platform/soap/xs_decimal.h"

namespace kavro::platform::soap {

class TRemotable;

struct EnumValue {
    int ordinal = 0;
    bool operator==(const EnumValue&) const = default;
};

using ObjectArray = std::vector<std::unique_ptr<TRemotable>>;  // slots may be empty
using TextArray = QStringList;
using IntArray = QList<std::int32_t>;
using EnumArray = QList<EnumValue>;
using VariantArray = QVariantList;
using ByteArray = QByteArray;

// One member's value. Which alternative a member holds follows from its type; Write refuses any
// other. Object alternatives are owned; an empty pointer is an absent object.
using MemberValue =
    std::variant<QString, std::int32_t, std::int16_t, std::uint8_t, std::int64_t, double, bool,
                 EnumValue, QVariant, std::unique_ptr<TXSDecimal>, std::unique_ptr<TXSDateTime>,
                 IXMLDocument, std::unique_ptr<TRemotable>, ObjectArray, TextArray, IntArray,
                 EnumArray, VariantArray, ByteArray>;

// The empty value of a type: empty text, zero, false, the first literal, no object, no items.
MemberValue EmptyValue(const XSTypeInfo& type);
// Whether `value` is of the alternative that `type` holds (for objects also the class).
bool FitsType(const XSTypeInfo& type, const MemberValue& value);

class TRemotable {
  public:
    // A new object: every member empty, every Specified flag false.
    explicit TRemotable(const ClassInfo& classInfo);
    // Releases what the object owns, most derived class first: per class level its object arrays
    // (slot by slot) in member order, then its single objects and documents in member order.
    ~TRemotable();
    TRemotable(const TRemotable&) = delete;
    TRemotable& operator=(const TRemotable&) = delete;

    const ClassInfo& ClassType() const { return *class_; }

    // By member name; an unknown name raises ESOAPDomConvertError.
    const MemberValue& Read(const QString& member) const;
    // Stores the value (replacing, and so releasing, what the member held); an optional member is
    // then marked stored for good. A value of another type raises ESOAPDomConvertError.
    void Write(const QString& member, MemberValue value);
    // Optional members: whether they were written. Other members: always true.
    bool IsStored(const QString& member) const;

    const MemberValue& Read(const MemberInfo& member) const { return values_[member.index]; }
    void Write(const MemberInfo& member, MemberValue value);
    bool IsStored(const MemberInfo& member) const;

    // Typed reading for callers that know the member's type; raises ESOAPDomConvertError when the
    // member holds another type.
    template <class T>
    const T& Get(const QString& member) const {
        const MemberValue& value = Read(member);
        if (const T* held = std::get_if<T>(&value)) {
            return *held;
        }
        ThrowTypeMismatch(member);
    }

    // Objects of contract classes alive now.
    static int LiveCount();

  private:
    const MemberInfo& Member(const QString& name) const;
    [[noreturn]] void ThrowTypeMismatch(const QString& member) const;
    void ReleaseOwned(const ClassInfo& level);

    const ClassInfo* class_;
    std::vector<MemberValue> values_;
    std::vector<bool> specified_;
};

}  // namespace kavro::platform::soap
