// The invokable interface registry: what each service interface was registered with (namespace,
// WSDL encoding, default SOAP action, invoke options, operation and parameter information). Every
// call is also kept in order, as made. Repeated names and GUIDs are accepted: an interface is told
// apart by its descriptor, not by its name or GUID.
#pragma once

#include <QString>
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include "platform/soap/type_info.h"

namespace kavro::platform::soap {

enum class TInvokeOption { ioDocument, ioLiteral, ioHasDefaultSOAPAction };

struct TParamRegistration {
    QString operation;
    QString param;
    QString externalName;
    QString attributes;  // e.g. [Namespace="...", ArrayItemName="..."]; may be empty
    std::uint32_t flags = 0;
};

struct TMethodRegistration {
    QString operation;
    QString externalName;
    QString attributes;  // [ReturnName="..."]
    std::uint32_t flags = 0;
};

struct TInterfaceRegistration {
    const InterfaceInfo* intf = nullptr;
    QString nameSpace;
    QString wsdlEncoding;
    QString documentation;
    QString externalName;
    std::optional<QString> defaultSOAPAction;  // empty optional: never registered
    std::vector<TInvokeOption> options;
    std::vector<TMethodRegistration> methods;
    std::vector<TParamRegistration> params;

    bool HasOption(TInvokeOption option) const;
};

class TInvokableClassRegistry {
  public:
    enum class CallKind {
        RegisterInterface,
        RegisterDefaultSOAPAction,
        RegisterInvokeOptions,
        RegisterMethodInfo,
        RegisterParamInfo
    };
    struct Call {
        CallKind kind;
        const InterfaceInfo* intf;
        QString detail;  // the namespace, action, operation or "operation.parameter"
    };

    void RegisterInterface(const InterfaceInfo& intf, const QString& nameSpace,
                           const QString& wsdlEncoding, const QString& documentation = QString(),
                           const QString& externalName = QString());
    void RegisterDefaultSOAPAction(const InterfaceInfo& intf, const QString& action);
    void RegisterInvokeOptions(const InterfaceInfo& intf, TInvokeOption option);
    void RegisterMethodInfo(const InterfaceInfo& intf, const QString& operation,
                            const QString& externalName, const QString& attributes,
                            std::uint32_t flags);
    void RegisterParamInfo(const InterfaceInfo& intf, const QString& operation,
                           const QString& param, const QString& externalName,
                           const QString& attributes, std::uint32_t flags);

    // Registered interfaces in the order of their first registration; entries stay where they are
    // as more are registered.
    const std::deque<TInterfaceRegistration>& Interfaces() const { return interfaces_; }
    const TInterfaceRegistration* Find(const InterfaceInfo& intf) const;
    // Every interface registered under this GUID (the comparison ignores case).
    std::vector<const TInterfaceRegistration*> FindByGuid(const QString& guid) const;
    const std::vector<Call>& Calls() const { return calls_; }

  private:
    TInterfaceRegistration& Entry(const InterfaceInfo& intf);

    std::deque<TInterfaceRegistration> interfaces_;
    std::vector<Call> calls_;
};

}  // namespace kavro::platform::soap
