#include "session/shared_routines.h"

#include <QtEndian>
#include <optional>

#include "platform/core/text_rules.h"
#include "platform/db/database.h"
#include "platform/db/query.h"

namespace kavro::session {

using platform::TQuery;
using platform::Variant;

namespace {

constexpr QLatin1String kAlias("Data_Base");

// A query on Data_Base with the statement's lines, freed when the routine returns.
class RoutineQuery {
  public:
    explicit RoutineQuery(std::initializer_list<QString> lines) {
        query_.SetDatabaseName(kAlias);
        for (const QString& line : lines) {
            query_.SQL().Add(line);
        }
    }
    TQuery* operator->() { return &query_; }
    TQuery& get() { return query_; }

  private:
    TQuery query_;
};

}  // namespace

QString GetNomeEmpresa(double empresa) {
    if (empresa <= 0) {
        return QStringLiteral("<Todas>");
    }
    RoutineQuery q({QStringLiteral(
        "select RAZAO_SOCIAL NOME from KAVRO_FIS.EMPRESA WHERE Codigo_Empresa=:empresa")});
    q->ParamByName(QStringLiteral("empresa")).SetAsFloat(empresa);
    q->Open();
    const QString name =
        q->IsEmpty() ? QString() : q->FieldByName(QStringLiteral("NOME")).AsString();
    // Only the unaccented letters change: the stored name keeps its accented small letters.
    return platform::UpperCase(name);
}

std::unique_ptr<QImage> BitmapFromLogoBytes(const QByteArray& bytes) {
    constexpr int kHeader = 8;
    QByteArray image = bytes;
    if (bytes.size() >= kHeader) {
        const auto* p = reinterpret_cast<const uchar*>(bytes.constData());
        const quint16 count = qFromLittleEndian<quint16>(p);
        const quint16 type = qFromLittleEndian<quint16>(p + 2);
        const quint32 size = qFromLittleEndian<quint32>(p + 4);
        if (count == 1 && type == 256 && size == quint32(bytes.size() - kHeader)) {
            image = bytes.mid(kHeader);
        }
    }
    auto bitmap = std::make_unique<QImage>();
    if (!bitmap->loadFromData(image, "BMP")) {
        return nullptr;
    }
    return bitmap;
}

namespace {

// The picture in LOGOTIPO of the statement's first row, or none for every failure: a report
// prints without a logo rather than fail for it, and this is the one place that decides so.
std::unique_ptr<QImage> ReadLogo(std::initializer_list<QString> lines,
                                 std::optional<double> empresa) noexcept {
    try {
        RoutineQuery q(lines);
        if (empresa) {
            q->ParamByName(QStringLiteral("empresa")).SetAsFloat(*empresa);
        }
        q->Open();
        if (q->IsEmpty()) {
            return nullptr;
        }
        const auto& logo = q->FieldByName(QStringLiteral("LOGOTIPO"));
        if (logo.IsNull()) {
            return nullptr;
        }
        return BitmapFromLogoBytes(logo.AsBytes());
    } catch (const std::exception&) {
        return nullptr;
    }
}

}  // namespace

std::unique_ptr<QImage> GetLogotipoEmpresa() noexcept {
    return ReadLogo({QStringLiteral("SELECT LOGOTIPO FROM KAVRO_FIS.EMPRESA"),
                     QStringLiteral(" WHERE CODIGO_EMPRESA = KAVRO.PKG_KAVRO.GET_EMPRESA")},
                    std::nullopt);
}

std::unique_ptr<QImage> GetLogotipoEmpresa(double empresa) noexcept {
    return ReadLogo({QStringLiteral("SELECT LOGOTIPO FROM KAVRO_FIS.EMPRESA"),
                     QStringLiteral(" WHERE CODIGO_EMPRESA = :empresa")},
                    empresa);
}

QString GetUsuario() {
    RoutineQuery q({QStringLiteral("select user \"USER\" from dual")});
    q->Open();
    return q->FieldByName(QStringLiteral("USER")).AsString();
}

Variant BuscaValor(const QString& tabela, const QString& campo, const QString& campo_chave,
                   const QString& condicao, const Variant& valor) {
    RoutineQuery q({QStringLiteral("SELECT ") + campo + QStringLiteral(" FROM ") + tabela +
                    QStringLiteral(" WHERE ") + campo_chave + QStringLiteral(" = :1")});
    if (!condicao.isEmpty()) {
        q->SQL().Add(QStringLiteral("AND (") + condicao + QStringLiteral(")"));
    }
    q->ParamByName(QStringLiteral("1")).SetAsString(platform::VarToStr(valor));
    q->Open();
    if (q->IsEmpty()) {
        return Variant();
    }
    return q->Fields(0).AsVariant();
}

Variant GetEmpresa() {
    RoutineQuery q({QStringLiteral("select KAVRO.PKG_KAVRO.Get_Empresa EMPRESA from dual")});
    q->Open();
    return Variant(q->FieldByName(QStringLiteral("EMPRESA")).AsVariant().ToInteger());
}

platform::TDateTime GetDataHoraServidor() {
    RoutineQuery q({QStringLiteral("SELECT SYSDATE \"Data\" FROM DUAL")});
    q->Open();
    return q->FieldByName(QStringLiteral("Data")).AsDateTime();
}

}  // namespace kavro::session
