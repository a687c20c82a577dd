// The remotable type registry: under which namespace and XML name each class, array type,
// enumeration and named text type travels, and the element names of the items of array members.
// Every call is kept in order. A name may be registered many times (a type class and its element
// class share their schema name); a lookup by name answers with the first registration.
#pragma once

#include <QString>
#include <deque>
#include <vector>

#include "platform/soap/type_info.h"

namespace kavro::platform::soap {

enum class TObjMultiOptions { ocDefault, ocMultiRef, ocNoMultiRef };

struct TRemRegEntry {
    const XSTypeInfo* type = nullptr;
    QString nameSpace;
    QString name;          // the name it was registered under (the class name)
    QString externalName;  // the schema name when it differs from `name`, else empty
    bool isScalar = false;
    TObjMultiOptions multiRef = TObjMultiOptions::ocDefault;

    // The name the type has in XML documents.
    const QString& XMLName() const { return externalName.isEmpty() ? name : externalName; }
};

struct TExternalPropName {
    const ClassInfo* classInfo = nullptr;
    QString member;
    QString attributes;  // [ArrayItemName="..."]
};

class TRemotableClassRegistry {
  public:
    enum class CallKind { RegisterXSClass, RegisterXSInfo, RegisterExternalPropName };
    struct Call {
        CallKind kind;
        const XSTypeInfo* type;
        QString detail;  // registered name, or the member name
    };

    void RegisterXSClass(const ClassInfo& classInfo, const QString& nameSpace, const QString& name,
                         const QString& externalName, bool isScalar = false,
                         TObjMultiOptions multiRef = TObjMultiOptions::ocDefault);
    void RegisterXSInfo(const XSTypeInfo& type, const QString& nameSpace, const QString& name,
                        const QString& externalName);
    void RegisterExternalPropName(const ClassInfo& classInfo, const QString& member,
                                  const QString& attributes);

    const std::deque<TRemRegEntry>& Entries() const { return entries_; }
    const std::vector<TExternalPropName>& PropNames() const { return propNames_; }
    const std::vector<Call>& Calls() const { return calls_; }

    // The first registration of this very type; null when it was never registered.
    const TRemRegEntry* Find(const XSTypeInfo& type) const;
    // The first type registered under this namespace and XML name.
    const TRemRegEntry* FindByXMLName(const QString& nameSpace, const QString& xmlName) const;
    // ArrayItemName registered for a member of this class or of a base class; empty if none.
    QString ArrayItemName(const ClassInfo& classInfo, const QString& member) const;

  private:
    std::deque<TRemRegEntry> entries_;
    std::vector<TExternalPropName> propNames_;
    std::vector<Call> calls_;
};

// The value of one key of an attribute text ([ReturnName="x", Namespace="y"]); empty if absent.
QString AttributeValue(const QString& attributes, const QString& key);

}  // namespace kavro::platform::soap
