// A small contract of our own, registered in a registry of its own: a base class with one member of
// every scalar kind, a derived class with object members and arrays, its element class, an array
// type, an enumeration and a self-nesting class.
#pragma once

#include <QString>
#include <memory>
#include <ostream>
#include <vector>

#include "platform/soap/rem_class_registry.h"
#include "platform/soap/remotable.h"
#include "platform/soap/type_info.h"

// Test failures show texts as texts.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace kavro::platform::soap::test {

inline constexpr char kNs[] = "urn:test-contract";

struct SmallContract {
    SmallContract();

    const XSTypeInfo& Builtin(const char* name) const { return *BuiltinType(QLatin1String(name)); }

    std::unique_ptr<EnumInfo> color;
    std::unique_ptr<ClassInfo> item;      // Item: Code (Integer, opt)
    std::unique_ptr<ArrayInfo> items;     // ArrayOfItem
    std::unique_ptr<ArrayInfo> texts;     // ArrayOfstring
    std::unique_ptr<ArrayInfo> numbers;   // ArrayOfint
    std::unique_ptr<ArrayInfo> colors;    // ArrayOfColor
    std::unique_ptr<ArrayInfo> anything;  // ArrayOfanyType
    std::unique_ptr<ArrayInfo> stream;    // StreamBody
    std::unique_ptr<ClassInfo> base;      // Base2: every scalar kind
    std::unique_ptr<ClassInfo> derived;   // Derived2 : Base2: objects and arrays
    std::unique_ptr<ClassInfo> element;   // Derived : Derived2
    std::unique_ptr<ClassInfo> node;      // Node: Child (Node, opt+nil)
    TRemotableClassRegistry registry;
};

}  // namespace kavro::platform::soap::test
