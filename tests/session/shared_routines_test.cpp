// The single-value routines against the host database.
#include <QBuffer>
#include <QImage>
#include <QtEndian>

#include "platform/core/date_time.h"
#include "plugin/plugin_test_support.h"
#include "session/shared_routines.h"

namespace kavro::session::test {
namespace {

using plugin::DBSync;
using plugin::test::LibraryTest;

using platform::Variant;

QByteArray BitmapBytes(QColor colour) {
    QImage image(8, 4, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

QByteArray WithGraphicHeader(const QByteArray& bitmap, quint32 size) {
    QByteArray header(8, '\0');
    auto* p = reinterpret_cast<uchar*>(header.data());
    qToLittleEndian<quint16>(1, p);
    qToLittleEndian<quint16>(256, p + 2);
    qToLittleEndian<quint32>(size, p + 4);
    return header + bitmap;
}

engine::Bytes ToBytes(const QByteArray& data) {
    return engine::Bytes(data.begin(), data.end());
}

class SharedRoutinesTest : public LibraryTest {
  protected:
    void SetUp() override {
        LibraryTest::SetUp();
        DBSync(db().handle());
    }
    // Lets the user see the company (the session's company must be one), then sets it.
    void SetSessionCompany(int code) {
        db().execute(
            "insert into kavro.permissao_empresa (usuario, codigo_empresa) select USER, :c "
            "from dual where not exists (select 1 from kavro.permissao_empresa "
            "where usuario = USER and codigo_empresa = :c)",
            {{"c", engine::Value(code)}});
        db().execute("begin KAVRO.PKG_KAVRO.SET_EMPRESA(:c); end;", {{"c", engine::Value(code)}});
    }
};

TEST_F(SharedRoutinesTest, CompanyNameHasOnlyPlainLettersInCapitals) {
    db().addCompany(7, "Frigorífico São João ltda");
    EXPECT_EQ(GetNomeEmpresa(7), QStringLiteral("FRIGORíFICO SãO JOãO LTDA"));
    EXPECT_EQ(GetNomeEmpresa(8), QString());
}

TEST_F(SharedRoutinesTest, CompanyNameOfZeroOrLessIsAllCompaniesWithoutTheDatabase) {
    // With no connection at all a database access would fail.
    DataModule_Library->Database1->DetachHandle();
    DataModule_Library->Database1->Params().Clear();
    for (double code : {0.0, -1.0, -0.5}) {
        EXPECT_EQ(GetNomeEmpresa(code), QStringLiteral("<Todas>"));
    }
    EXPECT_ANY_THROW(GetNomeEmpresa(1));
}

TEST_F(SharedRoutinesTest, LogoOfTheSessionCompanyIsReadAsABitmap) {
    const QByteArray red = BitmapBytes(Qt::red);
    const QByteArray blue = BitmapBytes(Qt::blue);
    db().addCompany(1, "Plain", ToBytes(red));
    db().addCompany(2, "Header", ToBytes(WithGraphicHeader(blue, quint32(blue.size()))));
    SetSessionCompany(1);
    auto plain = GetLogotipoEmpresa();
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->size(), QSize(8, 4));
    EXPECT_EQ(plain->pixelColor(0, 0), QColor(Qt::red));
    SetSessionCompany(2);
    auto headed = GetLogotipoEmpresa();
    ASSERT_TRUE(headed);
    EXPECT_EQ(headed->pixelColor(7, 3), QColor(Qt::blue));
}

TEST_F(SharedRoutinesTest, LogoIsNoneWhenThereIsNoPicture) {
    db().addCompany(1, "Null logo");
    db().addCompany(2, "Not a bitmap", ToBytes(QByteArray("\x89PNG\r\n\x1a\n garbage")));
    db().addCompany(3, "Header with a wrong size",
                    ToBytes(WithGraphicHeader(BitmapBytes(Qt::green), 3)));
    for (int company : {1, 2, 3, 99}) {
        SCOPED_TRACE(company);
        SetSessionCompany(company);
        EXPECT_FALSE(GetLogotipoEmpresa());
    }
    // A database error gives none too.
    db().execute("drop table kavro_fis.empresa");
    EXPECT_FALSE(GetLogotipoEmpresa());
    EXPECT_TRUE(script().Boxes().empty());
}

TEST_F(SharedRoutinesTest, LogoOfANamedCompanyIsThatCompanysWhateverTheSession) {
    db().addCompany(1, "Plain", ToBytes(BitmapBytes(Qt::red)));
    const QByteArray blue = BitmapBytes(Qt::blue);
    db().addCompany(2, "Header", ToBytes(WithGraphicHeader(blue, quint32(blue.size()))));
    db().addCompany(3, "Null logo");
    db().addCompany(4, "Not a bitmap", ToBytes(QByteArray("\x89PNG\r\n\x1a\n garbage")));
    SetSessionCompany(1);
    const auto other = GetLogotipoEmpresa(2);
    ASSERT_TRUE(other);
    EXPECT_EQ(other->pixelColor(0, 0), QColor(Qt::blue));
    const auto own = GetLogotipoEmpresa(1);
    ASSERT_TRUE(own);
    EXPECT_EQ(own->pixelColor(0, 0), QColor(Qt::red));
    for (double company : {3.0, 4.0, 99.0}) {
        SCOPED_TRACE(company);
        EXPECT_FALSE(GetLogotipoEmpresa(company));
    }
    db().execute("drop table kavro_fis.empresa");
    EXPECT_FALSE(GetLogotipoEmpresa(2));
    EXPECT_TRUE(script().Boxes().empty());
}

TEST_F(SharedRoutinesTest, UserIsTheConnectedDatabaseUser) {
    EXPECT_EQ(GetUsuario(), QString::fromStdString(db().user()));
}

TEST_F(SharedRoutinesTest, BuscaValorFindsTheFirstColumnOfTheFirstRow) {
    db().addCompany(1, "Um");
    db().addCompany(2, "Dois");
    kavro::test::TestInvoice invoice;
    invoice.company = 1;
    invoice.number = "77/2024";
    const auto keys1 = db().addInvoice(invoice);
    invoice.company = 2;
    const auto keys2 = db().addInvoice(invoice);
    const QString tabela = QStringLiteral("kavro_ven.invoice i, kavro_ven.ordem_venda o");
    const QString condicao =
        QStringLiteral("(i.id_ordem_venda = o.id_ordem_venda) and o.codigo_empresa = ");
    struct Case {
        QString condicao;
        Variant valor;
        Variant expected;
    };
    const Case cases[] = {
        {condicao + "1", Variant("77/2024"), Variant(double(keys1.invoice))},
        {condicao + "2", Variant("77/2024"), Variant(double(keys2.invoice))},
        {condicao + "3", Variant("77/2024"), Variant()},
        {condicao + "1", Variant("78/2024"), Variant()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.condicao.toStdString());
        const Variant found = BuscaValor(tabela, QStringLiteral("i.id_invoice"),
                                         QStringLiteral("i.numero_invoice"), c.condicao, c.valor);
        EXPECT_EQ(found.IsNull(), c.expected.IsNull());
        if (!c.expected.IsNull()) {
            EXPECT_EQ(found.ToFloat(), c.expected.ToFloat());
        }
    }
}

TEST_F(SharedRoutinesTest, BuscaValorWithoutConditionAndANumberKey) {
    db().addCompany(3, "Três");
    // No condition: the statement has one line; a number is bound as its text and the database
    // compares it with the number column.
    const Variant name =
        BuscaValor(QStringLiteral("kavro_fis.empresa"), QStringLiteral("razao_social"),
                   QStringLiteral("codigo_empresa"), QString(), Variant(3));
    EXPECT_EQ(name.ToString(), QStringLiteral("Três"));
    const Variant quoted =
        BuscaValor(QStringLiteral("kavro_fis.empresa"), QStringLiteral("razao_social"),
                   QStringLiteral("razao_social"), QString(), Variant("x' or '1'='1"));
    EXPECT_TRUE(quoted.IsNull());
}

TEST_F(SharedRoutinesTest, SessionCompanyIsAnIntegerAndZeroWhenUnset) {
    EXPECT_EQ(GetEmpresa(), Variant(0));
    SetSessionCompany(4);
    EXPECT_EQ(GetEmpresa(), Variant(4));
    EXPECT_EQ(GetEmpresa().Type(), platform::VarType::Integer);
}

TEST_F(SharedRoutinesTest, ServerClockIsTheDatabasesToTheSecond) {
    const platform::TDateTime before = platform::Now();
    const platform::TDateTime server = GetDataHoraServidor();
    const platform::TDateTime after = platform::Now();
    const double second = 1.0 / 86400;
    EXPECT_GE(server, before - second);
    EXPECT_LE(server, after + second);
    const double seconds = server * 86400;
    EXPECT_NEAR(seconds, std::round(seconds), 1e-3);
}

TEST_F(SharedRoutinesTest, DatabaseErrorsPassToTheCaller) {
    db().execute("drop table kavro_fis.empresa");
    try {
        GetNomeEmpresa(1);
        ADD_FAILURE() << "no error";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("ORA-00942"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace kavro::session::test
