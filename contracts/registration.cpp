/*
 * Feeds a catalogue to the two SOAP registries in three passes. First come every interface's
 * namespace, encoding, default action and style. Next comes the operation and parameter
 * information of interfaces marked wcf or listed. Last come the types, in catalogue order. Wcf
 * operations derive their entries from each operation's signature, while listed ones replay the
 * catalogue's method and param lines exactly as written.
 */
#include "contracts/registration.h"

#include <stdexcept>

namespace kavro::contracts {

using platform::soap::ArrayInfo;
using platform::soap::OperationInfo;
using platform::soap::ParamInfo;
using platform::soap::TInvokableClassRegistry;
using platform::soap::TInvokeOption;
using platform::soap::TRemotableClassRegistry;
using platform::soap::TypeKind;
namespace xs_flags = platform::soap::xs_flags;

namespace {

QString Attribute(const QString& key, const QString& value) {
    return QStringLiteral("%1=\"%2\"").arg(key, value);
}

// Joins the entries with a comma and a space inside brackets. Two entries give [Namespace="...",
// ArrayItemName="int"]; no entries give [].
QString Attributes(const QStringList& entries) {
    return u'[' + entries.join(QStringLiteral(", ")) + u']';
}

// A type the catalogue has no declaration for raises an error naming the unit, the operation and
// the type, instead of being registered under an empty namespace.
const TypeDeclaration& DeclarationOf(const Catalogue& catalogue, const XSTypeInfo& type,
                                     const QString& operation) {
    const TypeDeclaration* decl = catalogue.Declaration(type);
    if (!decl) {
        throw std::runtime_error(QStringLiteral("%1.%2: type %3 has no namespace")
                                     .arg(catalogue.Unit(), operation, type.Name())
                                     .toStdString());
    }
    return *decl;
}

// The data-contract rules: the result as <Operation>Result, the parameters that need telling
// (typed ones with their namespace, text and nillable values as nillable), and last the result
// element in its type's namespace.
void RegisterWcfOperation(const Catalogue& catalogue, const InterfaceInfo& intf,
                          const OperationInfo& op, TInvokableClassRegistry& invokable) {
    // For example, an operation named Enviar gets the return name EnviarResult. The same name is
    // reused for the result element at the end.
    const QString resultName = op.name + QStringLiteral("Result");
    invokable.RegisterMethodInfo(intf, op.name, QString(),
                                 Attributes({Attribute(QStringLiteral("ReturnName"), resultName)}),
                                 xs_flags::kOptional | xs_flags::kNillable);
    for (const ParamInfo& param : op.params) {
        const XSTypeInfo& type = *param.type;
        // Classes, arrays and enumerations carry the namespace their declaration gives them.
        switch (type.Kind()) {
            case TypeKind::Class:
            case TypeKind::Array:
            case TypeKind::Enumeration: {
                QStringList entries{Attribute(QStringLiteral("Namespace"),
                                              DeclarationOf(catalogue, type, op.name).nameSpace)};
                bool stream = false;
                if (type.Kind() == TypeKind::Array) {
                    // The static_cast holds because Kind() is Array in this branch.
                    const XSTypeInfo& item = static_cast<const ArrayInfo&>(type).ItemType();
                    // A byte array is treated as a stream: it gets no ArrayItemName and, further
                    // down, no nillable flag.
                    stream = item.Kind() == TypeKind::Byte;
                    if (!stream) {
                        entries << Attribute(QStringLiteral("ArrayItemName"),
                                             catalogue.SchemaName(item));
                    }
                }
                // Enumerations and byte arrays are registered with no flags; classes and all other
                // arrays are registered as nillable.
                const bool flagless = stream || type.Kind() == TypeKind::Enumeration;
                invokable.RegisterParamInfo(intf, op.name, param.name, QString(),
                                            Attributes(entries),
                                            flagless ? 0 : xs_flags::kNillable);
                break;
            }
            // Text parameters are always nillable, whether or not the op line marked them with ?.
            case TypeKind::String:
            case TypeKind::WideString:
            case TypeKind::NamedText:
                invokable.RegisterParamInfo(intf, op.name, param.name, QString(), QString(),
                                            xs_flags::kNillable);
                break;
            // Any other kind is registered only when marked ?; an unmarked parameter of such a
            // kind gets no parameter information at all.
            default:
                if (param.nillable) {
                    invokable.RegisterParamInfo(intf, op.name, param.name, QString(), QString(),
                                                xs_flags::kNillable);
                }
                break;
        }
    }
    // An operation declared with -> - has a null result and gets no result element.
    if (op.result) {
        const QString nameSpace = DeclarationOf(catalogue, *op.result, op.name).nameSpace;
        invokable.RegisterParamInfo(intf, op.name, resultName, QString(),
                                    Attributes({Attribute(QStringLiteral("Namespace"), nameSpace)}),
                                    xs_flags::kNillable);
    }
}

}  // namespace

void RegisterUnit(const Catalogue& catalogue, TInvokableClassRegistry& invokable,
                  TRemotableClassRegistry& remotable) {
    // This pass covers every interface before the next pass adds any operation information. An
    // interface with ops=none is registered here and nowhere else.
    for (const InterfaceDeclaration& decl : catalogue.Interfaces()) {
        const InterfaceInfo& intf = *decl.info;
        invokable.RegisterInterface(intf, decl.nameSpace, decl.encoding, QString(), QString());
        invokable.RegisterDefaultSOAPAction(intf, decl.soapAction);
        // The default style registers no invoke options.
        if (decl.style == InvokeStyle::Document) {
            invokable.RegisterInvokeOptions(intf, TInvokeOption::ioDocument);
        }
    }
    for (const InterfaceDeclaration& decl : catalogue.Interfaces()) {
        const InterfaceInfo& intf = *decl.info;
        if (decl.operations == OperationRegistration::Wcf) {
            for (const OperationInfo& op : intf.operations) {
                RegisterWcfOperation(catalogue, intf, op, invokable);
            }
        } else if (decl.operations == OperationRegistration::Listed) {
            // Listed entries keep their catalogue order, so method and param lines are applied in
            // whatever order they were written.
            for (const ListedRegistration& entry : decl.listed) {
                if (entry.isMethod) {
                    invokable.RegisterMethodInfo(intf, entry.operation, QString(), entry.attributes,
                                                 entry.flags);
                } else {
                    invokable.RegisterParamInfo(intf, entry.operation, entry.param, QString(),
                                                entry.attributes, entry.flags);
                }
            }
        }
    }
    // Types follow the catalogue's declaration order, which places a base before its derived
    // classes and a type class before its element class.
    for (const TypeDeclaration& decl : catalogue.Types()) {
        const QString& name = decl.type->Name();
        // An empty external name means the schema name equals the type name. For example, a class
        // declared Item/Item1 passes the name Item and the external name Item1.
        const QString external = decl.schemaName == name ? QString() : decl.schemaName;
        if (decl.type->Kind() == TypeKind::Class) {
            const auto& classInfo = static_cast<const ClassInfo&>(*decl.type);
            remotable.RegisterXSClass(classInfo, decl.nameSpace, name, external);
            // Each class's array members get their item names right after the class itself is
            // registered. A member absent from arrayItems, such as one without items= under
            // arrayitems listed, gets none.
            for (const auto& [member, item] : decl.arrayItems) {
                remotable.RegisterExternalPropName(
                    classInfo, member,
                    Attributes({Attribute(QStringLiteral("ArrayItemName"), item)}));
            }
        } else {
            remotable.RegisterXSInfo(*decl.type, decl.nameSpace, name, external);
        }
    }
}

}  // namespace kavro::contracts
