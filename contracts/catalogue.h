// A contract unit's catalogue: its types and service interfaces, written as compact declarative
// text and read once when the unit initialises. The catalogue owns every descriptor it makes; the
// SOAP registries refer to them.
//
// The text, one declaration a line (a line starting with '#' is a comment):
//   ns ALIAS NOTATION              a namespace: a dotted data-contract name, or one of dotnet,
//                                  wcf-arrays, wcf-message, fleet, upload, transaction, or "text"
//   class NAME[/SCHEMA] @ALIAS [: BASE]
//     MEMBER TYPE FLAGS [items=NAME]   members in schema order (indented under their class)
//   element NAME[/SCHEMA] : TYPECLASS  an element class; it registers its type class's schema name
//   array NAME[/SCHEMA] @ALIAS ITEMTYPE
//   enum NAME[/SCHEMA] @ALIAS LITERAL...
//   text NAME[/SCHEMA] @ALIAS          a named text type
//   arrayitems auto|listed         auto: every array member registers its item name (the item
//                                  type's schema name); listed: only members with items=
//   interface NAME GUID @ALIAS enc=ENCODING|- action=-|"text"|ALIAS+SUFFIX style=document|default
//             ops=wcf|listed|none
//   op NAME(PARAM:TYPE[?], ...) -> RESULT|-   ? marks a nillable parameter; var/out prefix a name
//   method OP FLAGS RETURNNAME             listed registrations of the last interface
//   param OP NAME FLAGS [ATTRIBUTES]
// A type is declared before the classes that derive from it and before its element class, in the
// order the unit registers its types.
#pragma once

#include <QHash>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/soap/type_info.h"

namespace kavro::contracts {

using platform::soap::ClassInfo;
using platform::soap::InterfaceInfo;
using platform::soap::XSTypeInfo;

// How a unit's registration treats the operations of one interface.
enum class OperationRegistration { None, Wcf, Listed };
enum class InvokeStyle { Default, Document };

struct TypeDeclaration {
    const XSTypeInfo* type = nullptr;
    QString nameSpace;   // full URI
    QString schemaName;  // the XML name; equals the type's name unless numbered
    // Array members registered with their item names, in member order (classes only).
    std::vector<std::pair<QString, QString>> arrayItems;
};

struct ListedRegistration {
    bool isMethod = false;
    QString operation;
    QString param;       // parameters only
    QString attributes;  // full attribute text
    std::uint32_t flags = 0;
};

struct InterfaceDeclaration {
    std::unique_ptr<InterfaceInfo> info;
    QString nameSpace;
    QString encoding;
    QString soapAction;
    InvokeStyle style = InvokeStyle::Default;
    OperationRegistration operations = OperationRegistration::None;
    std::vector<ListedRegistration> listed;
};

class Catalogue {
  public:
    // Reads a unit's text. A malformed line raises std::runtime_error naming the unit and line.
    Catalogue(QString unit, const QString& text);
    Catalogue(const Catalogue&) = delete;
    Catalogue& operator=(const Catalogue&) = delete;

    const QString& Unit() const { return unit_; }
    // Types in registration order.
    const std::vector<TypeDeclaration>& Types() const { return declarations_; }
    const std::vector<InterfaceDeclaration>& Interfaces() const { return interfaces_; }

    // A type of the unit or a built-in type by name; null when there is none.
    const XSTypeInfo* FindType(const QString& name) const;
    const ClassInfo* FindClass(const QString& name) const;
    const TypeDeclaration* Declaration(const XSTypeInfo& type) const;
    const InterfaceDeclaration* FindInterface(const QString& name) const;
    // The schema name of a type as it travels (built-ins: "string", "int", ...).
    QString SchemaName(const XSTypeInfo& type) const;

  private:
    struct Reader;

    QString unit_;
    std::vector<std::unique_ptr<XSTypeInfo>> types_;
    QHash<QString, const XSTypeInfo*> byName_;
    std::vector<TypeDeclaration> declarations_;
    QHash<const XSTypeInfo*, std::size_t> declarationIndex_;
    std::vector<InterfaceDeclaration> interfaces_;
};

}  // namespace kavro::contracts
