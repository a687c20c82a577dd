// Writing worksheets to an XLSX file through libxlsxwriter.
#pragma once

#include <QString>
#include <vector>

namespace kavro::platform {

class TXLSWorksheet;

// Writes the sheets, in order, to `path`: the file is built in a private temporary folder, then
// written beside `path` and renamed over it. Raises EXLSError or EFileWriteError; `path` is then
// as it was.
void WriteXlsxFile(const QString& path, const std::vector<TXLSWorksheet*>& sheets);

}  // namespace kavro::platform
