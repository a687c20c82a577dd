// Single-value look-ups in the host database. Each makes its own short-lived query on the alias
// Data_Base (the connection Database1 holds), runs one statement, takes one value from the first
// row and frees the query. Nothing is cached: every call asks the database.
#pragma once

#include <QImage>
#include <QString>
#include <memory>

#include "platform/core/date_time.h"
#include "platform/db/variant.h"

namespace kavro::session {

// The company's name with a-z in capitals (other letters as stored); "<Todas>" for a code of 0
// or less, without asking the database; empty text when the company does not exist.
QString GetNomeEmpresa(double empresa);

// The logo of the session's company, or none (no row, a Null logo, bytes that are not a bitmap, or
// any database error): it never fails, so a report prints without a logo rather than fail for
// it. The caller owns the picture.
std::unique_ptr<QImage> GetLogotipoEmpresa() noexcept;
// The logo of the named company, with the same rules: a document printed for a company carries
// that company's logo, whichever company the session is on.
std::unique_ptr<QImage> GetLogotipoEmpresa(double empresa) noexcept;

// The connected database user.
QString GetUsuario();

// The first column of the first row of "SELECT campo FROM tabela WHERE campo_chave = :1" (plus
// "AND (condicao)" when a condition is given), with :1 bound to valor as text; Null when no row.
// The names are code, not user input: they enter the statement as they are.
platform::Variant BuscaValor(const QString& tabela, const QString& campo,
                             const QString& campo_chave, const QString& condicao,
                             const platform::Variant& valor);

// The session's company code as an integer variant (0 when the session has none).
platform::Variant GetEmpresa();

// The database server's clock.
platform::TDateTime GetDataHoraServidor();

// The picture in a stored logo: a Windows bitmap, possibly behind the 8-byte graphic-field header.
// Returns none for anything that is not a bitmap.
std::unique_ptr<QImage> BitmapFromLogoBytes(const QByteArray& bytes);

}  // namespace kavro::session
