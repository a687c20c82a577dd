/*
 * Appends type registrations and member attribute texts to lists and logs each call. Lookups scan
 * the lists from the front, so the earliest matching registration wins.
 */
#include "platform/soap/rem_class_registry.h"

#include <QRegularExpression>

namespace kavro::platform::soap {

void TRemotableClassRegistry::RegisterXSClass(const ClassInfo& classInfo, const QString& nameSpace,
                                              const QString& name, const QString& externalName,
                                              bool isScalar, TObjMultiOptions multiRef) {
    // There is no duplicate check, so a second registration adds another entry behind the first.
    entries_.push_back({&classInfo, nameSpace, name, externalName, isScalar, multiRef});
    calls_.push_back({CallKind::RegisterXSClass, &classInfo, name});
}

void TRemotableClassRegistry::RegisterXSInfo(const XSTypeInfo& type, const QString& nameSpace,
                                             const QString& name, const QString& externalName) {
    // Types that are not classes are recorded as non-scalar with default multi-reference handling.
    entries_.push_back({&type, nameSpace, name, externalName, false, TObjMultiOptions::ocDefault});
    calls_.push_back({CallKind::RegisterXSInfo, &type, name});
}

void TRemotableClassRegistry::RegisterExternalPropName(const ClassInfo& classInfo,
                                                       const QString& member,
                                                       const QString& attributes) {
    propNames_.push_back({&classInfo, member, attributes});
    calls_.push_back({CallKind::RegisterExternalPropName, &classInfo, member});
}

const TRemRegEntry* TRemotableClassRegistry::Find(const XSTypeInfo& type) const {
    for (const TRemRegEntry& entry : entries_) {
        if (entry.type == &type) {
            return &entry;
        }
    }
    return nullptr;
}

const TRemRegEntry* TRemotableClassRegistry::FindByXMLName(const QString& nameSpace,
                                                           const QString& xmlName) const {
    for (const TRemRegEntry& entry : entries_) {
        // Both the namespace and the XML name must match exactly. The XML name is the external
        // name when one was given.
        if (entry.nameSpace == nameSpace && entry.XMLName() == xmlName) {
            return &entry;
        }
    }
    return nullptr;
}

QString TRemotableClassRegistry::ArrayItemName(const ClassInfo& classInfo,
                                               const QString& member) const {
    // The class itself is searched before its bases, so a member registered on a derived class
    // hides a base class registration.
    for (const ClassInfo* c = &classInfo; c; c = c->Base()) {
        for (const TExternalPropName& prop : propNames_) {
            if (prop.classInfo == c && prop.member == member) {
                // The first record for the member decides. If its attributes lack ArrayItemName,
                // the result is empty and the bases are not searched.
                return AttributeValue(prop.attributes, QStringLiteral("ArrayItemName"));
            }
        }
    }
    return QString();
}

QString AttributeValue(const QString& attributes, const QString& key) {
    const QRegularExpression pattern(
        QStringLiteral(R"re((?:^\[|, )%1="([^"]*)")re").arg(QRegularExpression::escape(key)));
    const QRegularExpressionMatch match = pattern.match(attributes);
    return match.hasMatch() ? match.captured(1) : QString();
}

}  // namespace kavro::platform::soap
