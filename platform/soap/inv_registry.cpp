/*
 * Keeps one registration record per interface descriptor. A record is found by a linear search on
 * the descriptor's address and created on first use. Every register call is also appended to a
 * call log with a short detail text. Repeated calls update or extend the same record.
 */
#include "platform/soap/inv_registry.h"

#include <algorithm>

namespace kavro::platform::soap {

bool TInterfaceRegistration::HasOption(TInvokeOption option) const {
    return std::find(options.begin(), options.end(), option) != options.end();
}

// Records are told apart by address, so two descriptors with the same name or GUID get separate
// records. New records go to the back of a deque, which keeps references to earlier records valid.
TInterfaceRegistration& TInvokableClassRegistry::Entry(const InterfaceInfo& intf) {
    for (TInterfaceRegistration& entry : interfaces_) {
        if (entry.intf == &intf) {
            return entry;
        }
    }
    TInterfaceRegistration entry;
    entry.intf = &intf;
    interfaces_.push_back(std::move(entry));
    return interfaces_.back();
}

void TInvokableClassRegistry::RegisterInterface(const InterfaceInfo& intf, const QString& nameSpace,
                                                const QString& wsdlEncoding,
                                                const QString& documentation,
                                                const QString& externalName) {
    TInterfaceRegistration& entry = Entry(intf);
    // Registering an interface again overwrites all four texts with the latest values.
    entry.nameSpace = nameSpace;
    entry.wsdlEncoding = wsdlEncoding;
    entry.documentation = documentation;
    entry.externalName = externalName;
    calls_.push_back({CallKind::RegisterInterface, &intf, nameSpace});
}

void TInvokableClassRegistry::RegisterDefaultSOAPAction(const InterfaceInfo& intf,
                                                        const QString& action) {
    // Setting the optional marks the action as registered even when the text is empty.
    Entry(intf).defaultSOAPAction = action;
    calls_.push_back({CallKind::RegisterDefaultSOAPAction, &intf, action});
}

void TInvokableClassRegistry::RegisterInvokeOptions(const InterfaceInfo& intf,
                                                    TInvokeOption option) {
    TInterfaceRegistration& entry = Entry(intf);
    // An option is stored only once, but each call is still logged.
    if (!entry.HasOption(option)) {
        entry.options.push_back(option);
    }
    calls_.push_back({CallKind::RegisterInvokeOptions, &intf, QString()});
}

void TInvokableClassRegistry::RegisterMethodInfo(const InterfaceInfo& intf,
                                                 const QString& operation,
                                                 const QString& externalName,
                                                 const QString& attributes, std::uint32_t flags) {
    // Methods are appended without a duplicate check, so registering an operation twice keeps
    // both.
    Entry(intf).methods.push_back({operation, externalName, attributes, flags});
    calls_.push_back({CallKind::RegisterMethodInfo, &intf, operation});
}

void TInvokableClassRegistry::RegisterParamInfo(const InterfaceInfo& intf, const QString& operation,
                                                const QString& param, const QString& externalName,
                                                const QString& attributes, std::uint32_t flags) {
    Entry(intf).params.push_back({operation, param, externalName, attributes, flags});
    // The detail joins the operation and the parameter with a dot, for example GetItem.id.
    calls_.push_back({CallKind::RegisterParamInfo, &intf, operation + u'.' + param});
}

const TInterfaceRegistration* TInvokableClassRegistry::Find(const InterfaceInfo& intf) const {
    for (const TInterfaceRegistration& entry : interfaces_) {
        if (entry.intf == &intf) {
            return &entry;
        }
    }
    return nullptr;
}

std::vector<const TInterfaceRegistration*> TInvokableClassRegistry::FindByGuid(
    const QString& guid) const {
    std::vector<const TInterfaceRegistration*> found;
    for (const TInterfaceRegistration& entry : interfaces_) {
        // Every record has a descriptor because Entry sets it. All matches are returned in
        // registration order.
        if (entry.intf->guid.compare(guid, Qt::CaseInsensitive) == 0) {
            found.push_back(&entry);
        }
    }
    return found;
}

}  // namespace kavro::platform::soap
