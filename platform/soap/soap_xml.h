// Contract objects as XML: an object is written as the SOAP body element of its schema type and
// read back into a new object, using only what the remotable registry holds (namespaces, XML names,
// array item names) and the class's member table. Optional members never written are left out;
// absent objects of nillable members travel as xsi:nil; decimals and date-times take their XML
// Schema forms.
#pragma once

#include <QString>
#include <memory>

#include "platform/soap/rem_class_registry.h"
#include "platform/soap/remotable.h"

namespace kavro::platform::soap {

// Objects nest at most this deep in a document that is read.
inline constexpr int kMaxXMLDepth = 64;

// Raises ESOAPDomConvertError when the object's class (or a class inside it) is not registered.
QString ObjectToXML(const TRemotable& object, const TRemotableClassRegistry& registry);

// Reads one element of `classInfo`'s schema type. Unknown or repeated elements, values that do
// not fit their member's type, a root of another type, nesting deeper than kMaxXMLDepth and
// malformed XML raise ESOAPDomConvertError; members absent from the document keep their empty
// value and stay unstored.
std::unique_ptr<TRemotable> ObjectFromXML(const QString& xml, const ClassInfo& classInfo,
                                          const TRemotableClassRegistry& registry);

}  // namespace kavro::platform::soap
