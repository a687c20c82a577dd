// The spreadsheet component: workbooks saved and read back by openpyxl.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QFile>
#include <QString>
#include <filesystem>
#include <fstream>

#include "platform/core/date_time.h"
#include "platform/files/replacing_file.h"
#include "platform/xls/xls_error.h"
#include "platform/xls/xls_workbook.h"
#include "support/test_files.h"
#include "support/xlsx_reader.h"

using namespace kavro::platform;
using kavro::test::readXlsx;

namespace {

// Joins `name` onto the temporary folder's path and returns it as a QString, the form that
// SetFilename and the other helpers take.
QString pathIn(const kavro::test::TemporaryFolder& folder, const char* name) {
    return QString::fromStdString((folder.path() / name).string());
}

// Reads the whole file as raw bytes; if the file is missing or unreadable, the stream fails and
// the result is an empty string.
std::string contentOf(const QString& path) {
    std::ifstream in(path.toStdString(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Writes the text unchanged (binary, so no newline translation) over any existing content; the
// temporary stream closes at the end of the statement.
void writeText(const QString& path, const std::string& text) {
    std::ofstream(path.toStdString(), std::ios::binary) << text;
}

// Add gives the workbook a second sheet, so two sheets are saved; only the first one is renamed
// and filled.
TEST(XlsWorkbook, SavesNamedSheetsInOrderWithTypedCells) {
    kavro::test::TemporaryFolder folder;
    TXLSReadWriteII5 xls;
    xls.Add();
    xls.Sheets(0).SetName(QStringLiteral("Relatório"));
    TXLSWorksheet& sheet = xls.Sheets(0);
    // The writers take the column first and then the row, while the reader's at() takes the row
    // first: AsFloat(1, 0) comes back as first.at(0, 1).
    sheet.AsString(0, 0, QStringLiteral("Peso"));
    sheet.AsFloat(1, 0, 1234.5);
    sheet.AsInteger(2, 0, 42);
    // A date with no time part is still stored as a date cell, with the short date format
    // dd/mm/yyyy; the value with 13:45:30 keeps its time of day.
    sheet.AsDateTime(3, 0, EncodeDate(2024, 2, 29));
    sheet.AsDateTime(4, 0, EncodeDate(2024, 2, 29) + EncodeTime(13, 45, 30, 0));
    // Digits written as text stay text, so the leading zeros of "0042" survive.
    sheet.AsString(5, 0, QStringLiteral("0042"));
    // An empty string writes no cell at all: the reader sees an empty kind for it.
    sheet.AsString(6, 0, QString());
    // Column index 1 is column B, which is the key the reader uses for widths.
    sheet.SetColumnWidth(1, 20);
    xls.SetFilename(pathIn(folder, "book.xlsx"));
    xls.Write();

    const auto book = readXlsx(xls.Filename());
    ASSERT_EQ(kavro::test::sheetNames(book),
              QStringList({QStringLiteral("Relatório"), QStringLiteral("Sheet2")}));
    const auto& first = book[0];
    EXPECT_EQ(first.at(0, 0).kind, "s");
    EXPECT_EQ(first.at(0, 0).text, "Peso");
    EXPECT_EQ(first.at(0, 1).kind, "n");
    EXPECT_DOUBLE_EQ(first.at(0, 1).number, 1234.5);
    EXPECT_EQ(first.at(0, 2).kind, "n");
    EXPECT_DOUBLE_EQ(first.at(0, 2).number, 42);
    EXPECT_EQ(first.at(0, 3).kind, "d");
    EXPECT_EQ(first.at(0, 3).text, "2024-02-29T00:00:00");
    EXPECT_EQ(first.at(0, 3).format, "dd/mm/yyyy");
    EXPECT_EQ(first.at(0, 4).kind, "d");
    EXPECT_EQ(first.at(0, 4).text, "2024-02-29T13:45:30");
    EXPECT_EQ(first.at(0, 5).kind, "s");
    EXPECT_EQ(first.at(0, 5).text, "0042");
    EXPECT_EQ(first.at(0, 6).kind, "");
    EXPECT_NEAR(first.widths.at(QStringLiteral("B")), 20, 1);  // the file adds padding
    // The sheet made by Add is saved under its default name and holds no rows.
    EXPECT_TRUE(book[1].rows.empty());
}

// Cells written out of order, written twice, and more than the store keeps in its buffer.
TEST(XlsWorkbook, CellsReachTheFileInPlaceWhateverTheOrderOfWrites) {
    kavro::test::TemporaryFolder folder;
    TXLSReadWriteII5 xls;
    TXLSWorksheet& sheet = xls.Sheets(0);
    // 20000 rows, each with a text of more than 40 characters, go beyond what the store buffers,
    // so some cells have already been passed on before the out-of-order writes below.
    constexpr int kRows = 20000;
    const QString filler = QString(40, QLatin1Char('x'));
    for (int row = 1; row <= kRows; ++row) {
        sheet.AsInteger(0, row, row);
        sheet.AsString(1, row, filler + QString::number(row));
    }
    // Row 0 is written only after all the others, and only in column B; column A of row 0 stays
    // empty.
    sheet.AsString(1, 0, QStringLiteral("header written last"));
    sheet.AsInteger(0, 10, -10);  // overwrites a cell already kept
    sheet.AsString(1, 10, QStringLiteral("again"));
    // Column C of row 5 is written after row 20000, so the cell lands behind the last one written.
    sheet.AsFloat(2, 5, 0.5);      // a new cell behind the last one
    sheet.AsInteger(0, kRows, 7);  // overwrites the last cell kept
    xls.SetFilename(pathIn(folder, "order.xlsx"));
    xls.Write();

    const auto book = readXlsx(xls.Filename());
    const auto& read = book.at(0);
    // Rows 0 to 20000 all reach the file, which makes 20001 rows.
    ASSERT_EQ(int(read.rows.size()), kRows + 1);
    EXPECT_EQ(read.at(0, 1).text, "header written last");
    EXPECT_EQ(read.at(0, 0).kind, "");
    EXPECT_DOUBLE_EQ(read.at(10, 0).number, -10);
    EXPECT_EQ(read.at(10, 1).text, "again");
    EXPECT_DOUBLE_EQ(read.at(5, 2).number, 0.5);
    EXPECT_DOUBLE_EQ(read.at(kRows, 0).number, 7);
    EXPECT_EQ(read.at(kRows, 1).text, filler + QString::number(kRows));
    // Spot checks on rows around the overwritten row 10, one deep in the middle, and the row
    // before the last.
    for (int row : {1, 2, 9, 11, 4096, kRows - 1}) {
        EXPECT_DOUBLE_EQ(read.at(row, 0).number, row) << row;
        EXPECT_EQ(read.at(row, 1).text, filler + QString::number(row)) << row;
    }

    // Clear forgets the cells; the next save has only what was written after it.
    sheet.Clear();
    sheet.AsString(0, 0, QStringLiteral("only"));
    // Saves again to the same file name, so this file replaces the earlier one.
    xls.Write();
    const auto cleared = readXlsx(xls.Filename());
    ASSERT_EQ(cleared.at(0).rows.size(), 1u);
    EXPECT_EQ(cleared.at(0).at(0, 0).text, "only");
}

TEST(XlsWorkbook, TextLongerThanACellHoldsIsCutWithoutSplittingACharacter) {
    kavro::test::TemporaryFolder folder;
    const QString pair = QString::fromUtf8("\xF0\x9F\x93\xA6");  // one character, two code units
    // A cell holds 32767 UTF-16 code units. 40000 'a' are cut to 32767. 32767 'é' are kept whole,
    // so the limit counts characters, not UTF-8 bytes. 32766 'b' plus the pair make 32768 units,
    // and cutting at 32767 would split the pair, so the whole pair is dropped. 32765 plus the pair
    // fit exactly, and only the tail is cut.
    struct Case {
        QString text;
        QString expected;
    } cases[] = {
        {QString(40000, QLatin1Char('a')), QString(32767, QLatin1Char('a'))},
        {QString(32767, QChar(0xE9)), QString(32767, QChar(0xE9))},  // two bytes each in UTF-8
        {QString(32766, QLatin1Char('b')) + pair, QString(32766, QLatin1Char('b'))},
        {QString(32765, QLatin1Char('c')) + pair + QStringLiteral("tail"),
         QString(32765, QLatin1Char('c')) + pair},
    };
    TXLSReadWriteII5 xls;
    int row = 0;
    for (const Case& c : cases) {
        // Each case goes into column A, one row per case, in the order the cases are listed.
        xls.Sheets(0).AsString(0, row++, c.text);
    }
    xls.SetFilename(pathIn(folder, "long.xlsx"));
    xls.Write();
    const auto book = readXlsx(xls.Filename());
    row = 0;
    for (const Case& c : cases) {
        EXPECT_EQ(book.at(0).at(row, 0).text, c.expected) << "row " << row;
        ++row;
    }
}

TEST(XlsWorkbook, RefusesSheetNamesASpreadsheetRefuses) {
    TXLSReadWriteII5 xls;
    xls.Add();
    // These are refused: an empty name, a 32-character name, a slash, square brackets, a name
    // quoted with apostrophes, and "SHEET2", which differs from the second sheet's name only in
    // case.
    for (const QString& name :
         {QString(), QString(32, QLatin1Char('n')), QStringLiteral("a/b"), QStringLiteral("a[1]"),
          QStringLiteral("'quoted'"), QStringLiteral("SHEET2")}) {
        EXPECT_THROW(xls.Sheets(0).SetName(name), EXLSError) << name.toStdString();
    }
    // Each refused name leaves the sheet's earlier name in place.
    EXPECT_EQ(xls.Sheets(0).Name(), "Sheet1");
    // There are two sheets, so index 2 is out of range; the column and row limits are refused when
    // used as indexes themselves.
    EXPECT_THROW(xls.Sheets(2), EXLSError);
    EXPECT_THROW(xls.Sheets(0).AsFloat(kMaxSheetColumns, 0, 1), EXLSError);
    EXPECT_THROW(xls.Sheets(0).AsFloat(0, kMaxSheetRows, 1), EXLSError);
}

// A save that cannot finish leaves the target as it was and no new file beside it.
TEST(XlsWorkbook, AFailedSaveLeavesTheExistingFileIntact) {
    kavro::test::TemporaryFolder folder;
    const QString readOnly = pathIn(folder, "locked.xlsx");
    // The existing target is filled with known text and made read-only (0444); a second folder
    // without write permission (0555) is made beside it.
    writeText(readOnly, "before");
    ::chmod(readOnly.toLocal8Bit().constData(), 0444);
    const QString lockedFolder = pathIn(folder, "locked");
    std::filesystem::create_directory(lockedFolder.toStdString());
    ::chmod(lockedFolder.toLocal8Bit().constData(), 0555);

    TXLSReadWriteII5 xls;
    xls.Sheets(0).AsString(0, 0, QStringLiteral("data"));
    struct Case {
        QString path;
        QString message;
    } cases[] = {
        {QString(), QStringLiteral("No file name was given to save the workbook to")},
        {pathIn(folder, "missing/book.xlsx"), QStringLiteral("does not exist")},
        {readOnly, QStringLiteral("is read-only")},
        {pathIn(folder, "."), QStringLiteral("No file name")},
    };
    for (const Case& c : cases) {
        xls.SetFilename(c.path);
        try {
            xls.Write();
            // This line runs only if Write returned without throwing.
            ADD_FAILURE() << "saved to " << c.path.toStdString();
        } catch (const std::exception& e) {
            // Only part of the message is checked, so text around it may vary.
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(c.message))
                << e.what() << " / " << c.message.toStdString();
        }
    }
    // Root ignores permission bits, so the write-protected folder is tested only for other users.
    if (::geteuid() != 0) {  // root writes in any folder
        xls.SetFilename(lockedFolder + QStringLiteral("/book.xlsx"));
        EXPECT_THROW(xls.Write(), EFileWriteError);
    }
    EXPECT_EQ(contentOf(readOnly), "before");
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        ++entries;
    }
    // The folder holds only the read-only file and the locked folder: no partial or temporary file
    // was left by any failed save.
    EXPECT_EQ(entries, 2);  // the read-only file and the folder, no leftover
    ::chmod(lockedFolder.toLocal8Bit().constData(), 0755);
}

// A link at the target is replaced by the workbook; the file it pointed to is not touched.
TEST(XlsWorkbook, ALinkAtTheTargetIsReplacedNotFollowed) {
    kavro::test::TemporaryFolder folder;
    const QString victim = pathIn(folder, "victim.txt");
    writeText(victim, "keep me");
    const QString link = pathIn(folder, "book.xlsx");
    // book.xlsx is a symbolic link to victim.txt.
    std::filesystem::create_symlink(victim.toStdString(), link.toStdString());
    TXLSReadWriteII5 xls;
    xls.Sheets(0).AsString(0, 0, QStringLiteral("data"));
    xls.SetFilename(link);
    xls.Write();
    // After the save the target is a regular file, victim.txt still has its own text, and the
    // workbook can be read through the target's path.
    EXPECT_FALSE(std::filesystem::is_symlink(link.toStdString()));
    EXPECT_EQ(contentOf(victim), "keep me");
    EXPECT_EQ(readXlsx(link).at(0).at(0, 0).text, "data");
}

}  // namespace
