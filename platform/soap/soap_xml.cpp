/*
 * Converts a contract object to an XML document and back, checking both directions against the
 * remotable class registry. Writer walks an object's stored members in member-table order and
 * emits one element per member, recursing into nested objects, arrays, variants and embedded
 * documents. Reader walks a document's elements, matches each to a member by local name and
 * namespace, and builds a new object tree from the leaves up. Both sides use the same naming
 * helpers, so element names, item names and namespaces are derived alike in each direction. Every
 * conversion failure surfaces as ESOAPDomConvertError.
 */
#include "platform/soap/soap_xml.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <limits>
#include <map>

#include "platform/soap/soap_error.h"

namespace kavro::platform::soap {

namespace {

constexpr char kXsi[] = "http://www.w3.org/2001/XMLSchema-instance";
constexpr char kXsd[] = "http://www.w3.org/2001/XMLSchema";

// An unregistered type has no XML name, so it fails the whole conversion rather than yielding an
// empty name.
const TRemRegEntry& Registration(const TRemotableClassRegistry& registry, const XSTypeInfo& type) {
    if (const TRemRegEntry* entry = registry.Find(type)) {
        return *entry;
    }
    throw ESOAPDomConvertError(QStringLiteral("Type %1 is not registered").arg(type.Name()));
}

// The XML name of an array's items when no item name is registered for the member.
QString DefaultItemName(const TRemotableClassRegistry& registry, const XSTypeInfo& item) {
    // A registered item type names itself; otherwise only the kind decides, e.g. an unregistered
    // Integer item gives elements named int.
    if (const TRemRegEntry* entry = registry.Find(item)) {
        return entry->XMLName();
    }
    switch (item.Kind()) {
        case TypeKind::Integer:
            return QStringLiteral("int");
        case TypeKind::Variant:
            return QStringLiteral("anyType");
        default:
            return QStringLiteral("string");
    }
}

// Namespace of a member's element: its declaring class's, unless the member is unqualified.
QString MemberNamespace(const TRemotableClassRegistry& registry, const MemberInfo& member) {
    // Unqualified members live in no namespace; qualified ones take the namespace registered for
    // the class in declaredBy, which may differ from the object's own class.
    if (member.flags & xs_flags::kUnqualified) {
        return QString();
    }
    return Registration(registry, *member.declaredBy).nameSpace;
}

QString ItemNamespace(const TRemotableClassRegistry& registry, const XSTypeInfo& array,
                      const QString& memberNamespace) {
    // Items use the array type's own registered namespace when it has one, else the member's;
    // repeated items never come here and always use the member's namespace.
    const TRemRegEntry* entry = registry.Find(array);
    return entry ? entry->nameSpace : memberNamespace;
}

QString ScalarText(const XSTypeInfo& type, const MemberValue& value) {
    // Formats one scalar alternative; object, array, variant and document alternatives give an
    // empty string, since Member routes those kinds elsewhere.
    return std::visit(
        [&type](const auto& v) -> QString {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, QString>) {
                return v;
            } else if constexpr (std::is_same_v<T, bool>) {
                return v ? QStringLiteral("true") : QStringLiteral("false");
            } else if constexpr (std::is_same_v<T, double>) {
                // Seventeen significant digits let any double read back to the same value, e.g.
                // 0.1 is written as 0.10000000000000001.
                return QString::number(v, 'g', 17);
            } else if constexpr (std::is_same_v<T, std::uint8_t> ||
                                 std::is_same_v<T, std::int16_t> ||
                                 std::is_same_v<T, std::int32_t> ||
                                 std::is_same_v<T, std::int64_t>) {
                return QString::number(v);
            } else if constexpr (std::is_same_v<T, EnumValue>) {
                // The ordinal indexes the literal list; an ordinal outside it yields an empty
                // string through QList::value instead of reading out of bounds.
                return static_cast<const EnumInfo&>(type).Literals().value(v.ordinal);
            } else {
                return QString();
            }
        },
        value);
}

// Streams one object tree into a caller-owned string; ObjectToXML makes one per document, so the q
// prefixes start again at q1 for each.
class Writer {
  public:
    Writer(QString* out, const TRemotableClassRegistry& registry)
        : xml_(out), registry_(registry) {}

    void Document(const TRemotable& object) {
        const TRemRegEntry& entry = Registration(registry_, object.ClassType());
        // The xsi and xsd declarations are pending when the root element starts, so they land on
        // the root and cover every xsi:nil, xsi:type and xsd: value below it.
        xml_.writeStartDocument();
        xml_.writeNamespace(QLatin1String(kXsi), QStringLiteral("xsi"));
        xml_.writeNamespace(QLatin1String(kXsd), QStringLiteral("xsd"));
        xml_.writeStartElement(entry.nameSpace, entry.XMLName());
        Members(object);
        xml_.writeEndElement();
        xml_.writeEndDocument();
    }

  private:
    void Nil(const QString& nameSpace, const QString& name) {
        xml_.writeStartElement(nameSpace, name);
        xml_.writeAttribute(QLatin1String(kXsi), QStringLiteral("nil"), QStringLiteral("true"));
        xml_.writeEndElement();
    }

    void Object(const QString& nameSpace, const QString& name, const TRemotable& object,
                const XSTypeInfo& declared) {
        xml_.writeStartElement(nameSpace, name);
        // An object of a class other than the declared one gets a fresh prefix declared on its own
        // element and xsi:type naming its class, e.g. the first such object in a document gets q1
        // and type q1:<its XML name>, the next q2.
        if (&object.ClassType() != &declared) {
            // A derived class travels with its own type name.
            const TRemRegEntry& entry = Registration(registry_, object.ClassType());
            xml_.writeNamespace(entry.nameSpace, QStringLiteral("q%1").arg(++prefixes_));
            xml_.writeAttribute(QLatin1String(kXsi), QStringLiteral("type"),
                                QStringLiteral("q%1:%2").arg(prefixes_).arg(entry.XMLName()));
        }
        Members(object);
        xml_.writeEndElement();
    }

    void Members(const TRemotable& object) {
        for (const MemberInfo& member : object.ClassType().Members()) {
            // Unwritten optional members are left out entirely, so the reader leaves them
            // unspecified too; every other member reaches Member.
            if (!object.IsStored(member)) {
                continue;
            }
            Member(member, object.Read(member), object.ClassType());
        }
    }

    // owner is the object's own class and is needed only to look up a registered item name for
    // array members.
    void Member(const MemberInfo& member, const MemberValue& value, const ClassInfo& owner) {
        const QString ns = MemberNamespace(registry_, member);
        const XSTypeInfo& type = *member.type;
        switch (type.Kind()) {
            case TypeKind::Class: {
                const TRemotable* object = std::get<std::unique_ptr<TRemotable>>(value).get();
                // An absent object becomes xsi:nil when the member allows it and is otherwise
                // omitted.
                if (object) {
                    Object(ns, member.name, *object, type);
                } else if (member.IsNillable()) {
                    Nil(ns, member.name);
                }
                return;
            }
            case TypeKind::Decimal:
            case TypeKind::DateTime:
            case TypeKind::XMLDocument: {
                const QString text = ObjectText(value);
                // A null text marks an absent decimal, date-time or document; like an absent
                // object it becomes nil or nothing.
                if (text.isNull()) {
                    if (member.IsNillable()) {
                        Nil(ns, member.name);
                    }
                } else if (type.Kind() == TypeKind::XMLDocument) {
                    xml_.writeStartElement(ns, member.name);
                    // The document's text is re-parsed and replayed token by token inside the
                    // member element rather than written as escaped text.
                    CopyDocument(std::get<IXMLDocument>(value)->XML());
                    xml_.writeEndElement();
                } else {
                    xml_.writeTextElement(ns, member.name, text);
                }
                return;
            }
            case TypeKind::Array:
                Array(member, ns, value, owner);
                return;
            case TypeKind::Variant:
                VariantElement(ns, member.name, std::get<QVariant>(value));
                return;
            default:
                // All other kinds are simple text, written even when empty.
                xml_.writeTextElement(ns, member.name, ScalarText(type, value));
                return;
        }
    }

    // Returns a null string for an empty pointer or document handle, which Member tells apart from
    // a present value.
    static QString ObjectText(const MemberValue& value) {
        if (const auto* d = std::get_if<std::unique_ptr<TXSDecimal>>(&value)) {
            return *d ? (*d)->XSText() : QString();
        }
        if (const auto* t = std::get_if<std::unique_ptr<TXSDateTime>>(&value)) {
            return *t ? (*t)->XSText() : QString();
        }
        const auto& document = std::get<IXMLDocument>(value);
        return document ? document->XML() : QString();
    }

    // The document goes in as written, prefixes and declarations included, so that it stays
    // well-formed on its own when read back.
    void CopyDocument(const QString& text) {
        QXmlStreamReader reader(text);
        // With namespace processing off, prefixed names and xmlns attributes arrive as plain
        // qualified names and attributes, so the copy repeats them verbatim instead of the writer
        // choosing prefixes of its own.
        reader.setNamespaceProcessing(false);
        while (!reader.atEnd()) {
            reader.readNext();
            switch (reader.tokenType()) {
                case QXmlStreamReader::StartElement:
                    xml_.writeStartElement(reader.qualifiedName().toString());
                    for (const QXmlStreamAttribute& attribute : reader.attributes()) {
                        xml_.writeAttribute(attribute.qualifiedName().toString(),
                                            attribute.value().toString());
                    }
                    break;
                case QXmlStreamReader::EndElement:
                    xml_.writeEndElement();
                    break;
                case QXmlStreamReader::Characters:
                    xml_.writeCharacters(reader.text().toString());
                    break;
                case QXmlStreamReader::Comment:
                    xml_.writeComment(reader.text().toString());
                    break;
                // Processing instructions, the DTD and the document start and end tokens are
                // dropped, so an XML declaration in the text does not land in the middle of the
                // output.
                default:
                    break;
            }
        }
    }

    void VariantElement(const QString& ns, const QString& name, const QVariant& value) {
        xml_.writeStartElement(ns, name);
        // A null QVariant is nil; any other value carries xsi:type so the reader can restore its
        // type.
        if (value.isNull()) {
            xml_.writeAttribute(QLatin1String(kXsi), QStringLiteral("nil"), QStringLiteral("true"));
        } else {
            QString xsdType = QStringLiteral("string");
            QString text = value.toString();
            // Bool, Int, LongLong and Double get their XSD types; every other type goes out as
            // xsd:string with QVariant::toString's text and reads back as a string.
            switch (value.typeId()) {
                case QMetaType::Bool:
                    xsdType = QStringLiteral("boolean");
                    text = value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
                    break;
                case QMetaType::Int:
                    xsdType = QStringLiteral("int");
                    break;
                case QMetaType::LongLong:
                    xsdType = QStringLiteral("long");
                    break;
                case QMetaType::Double:
                    xsdType = QStringLiteral("double");
                    text = QString::number(value.toDouble(), 'g', 17);
                    break;
                default:
                    break;
            }
            xml_.writeAttribute(QLatin1String(kXsi), QStringLiteral("type"),
                                QStringLiteral("xsd:") + xsdType);
            xml_.writeCharacters(text);
        }
        xml_.writeEndElement();
    }

    void Array(const MemberInfo& member, const QString& ns, const MemberValue& value,
               const ClassInfo& owner) {
        const auto& arrayType = static_cast<const ArrayInfo&>(*member.type);
        const XSTypeInfo& item = arrayType.ItemType();
        // A ByteArray member is a single base64 text element rather than a list of items.
        if (const auto* bytes = std::get_if<ByteArray>(&value)) {
            xml_.writeTextElement(ns, member.name, QString::fromLatin1(bytes->toBase64()));
            return;
        }
        // Unbounded members have no wrapper: each item is a sibling element named after the
        // member, in the member's namespace. Other arrays wrap their items in an element named
        // after the member, each item named by the registered or default item name.
        const bool repeated = member.flags & xs_flags::kUnbounded;
        QString itemName = registry_.ArrayItemName(owner, member.name);
        if (itemName.isEmpty()) {
            itemName = DefaultItemName(registry_, item);
        }
        const QString itemNs = repeated ? ns : ItemNamespace(registry_, arrayType, ns);
        if (repeated) {
            itemName = member.name;
        } else {
            xml_.writeStartElement(ns, member.name);
        }
        std::visit(
            [&](const auto& items) {
                using T = std::decay_t<decltype(items)>;
                if constexpr (std::is_same_v<T, ObjectArray>) {
                    for (const auto& object : items) {
                        // Empty slots are written as nil items so positions survive the trip; the
                        // reader turns them back into empty slots.
                        if (object) {
                            Object(itemNs, itemName, *object, item);
                        } else {
                            Nil(itemNs, itemName);
                        }
                    }
                } else if constexpr (std::is_same_v<T, TextArray>) {
                    for (const QString& text : items) {
                        xml_.writeTextElement(itemNs, itemName, text);
                    }
                } else if constexpr (std::is_same_v<T, IntArray>) {
                    for (std::int32_t number : items) {
                        xml_.writeTextElement(itemNs, itemName, QString::number(number));
                    }
                } else if constexpr (std::is_same_v<T, EnumArray>) {
                    for (EnumValue literal : items) {
                        // Enumeration items are spelled through the item type's literal list, the
                        // same way as single enumeration members.
                        xml_.writeTextElement(itemNs, itemName, ScalarText(item, literal));
                    }
                } else if constexpr (std::is_same_v<T, VariantArray>) {
                    for (const QVariant& v : items) {
                        VariantElement(itemNs, itemName, v);
                    }
                }
            },
            value);
        if (!repeated) {
            xml_.writeEndElement();
        }
    }

    QXmlStreamWriter xml_;
    const TRemotableClassRegistry& registry_;
    // Counts the qN prefixes declared so far, so each derived-class element gets a prefix not used
    // earlier in the document.
    int prefixes_ = 0;
};

// Parses one document into a new object tree; it holds a reference to the source text, which it
// slices to cut out embedded documents, so that text must outlive the reader.
class Reader {
  public:
    Reader(const QString& text, const TRemotableClassRegistry& registry)
        : text_(text), xml_(text), registry_(registry) {}

    std::unique_ptr<TRemotable> Document(const ClassInfo& classInfo) {
        const TRemRegEntry& entry = Registration(registry_, classInfo);
        // Prolog tokens such as the XML declaration and comments are skipped up to the root
        // element.
        while (!xml_.atEnd() && !xml_.isStartElement()) {
            xml_.readNext();
        }
        CheckXML();
        if (!xml_.isStartElement()) {
            Fail(QStringLiteral("the document has no element"));
        }
        // The root must carry exactly the registered XML name and namespace of the requested
        // class; an xsi:type on the root may still select a derived class in Object.
        if (xml_.name() != entry.XMLName() || xml_.namespaceUri() != entry.nameSpace) {
            Fail(QStringLiteral("expected the element %1 of %2, found %3")
                     .arg(entry.XMLName(), entry.nameSpace, xml_.qualifiedName()));
        }
        // Depth 1 is the root; each nested object adds one.
        std::unique_ptr<TRemotable> object = Object(classInfo, 1);
        // Reading on to the end turns malformed content after the root, such as a second root
        // element, into an error instead of ignoring it.
        while (!xml_.atEnd()) {
            xml_.readNext();
        }
        CheckXML();
        return object;
    }

  private:
    // Every positioned error begins with XML line and the current line number, the prefix Value
    // uses to tell already-positioned errors from bare ones.
    [[noreturn]] void Fail(const QString& why) const {
        throw ESOAPDomConvertError(
            QStringLiteral("XML line %1: %2").arg(xml_.lineNumber()).arg(why));
    }

    void CheckXML() const {
        if (xml_.hasError()) {
            Fail(xml_.errorString());
        }
    }

    bool IsNil() const {
        const QStringView nil = xml_.attributes().value(QLatin1String(kXsi), QStringLiteral("nil"));
        // Both lexical forms of a true xsd:boolean count; any other value, or no attribute at all,
        // means not nil.
        return nil == QLatin1String("true") || nil == QLatin1String("1");
    }

    // Moves to the next child element of the current element; false at the current element's end.
    bool NextChild() {
        while (!xml_.atEnd()) {
            // The offset before the token is kept so that Document can cut an element out of the
            // text starting exactly at its start tag.
            tokenStart_ = xml_.characterOffset();
            xml_.readNext();
            if (xml_.isStartElement()) {
                return true;
            }
            if (xml_.isEndElement()) {
                // Stopping on the parent's end tag means a caller's NextChild loop ends with the
                // parent element fully read.
                return false;
            }
            // Whitespace between elements is layout and ignored; any other text between child
            // elements is an error.
            if (xml_.isCharacters() && !xml_.isWhitespace()) {
                Fail(QStringLiteral("unexpected text '%1'").arg(xml_.text().left(40)));
            }
        }
        // Running out of input inside an element is either a parse error, reported by CheckXML, or
        // a truncated document.
        CheckXML();
        Fail(QStringLiteral("the document ends too early"));
    }

    QString Text() {
        // A child element inside a scalar is an error rather than being flattened into the text.
        const QString text = xml_.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
        CheckXML();
        return text;
    }

    // The class that an element of the declared class carries (xsi:type may name a derived one).
    const ClassInfo& ActualClass(const ClassInfo& declared) {
        const QStringView type =
            xml_.attributes().value(QLatin1String(kXsi), QStringLiteral("type"));
        // Without xsi:type the element is of its declared class.
        if (type.isEmpty()) {
            return declared;
        }
        // With no colon, colon is -1: the prefix is empty and mid(0) takes the whole value as the
        // local name.
        const qsizetype colon = type.indexOf(u':');
        const QString prefix = colon < 0 ? QString() : type.left(colon).toString();
        const QString local = type.mid(colon + 1).toString();
        QString ns;
        // Only the declarations on this very element are searched, which is where Writer::Object
        // puts its qN prefix; the last matching one wins.
        for (const QXmlStreamNamespaceDeclaration& decl : xml_.namespaceDeclarations()) {
            if (decl.prefix() == prefix) {
                ns = decl.namespaceUri().toString();
            }
        }
        const TRemRegEntry* entry = registry_.FindByXMLName(ns, local);
        // The named type must be a registered class accepted by declared.IsAncestorOf, so an
        // unrelated class named in xsi:type is refused.
        if (!entry || entry->type->Kind() != TypeKind::Class ||
            !declared.IsAncestorOf(static_cast<const ClassInfo&>(*entry->type))) {
            Fail(QStringLiteral("type %1 is not a %2").arg(type.toString(), declared.Name()));
        }
        return static_cast<const ClassInfo&>(*entry->type);
    }

    std::unique_ptr<TRemotable> Object(const ClassInfo& declared, int depth) {
        // Limits how deep objects may nest, counting the root as depth 1.
        if (depth > kMaxXMLDepth) {
            Fail(QStringLiteral("objects nest deeper than %1 levels").arg(kMaxXMLDepth));
        }
        auto object = std::make_unique<TRemotable>(ActualClass(declared));
        const ClassInfo& classInfo = object->ClassType();
        // Members may arrive in any order. Unbounded members gather items across all their
        // elements and are written once at the end, because each Write replaces the member's
        // value; any other member may appear only once, tracked by seen.
        std::map<int, MemberValue> repeated;  // unbounded members gather their items here
        std::vector<bool> seen(classInfo.Members().size(), false);
        while (NextChild()) {
            const QString name = xml_.name().toString();
            const MemberInfo* member = classInfo.FindMember(name);
            if (!member) {
                Fail(QStringLiteral("%1 has no member %2").arg(classInfo.Name(), name));
            }
            const QString ns = MemberNamespace(registry_, *member);
            if (xml_.namespaceUri() != ns) {
                Fail(QStringLiteral("member %1 of %2 is in the namespace '%3', not '%4'")
                         .arg(name, classInfo.Name(), xml_.namespaceUri().toString(), ns));
            }
            if (member->flags & xs_flags::kUnbounded) {
                // The first item of a member creates its empty array; try_emplace hands back the
                // same array for later items.
                auto [it, added] = repeated.try_emplace(member->index, EmptyValue(*member->type));
                AppendItem(it->second, static_cast<const ArrayInfo&>(*member->type).ItemType(),
                           depth);
                continue;
            }
            if (seen[member->index]) {
                Fail(QStringLiteral("member %1 of %2 appears twice").arg(name, classInfo.Name()));
            }
            seen[member->index] = true;
            // Write also marks an optional member specified, so a member whose element is present,
            // even as xsi:nil, counts as stored.
            object->Write(*member, Value(*member, classInfo, depth));
        }
        // Repeated members are written in member index order after all single members; members
        // absent from the document stay empty and unspecified.
        for (auto& [index, value] : repeated) {
            object->Write(classInfo.Members()[index], std::move(value));
        }
        return object;
    }

    MemberValue Value(const MemberInfo& member, const ClassInfo& owner, int depth) {
        const XSTypeInfo& type = *member.type;
        // A nil element yields the type's empty value, e.g. 0 for an Integer member, and the
        // member is still written.
        if (IsNil()) {
            xml_.skipCurrentElement();
            return EmptyValue(type);
        }
        try {
            switch (type.Kind()) {
                case TypeKind::Class:
                    return Object(static_cast<const ClassInfo&>(type), depth + 1);
                case TypeKind::Array:
                    return Array(member, owner, depth);
                case TypeKind::XMLDocument:
                    return Document();
                case TypeKind::Variant:
                    return VariantValue();
                default:
                    return Scalar(type, Text());
            }
        } catch (const ESOAPDomConvertError& e) {
            if (QString::fromUtf8(e.what()).startsWith(QLatin1String("XML line"))) {
                throw;
            }
            Fail(QStringLiteral("member %1 of %2: %3")
                     .arg(member.name, owner.Name(), QString::fromUtf8(e.what())));
        }
    }

    MemberValue Scalar(const XSTypeInfo& type, const QString& text) {
        bool ok = true;
        // Parses as 64-bit and then checks the target range, e.g. '300' for a Byte parses to 300,
        // exceeds 255 and is rejected; surrounding whitespace is allowed.
        auto integer = [&](qint64 min, qint64 max) {
            const qint64 v = text.trimmed().toLongLong(&ok);
            if (!ok || v < min || v > max) {
                throw ESOAPDomConvertError(
                    QStringLiteral("'%1' is not a %2").arg(text.left(40), type.Name()));
            }
            return v;
        };
        switch (type.Kind()) {
            case TypeKind::String:
            case TypeKind::WideString:
            case TypeKind::NamedText:
                // Text kinds keep the element's text exactly, whitespace included.
                return text;
            case TypeKind::Integer:
                return std::int32_t(integer(std::numeric_limits<std::int32_t>::min(),
                                            std::numeric_limits<std::int32_t>::max()));
            case TypeKind::SmallInt:
                return std::int16_t(integer(std::numeric_limits<std::int16_t>::min(),
                                            std::numeric_limits<std::int16_t>::max()));
            case TypeKind::Byte:
                return std::uint8_t(integer(0, 255));
            case TypeKind::Int64:
                // The range here is the whole of qint64, so only unparsable text fails.
                return std::int64_t(integer(std::numeric_limits<qint64>::min(),
                                            std::numeric_limits<qint64>::max()));
            case TypeKind::Double: {
                const double v = text.trimmed().toDouble(&ok);
                if (!ok) {
                    throw ESOAPDomConvertError(
                        QStringLiteral("'%1' is not a Double").arg(text.left(40)));
                }
                return v;
            }
            case TypeKind::Boolean: {
                const QString t = text.trimmed();
                if (t == QLatin1String("true") || t == QLatin1String("1")) {
                    return true;
                }
                if (t == QLatin1String("false") || t == QLatin1String("0")) {
                    return false;
                }
                throw ESOAPDomConvertError(QStringLiteral("'%1' is not a Boolean").arg(t.left(40)));
            }
            case TypeKind::Enumeration: {
                // Literals are matched after trimming; a negative ordinal means no literal
                // matched.
                const int ordinal = static_cast<const EnumInfo&>(type).OrdinalOf(text.trimmed());
                if (ordinal < 0) {
                    throw ESOAPDomConvertError(QStringLiteral("'%1' is not a literal of %2")
                                                   .arg(text.trimmed().left(40), type.Name()));
                }
                return EnumValue{ordinal};
            }
            case TypeKind::Decimal:
                // Decimal and date-time text goes to FromXSText untrimmed.
                return std::make_unique<TXSDecimal>(TXSDecimal::FromXSText(text));
            case TypeKind::DateTime:
                return std::make_unique<TXSDateTime>(TXSDateTime::FromXSText(text));
            // Kinds with no text form, such as Class or Array, are refused.
            default:
                throw ESOAPDomConvertError(
                    QStringLiteral("a %1 cannot be read from text").arg(type.Name()));
        }
    }

    QVariant VariantValue() {
        // Array items come here directly, without passing Value, so nil is handled here as well.
        if (IsNil()) {
            xml_.skipCurrentElement();
            return QVariant();
        }
        const QString type =
            xml_.attributes().value(QLatin1String(kXsi), QStringLiteral("type")).toString();
        // Only the local part of xsi:type counts and the prefix is not resolved, so any prefix
        // before int gives an integer.
        const QString local = type.section(u':', -1);
        const QString text = Text();
        auto read = [&](TypeKind kind) {
            // The built-in type infos are looked up once and reused; read parses the text with the
            // one of the wanted kind and falls back to the raw text if none has it.
            static const XSTypeInfo* types[] = {
                BuiltinType(QStringLiteral("Integer")), BuiltinType(QStringLiteral("Int64")),
                BuiltinType(QStringLiteral("Double")), BuiltinType(QStringLiteral("Boolean"))};
            for (const XSTypeInfo* t : types) {
                if (t->Kind() == kind) {
                    return Scalar(*t, text);
                }
            }
            return MemberValue(text);
        };
        if (local == QLatin1String("int")) {
            return QVariant(std::get<std::int32_t>(read(TypeKind::Integer)));
        }
        if (local == QLatin1String("long")) {
            return QVariant(qlonglong(std::get<std::int64_t>(read(TypeKind::Int64))));
        }
        if (local == QLatin1String("double")) {
            return QVariant(std::get<double>(read(TypeKind::Double)));
        }
        if (local == QLatin1String("boolean")) {
            return QVariant(std::get<bool>(read(TypeKind::Boolean)));
        }
        // An unknown or missing xsi:type reads as a string, matching how Writer sends types it has
        // no XSD name for.
        return QVariant(text);
    }

    void AppendItem(MemberValue& array, const XSTypeInfo& item, int depth) {
        std::visit(
            [&](auto& items) {
                using T = std::decay_t<decltype(items)>;
                if constexpr (std::is_same_v<T, ObjectArray>) {
                    // Nil object items become empty slots, mirroring Writer; text, integer and
                    // enum items have no nil check and read their element text.
                    if (IsNil()) {
                        xml_.skipCurrentElement();
                        items.push_back(nullptr);
                    } else {
                        items.push_back(Object(static_cast<const ClassInfo&>(item), depth + 1));
                    }
                } else if constexpr (std::is_same_v<T, TextArray>) {
                    items.push_back(Text());
                } else if constexpr (std::is_same_v<T, IntArray>) {
                    items.push_back(std::get<std::int32_t>(Scalar(item, Text())));
                } else if constexpr (std::is_same_v<T, EnumArray>) {
                    items.push_back(std::get<EnumValue>(Scalar(item, Text())));
                } else if constexpr (std::is_same_v<T, VariantArray>) {
                    items.push_back(VariantValue());
                }
            },
            array);
    }

    MemberValue Array(const MemberInfo& member, const ClassInfo& owner, int depth) {
        const auto& arrayType = static_cast<const ArrayInfo&>(*member.type);
        MemberValue array = EmptyValue(arrayType);
        // A ByteArray member holds base64 text instead of items; with AbortOnBase64DecodingErrors,
        // invalid characters make the decode fail instead of being skipped.
        if (auto* bytes = std::get_if<ByteArray>(&array)) {
            const auto decoded = QByteArray::fromBase64Encoding(
                Text().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
            if (!decoded) {
                throw ESOAPDomConvertError(QStringLiteral("the bytes are not in base64"));
            }
            *bytes = *decoded;
            return array;
        }
        QString itemName = registry_.ArrayItemName(owner, member.name);
        if (itemName.isEmpty()) {
            itemName = DefaultItemName(registry_, arrayType.ItemType());
        }
        while (NextChild()) {
            // Items are matched by local name only, e.g. with an unregistered Integer item type
            // and no registered item name every child must be named int.
            if (xml_.name() != itemName) {
                Fail(QStringLiteral("expected an item %1 of %2, found %3")
                         .arg(itemName, member.name, xml_.name().toString()));
            }
            AppendItem(array, arrayType.ItemType(), depth);
        }
        return array;
    }

    // The element inside a document member, taken as it stands in the text.
    IXMLDocument Document() {
        QString document;
        while (NextChild()) {
            // A null string still means no element has been seen; a second child element is
            // refused.
            if (!document.isNull()) {
                Fail(QStringLiteral("a document member holds one element"));
            }
            const qint64 start = tokenStart_;
            xml_.skipCurrentElement();
            CheckXML();
            // The slice runs from the start tag recorded by NextChild to the offset past the end
            // tag, e.g. start 120 and end 180 take 60 characters, so the element comes out
            // character for character as written, without prefixes declared on its ancestors.
            document = text_.mid(start, xml_.characterOffset() - start);
        }
        // A member element with nothing inside but whitespace gives no document.
        if (document.isNull()) {
            return nullptr;
        }
        return std::make_shared<const TXMLDocument>(document);
    }

    // Refers to the caller's text; tokenStart_ and characterOffset are positions in it.
    const QString& text_;
    QXmlStreamReader xml_;
    const TRemotableClassRegistry& registry_;
    qint64 tokenStart_ = 0;  // where the token last read begins in text_
};

}  // namespace

QString ObjectToXML(const TRemotable& object, const TRemotableClassRegistry& registry) {
    QString out;
    // A fresh writer per call, so prefix numbering starts over in every document.
    Writer(&out, registry).Document(object);
    return out;
}

std::unique_ptr<TRemotable> ObjectFromXML(const QString& xml, const ClassInfo& classInfo,
                                          const TRemotableClassRegistry& registry) {
    // The reader refers to xml only for the duration of this call.
    return Reader(xml, registry).Document(classInfo);
}

}  // namespace kavro::platform::soap
