/*
 * Turns the line-based contract catalogue text into type and interface declarations owned by
 * Catalogue. The constructor passes each line to Reader::ReadLine, which declares classes,
 * elements, arrays, enums, text types and interfaces immediately but only stores member lines,
 * array item names and operation lines. ResolveArrays, ResolveMembers and ResolveOperations then
 * run in that order, so those stored parts may name types declared further down. Any error throws
 * std::runtime_error naming the unit and the line. After construction, FindType, FindClass,
 * Declaration, FindInterface and SchemaName answer lookups, with builtin types as the fallback.
 */
#include "contracts/catalogue.h"

#include <QRegularExpression>
#include <QStringList>
#include <stdexcept>

#include "contracts/namespaces.h"

namespace kavro::contracts {

using platform::soap::ArrayInfo;
using platform::soap::BuiltinType;
using platform::soap::EnumInfo;
using platform::soap::NamedTextInfo;
using platform::soap::OperationInfo;
using platform::soap::ParamInfo;
using platform::soap::TypeKind;

namespace {

struct NameAndSchema {
    QString name;
    QString schema;
};

// Splits at the first slash, so "Pessoa2/Pessoa" gives {Pessoa2, Pessoa} and "a/b/c" gives {a,
// b/c}. A word with no slash is used for both parts, so "CepStruct" gives {CepStruct, CepStruct}.
NameAndSchema SplitName(const QString& word) {
    const qsizetype slash = word.indexOf(u'/');
    if (slash < 0) {
        return {word, word};
    }
    return {word.left(slash), word.mid(slash + 1)};
}

}  // namespace

// The reading state: declarations are read first, then types are resolved in passes so that a
// member may name a class declared further down.
struct Catalogue::Reader {
    // Member lines are held back until every type is known. The line stored here is the class
    // line, so member errors point at that line.
    struct PendingClass {
        ClassInfo* info;
        QStringList memberLines;
        int line;
    };
    // declaration is the array's position in declarations_, used later to swap the placeholder
    // ArrayInfo for the resolved one.
    struct PendingArray {
        std::size_t declaration;
        QString name;
        QString item;
        int line;
    };
    struct PendingOperation {
        std::size_t intf;  // index into the interfaces, which may still move
        // text is the simplified op line with its leading "op " removed.
        QString text;
        int line;
    };

    Catalogue& c;
    // Maps alias to URI; a later ns line with the same alias replaces the earlier entry.
    QHash<QString, QString> namespaces;
    std::vector<PendingClass> classes;
    std::vector<PendingArray> arrays;
    std::vector<PendingOperation> operations;
    // Only ResolveMembers reads this, after all lines are read, so the last arrayitems line in the
    // text decides the behaviour for every class.
    bool autoArrayItems = true;
    // Incremented before each ReadLine, so the first line is 1.
    int lineNumber = 0;

    // A line of -1 means the line currently being read; the resolve passes pass the stored pending
    // line instead, because lineNumber then points past the end.
    [[noreturn]] void Fail(const QString& why, int line = -1) const {
        throw std::runtime_error(QStringLiteral("Contract catalogue %1, line %2: %3")
                                     .arg(c.unit_)
                                     .arg(line < 0 ? lineNumber : line)
                                     .arg(why)
                                     .toStdString());
    }

    // Accepts only "@alias" for an alias already read; for example, "@a" after "ns a ..." returns
    // that URI.
    QString Namespace(const QString& word) {
        if (!word.startsWith(u'@') || !namespaces.contains(word.mid(1))) {
            Fail(QStringLiteral("unknown namespace %1").arg(word));
        }
        return namespaces.value(word.mid(1));
    }

    // Rejects a name that is already declared or that names a builtin type. declarationIndex_ is
    // set to the size before push_back, so it equals the new entry's position. The raw pointer is
    // passed separately because the caller gives up owned.
    void Declare(XSTypeInfo* type, std::unique_ptr<XSTypeInfo> owned, const QString& nameSpace,
                 const QString& schema) {
        if (c.byName_.contains(type->Name()) || BuiltinType(type->Name())) {
            Fail(QStringLiteral("%1 is declared twice").arg(type->Name()));
        }
        c.types_.push_back(std::move(owned));
        c.byName_.insert(type->Name(), type);
        c.declarationIndex_.insert(type, c.declarations_.size());
        c.declarations_.push_back({type, nameSpace, schema, {}});
    }

    // Declared names are tried before builtins. Fail never returns, so the function cannot fall
    // off its end.
    const XSTypeInfo& Resolve(const QString& name, int line) const {
        if (const XSTypeInfo* type = c.FindType(name)) {
            return *type;
        }
        Fail(QStringLiteral("unknown type %1").arg(name), line);
    }

    // Indented lines are member lines of the class opened just above. lastClass is set only by a
    // class line and cleared by every other unindented line, while blank and # lines return before
    // clearing it. So blank lines may separate a class from its members, but members after an
    // element or another declaration fail.
    void ReadLine(const QString& raw) {
        const QString line = raw.trimmed().startsWith(u'#') ? QString() : raw;
        const bool indented = line.startsWith(u' ') || line.startsWith(u'\t');
        // simplified collapses runs of whitespace, so each word count below is independent of
        // spacing.
        const QStringList words = line.simplified().split(u' ', Qt::SkipEmptyParts);
        if (words.isEmpty()) {
            return;
        }
        if (indented) {
            if (classes.empty() || classes.back().info->Name() != lastClass) {
                Fail(QStringLiteral("a member line outside a class"));
            }
            classes.back().memberLines << line.simplified();
            return;
        }
        lastClass.clear();
        const QString& keyword = words[0];
        // NamespaceURI's runtime_error is rethrown through Fail so the message gains the unit and
        // line.
        if (keyword == QLatin1String("ns") && words.size() == 3) {
            try {
                namespaces.insert(words[1], NamespaceURI(words[2]));
            } catch (const std::runtime_error& e) {
                Fail(QString::fromStdString(e.what()));
            }
        } else if (keyword == QLatin1String("class") && (words.size() == 3 || words.size() == 5)) {
            const NameAndSchema name = SplitName(words[1]);
            const QString nameSpace = Namespace(words[2]);
            const ClassInfo* base = nullptr;
            if (words.size() == 5) {
                if (words[3] != QLatin1String(":")) {
                    Fail(QStringLiteral("expected ': BASE'"));
                }
                // A base must be declared above. TRemotable is accepted without a declaration and
                // gives a null base, the same as having no base.
                base = c.FindClass(words[4]);
                if (!base && words[4] != QLatin1String("TRemotable")) {
                    Fail(QStringLiteral("base class %1 is not declared before").arg(words[4]));
                }
            }
            auto info = std::make_unique<ClassInfo>(name.name, base);
            ClassInfo* raw = info.get();
            Declare(raw, std::move(info), nameSpace, name.schema);
            classes.push_back({raw, {}, lineNumber});
            // Lets the indented lines that follow become this class's members.
            lastClass = name.name;
        } else if (keyword == QLatin1String("element") && words.size() == 4 &&
                   words[2] == QLatin1String(":")) {
            // FindClass returns null for arrays, enums and other kinds, so only a class can be an
            // element's type.
            const ClassInfo* typeClass = c.FindClass(words[3]);
            if (!typeClass) {
                Fail(QStringLiteral("type class %1 is not declared before").arg(words[3]));
            }
            // Not null here, because every declared class has an index entry.
            const TypeDeclaration& typeDecl = *c.Declaration(*typeClass);
            const QString name = SplitName(words[1]).name;
            auto info = std::make_unique<ClassInfo>(name, typeClass);
            ClassInfo* raw = info.get();
            // Copied before Declare, because its push_back into declarations_ can reallocate and
            // leave typeDecl dangling.
            const QString nameSpace = typeDecl.nameSpace;
            const QString schema = typeDecl.schemaName;
            Declare(raw, std::move(info), nameSpace, schema);
            // Queued so ResolveMembers calls Finish on it, but lastClass stays empty, so it can
            // take no member lines.
            classes.push_back({raw, {}, lineNumber});
        } else if (keyword == QLatin1String("array") && words.size() == 4) {
            const NameAndSchema name = SplitName(words[1]);
            const QString nameSpace = Namespace(words[2]);
            // The item type is set once every declaration is known.
            auto info = std::make_unique<ArrayInfo>(name.name, nullptr);
            ArrayInfo* raw = info.get();
            // The index is recorded before Declare appends the declaration, so it is the array's
            // own position.
            arrays.push_back({c.declarations_.size(), name.name, words[3], lineNumber});
            Declare(raw, std::move(info), nameSpace, name.schema);
        } else if (keyword == QLatin1String("enum") && words.size() >= 4) {
            const NameAndSchema name = SplitName(words[1]);
            const QString nameSpace = Namespace(words[2]);
            auto info = std::make_unique<EnumInfo>(name.name, words.mid(3));
            EnumInfo* raw = info.get();
            Declare(raw, std::move(info), nameSpace, name.schema);
        } else if (keyword == QLatin1String("text") && words.size() == 3) {
            const NameAndSchema name = SplitName(words[1]);
            const QString nameSpace = Namespace(words[2]);
            auto info = std::make_unique<NamedTextInfo>(name.name);
            NamedTextInfo* raw = info.get();
            Declare(raw, std::move(info), nameSpace, name.schema);
        } else if (keyword == QLatin1String("arrayitems") && words.size() == 2) {
            // Any word other than auto turns automatic item names off.
            autoArrayItems = words[1] == QLatin1String("auto");
        } else if (keyword == QLatin1String("interface") && words.size() == 8) {
            ReadInterface(words);
        } else if (keyword == QLatin1String("op")) {
            if (c.interfaces_.empty()) {
                Fail(QStringLiteral("an operation outside an interface"));
            }
            // The operation belongs to the last interface so far. Only its index is kept, because
            // interfaces_ may still grow and move.
            operations.push_back({c.interfaces_.size() - 1, line.simplified().mid(3), lineNumber});
        } else if ((keyword == QLatin1String("method") && words.size() == 4) ||
                   (keyword == QLatin1String("param") && words.size() >= 4)) {
            if (c.interfaces_.empty()) {
                Fail(QStringLiteral("a registration outside an interface"));
            }
            // For "method execute 9 return", flags is 9 and attributes is [ReturnName="return"].
            // For "param execute return 8 [ArrayItemName="fields"]", param is return, flags is 8
            // and the remaining words are rejoined with single spaces.
            ListedRegistration entry;
            entry.isMethod = keyword == QLatin1String("method");
            entry.operation = words[1];
            bool ok = false;
            if (entry.isMethod) {
                entry.flags = words[2].toUInt(&ok);
                entry.attributes = QStringLiteral("[ReturnName=\"%1\"]").arg(words[3]);
            } else {
                entry.param = words[2];
                entry.flags = words[3].toUInt(&ok);
                entry.attributes = QStringList(words.mid(4)).join(u' ');
            }
            if (!ok) {
                Fail(QStringLiteral("flags must be a number"));
            }
            c.interfaces_.back().listed.push_back(std::move(entry));
        } else {
            // Also catches known keywords given with the wrong number of words.
            Fail(QStringLiteral("cannot read '%1'").arg(line.simplified()));
        }
    }

    // "enc=utf-8" gives "utf-8", and "enc=-" gives an empty string.
    QString Option(const QString& word, const QString& key) {
        if (!word.startsWith(key + u'=')) {
            Fail(QStringLiteral("expected %1=").arg(key));
        }
        const QString value = word.mid(key.size() + 1);
        return value == QLatin1String("-") ? QString() : value;
    }

    void ReadInterface(const QStringList& words) {
        InterfaceDeclaration decl;
        decl.info = std::make_unique<InterfaceInfo>();
        decl.info->name = words[1];
        decl.info->guid = words[2];
        decl.info->unit = c.unit_;
        // Only uppercase hex inside braces is accepted.
        static const QRegularExpression guid(QStringLiteral(
            R"(^\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\}$)"));
        if (!guid.match(decl.info->guid).hasMatch()) {
            Fail(QStringLiteral("bad GUID %1").arg(decl.info->guid));
        }
        decl.nameSpace = Namespace(words[3]);
        decl.encoding = Option(words[4], QStringLiteral("enc"));
        const QString action = Option(words[5], QStringLiteral("action"));
        // A quoted action is taken literally without its quotes. It cannot contain spaces, because
        // the line was already split into words.
        if (action.startsWith(u'"') && action.endsWith(u'"') && action.size() >= 2) {
            decl.soapAction = action.mid(1, action.size() - 2);
        } else if (!action.isEmpty()) {
            // ALIAS+SUFFIX joins the alias URI and the suffix, for example
            // "d+INFe/%operationName%". An action of "-" sets no soapAction.
            const qsizetype plus = action.indexOf(u'+');
            if (plus < 0) {
                Fail(QStringLiteral("action must be -, \"text\" or ALIAS+SUFFIX"));
            }
            decl.soapAction = Namespace(u'@' + action.left(plus)) + action.mid(plus + 1);
        }
        const QString style = Option(words[6], QStringLiteral("style"));
        if (style != QLatin1String("document") && style != QLatin1String("default")) {
            Fail(QStringLiteral("style must be document or default"));
        }
        decl.style =
            style == QLatin1String("document") ? InvokeStyle::Document : InvokeStyle::Default;
        // none leaves decl.operations at its default value.
        const QString ops = Option(words[7], QStringLiteral("ops"));
        if (ops == QLatin1String("wcf")) {
            decl.operations = OperationRegistration::Wcf;
        } else if (ops == QLatin1String("listed")) {
            decl.operations = OperationRegistration::Listed;
        } else if (ops != QLatin1String("none")) {
            Fail(QStringLiteral("ops must be wcf, listed or none"));
        }
        c.interfaces_.push_back(std::move(decl));
    }

    // Runs first, so that members and parameters naming an array get the resolved ArrayInfo. A new
    // object is built because the item type is passed at construction. The old entry in types_ is
    // found by a linear search and replaced, and byName_ and declarationIndex_ are then repointed
    // to it.
    void ResolveArrays() {
        for (const PendingArray& pending : arrays) {
            const XSTypeInfo& item = Resolve(pending.item, pending.line);
            auto resolved = std::make_unique<ArrayInfo>(pending.name, &item);
            // Swap the placeholder for the resolved array; nothing refers to it yet.
            TypeDeclaration& decl = c.declarations_[pending.declaration];
            const XSTypeInfo* placeholder = decl.type;
            for (auto& owned : c.types_) {
                if (owned.get() == placeholder) {
                    owned = std::move(resolved);
                    decl.type = owned.get();
                    break;
                }
            }
            c.byName_.insert(pending.name, decl.type);
            c.declarationIndex_.remove(placeholder);
            c.declarationIndex_.insert(decl.type, pending.declaration);
        }
    }

    // Each member line is NAME TYPE FLAGS with an optional items=NAME. An explicit items=fields
    // wins. Otherwise, with automatic item names, "Itens ArrayOfNotaFiscal 5" records item name
    // NotaFiscal, NotaFiscal4's schema name. Finish runs once all of a class's members are added.
    void ResolveMembers() {
        for (PendingClass& pending : classes) {
            TypeDeclaration& decl = c.declarations_[c.declarationIndex_.value(pending.info)];
            for (const QString& memberLine : pending.memberLines) {
                // A single-space split is enough because member lines were stored simplified.
                const QStringList words = memberLine.split(u' ');
                if (words.size() != 3 && words.size() != 4) {
                    Fail(QStringLiteral("member of %1: expected NAME TYPE FLAGS [items=NAME]")
                             .arg(pending.info->Name()),
                         pending.line);
                }
                bool ok = false;
                const std::uint32_t flags = words[2].toUInt(&ok);
                if (!ok) {
                    Fail(QStringLiteral("member %1: flags must be a number").arg(words[0]),
                         pending.line);
                }
                const XSTypeInfo& type = Resolve(words[1], pending.line);
                pending.info->AddMember(words[0], &type, flags);
                QString items;
                if (words.size() == 4) {
                    if (!words[3].startsWith(QLatin1String("items="))) {
                        Fail(QStringLiteral("member %1: expected items=NAME").arg(words[0]),
                             pending.line);
                    }
                    // Removes the six characters of "items=".
                    items = words[3].mid(6);
                } else if (autoArrayItems && type.Kind() == TypeKind::Array) {
                    // A builtin item type gets its name from SchemaName's fallback, so
                    // ArrayOfstring's items are named string.
                    items = c.SchemaName(static_cast<const ArrayInfo&>(type).ItemType());
                }
                if (!items.isEmpty()) {
                    decl.arrayItems.emplace_back(words[0], items);
                }
            }
            pending.info->Finish();
        }
    }

    // Parses NAME(PARAMS) -> RESULT, where a parameter may start with var (in-out) or out, and a
    // type ending in ? is nillable. For example, "dataEntregaNotaCliente:TXSDateTime?" gives a
    // nillable TXSDateTime parameter. A result of "-" leaves the operation with no result.
    void ResolveOperations() {
        static const QRegularExpression shape(QStringLiteral(R"(^(\w+)\((.*)\)\s*->\s*(\S+)$)"));
        for (const PendingOperation& pending : operations) {
            const QRegularExpressionMatch m = shape.match(pending.text);
            if (!m.hasMatch()) {
                Fail(QStringLiteral("expected NAME(PARAMS) -> RESULT"), pending.line);
            }
            OperationInfo op;
            op.name = m.captured(1);
            // Empty parentheses give an empty capture, and SkipEmptyParts turns that into no
            // parameters.
            const QStringList params = m.captured(2).split(u',', Qt::SkipEmptyParts);
            for (const QString& text : params) {
                ParamInfo param;
                QString declaration = text.trimmed();
                if (declaration.startsWith(QLatin1String("var "))) {
                    param.direction = ParamInfo::Direction::InOut;
                    declaration = declaration.mid(4).trimmed();
                } else if (declaration.startsWith(QLatin1String("out "))) {
                    param.direction = ParamInfo::Direction::Out;
                    declaration = declaration.mid(4).trimmed();
                }
                const qsizetype colon = declaration.indexOf(u':');
                // Zero also fails, so a parameter must have a name before its colon.
                if (colon <= 0) {
                    Fail(QStringLiteral("parameter '%1': expected NAME:TYPE").arg(declaration),
                         pending.line);
                }
                param.name = declaration.left(colon);
                QString typeName = declaration.mid(colon + 1);
                if (typeName.endsWith(u'?')) {
                    param.nillable = true;
                    typeName.chop(1);
                }
                param.type = &Resolve(typeName, pending.line);
                op.params.push_back(std::move(param));
            }
            if (m.captured(3) != QLatin1String("-")) {
                op.result = &Resolve(m.captured(3), pending.line);
            }
            c.interfaces_[pending.intf].info->operations.push_back(std::move(op));
        }
    }

    // Declared last, so it comes last in the constructor's aggregate initialiser.
    QString lastClass;
};

Catalogue::Catalogue(QString unit, const QString& text) : unit_(std::move(unit)) {
    // The initialiser order must match the field order: catalogue, namespaces, classes, arrays,
    // operations, autoArrayItems, lineNumber, lastClass.
    Reader reader{*this, {}, {}, {}, {}, true, 0, {}};
    const QStringList lines = text.split(u'\n');
    for (const QString& line : lines) {
        ++reader.lineNumber;
        reader.ReadLine(line);
    }
    // The three passes must run in this order, so that members and parameters see resolved arrays.
    reader.ResolveArrays();
    reader.ResolveMembers();
    reader.ResolveOperations();
}

// Declare rejects builtin names, so a declared type never hides a builtin.
const XSTypeInfo* Catalogue::FindType(const QString& name) const {
    if (const XSTypeInfo* type = byName_.value(name)) {
        return type;
    }
    return BuiltinType(name);
}

// Null both for unknown names and for declared types that are not classes.
const ClassInfo* Catalogue::FindClass(const QString& name) const {
    const XSTypeInfo* type = byName_.value(name);
    return type && type->Kind() == TypeKind::Class ? static_cast<const ClassInfo*>(type) : nullptr;
}

// Null for builtins, which have no declaration.
const TypeDeclaration* Catalogue::Declaration(const XSTypeInfo& type) const {
    const auto it = declarationIndex_.find(&type);
    return it == declarationIndex_.end() ? nullptr : &declarations_[*it];
}

// A linear search returns the first interface with that name. Duplicate interface names are not
// rejected when read.
const InterfaceDeclaration* Catalogue::FindInterface(const QString& name) const {
    for (const InterfaceDeclaration& decl : interfaces_) {
        if (decl.info->name == name) {
            return &decl;
        }
    }
    return nullptr;
}

// Declared types return their schema name. Builtins map by kind, and any kind not listed here
// gives "string".
QString Catalogue::SchemaName(const XSTypeInfo& type) const {
    if (const TypeDeclaration* decl = Declaration(type)) {
        return decl->schemaName;
    }
    switch (type.Kind()) {
        case TypeKind::Integer:
            return QStringLiteral("int");
        case TypeKind::SmallInt:
            return QStringLiteral("short");
        case TypeKind::Byte:
            return QStringLiteral("unsignedByte");
        case TypeKind::Int64:
            return QStringLiteral("long");
        case TypeKind::Double:
            return QStringLiteral("double");
        case TypeKind::Boolean:
            return QStringLiteral("boolean");
        case TypeKind::Decimal:
            return QStringLiteral("decimal");
        case TypeKind::DateTime:
            return QStringLiteral("dateTime");
        case TypeKind::Variant:
            return QStringLiteral("anyType");
        default:
            return QStringLiteral("string");
    }
}

}  // namespace kavro::contracts
