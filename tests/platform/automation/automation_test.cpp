// Late-bound automation objects: Excel served in-process and writing real workbooks, the office
// suite served only when soffice is on the PATH, and the desktop programs they hand files to,
// replaced by stand-ins that record what they were asked to open.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QString>

#include "platform/automation/excel_application.h"
#include "platform/automation/office_suite.h"
#include "platform/automation/ole_object.h"
#include "platform/core/date_time.h"
#include "platform/xls/worksheet.h"
#include "support/stand_in_programs.h"
#include "support/test_files.h"
#include "support/xlsx_reader.h"

using namespace kavro::platform;

namespace {

QString pathIn(const kavro::test::TemporaryFolder& folder, const char* name) {
    return QString::fromStdString((folder.path() / name).string());
}

QString touch(const kavro::test::TemporaryFolder& folder, const char* name) {
    const QString path = pathIn(folder, name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    return path;
}

TEST(Automation, IdentifiersNothingServesFailClearly) {
    kavro::test::StandInPrograms programs;  // no soffice on the PATH
    for (const char* progId :
         {"Word.Application", "com.sun.star.ServiceManager", "com.sun.star.frame.Desktop"}) {
        try {
            CreateOleObject(QString::fromLatin1(progId));
            ADD_FAILURE() << progId << " was served";
        } catch (const EOleError& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(
                progId[0] == 'W' ? QString::fromLatin1(progId) : QStringLiteral("soffice")))
                << e.what();
        }
    }
    EXPECT_THROW(GetActiveOleObject(QStringLiteral("Excel.Application")), EOleError);
    // Identifiers compare without regard to case.
    EXPECT_NE(std::dynamic_pointer_cast<TExcelApplication>(
                  CreateOleObject(QStringLiteral("excel.application"))),
              nullptr);
}

TEST(Automation, ExcelWritesTheWorkbookItWasToldToSave) {
    kavro::test::TemporaryFolder folder;
    const auto excel =
        OleInterface<TExcelApplication>(CreateOleObject(QStringLiteral("Excel.Application")));
    EXPECT_EQ(excel->WorkbookCount(), 0);
    TExcelWorkbook& book = excel->AddWorkbook(xlWBATWorksheet);
    ASSERT_EQ(book.WorksheetCount(), 1);
    TExcelWorksheet& sheet = book.Worksheets(1);
    EXPECT_DOUBLE_EQ(sheet.ColumnWidth(2), kDefaultColumnWidth);
    sheet.SetColumnWidth(2, 18);
    EXPECT_DOUBLE_EQ(sheet.ColumnWidth(2), 18);
    sheet.SetCell(1, 1, QStringLiteral("Code"));
    sheet.SetCell(2, 1, 42.0);
    sheet.SetCell(2, 2, TOleDate{EncodeDate(2024, 3, 8)});
    sheet.SetCell(2, 3, QString());
    const QString path = pathIn(folder, "automation.xlsx");
    excel->Workbooks(1).SaveAs(path);
    EXPECT_EQ(book.FullName(), path);
    excel->Quit();
    EXPECT_THROW(excel->WorkbookCount(), EOleError);

    const auto read = kavro::test::readXlsx(path);
    ASSERT_EQ(kavro::test::sheetNames(read), QStringList{QStringLiteral("Sheet1")});
    EXPECT_EQ(read[0].at(0, 0).text, "Code");
    EXPECT_EQ(read[0].at(1, 0).kind, "n");
    EXPECT_DOUBLE_EQ(read[0].at(1, 0).number, 42);
    EXPECT_EQ(read[0].at(1, 1).kind, "d");
    EXPECT_EQ(read[0].at(1, 1).text, "2024-03-08T00:00:00");
    EXPECT_EQ(read[0].at(1, 2).kind, "");
    EXPECT_NEAR(read[0].widths.at(QStringLiteral("B")), 18, 1);  // the file adds padding

    EXPECT_THROW(TExcelApplication().AddWorkbook(1), EOleError);
    EXPECT_THROW(TExcelApplication().Workbooks(1), EOleError);
}

// Visible with an open workbook hands its file to the desktop opener, and fails when the opener
// is missing or cannot open it.
TEST(Automation, ExcelMadeVisibleHandsTheFileToTheDesktop) {
    kavro::test::TemporaryFolder folder;
    const QString file = touch(folder, "shown.xlsx");
    {
        kavro::test::StandInPrograms programs;
        programs.addRecorder("xdg-open");
        TExcelApplication excel;
        excel.SetVisible(true);  // nothing open: nothing handed on
        EXPECT_TRUE(programs.recorded("xdg-open").isEmpty());
        excel.OpenWorkbook(file);
        EXPECT_EQ(programs.recorded("xdg-open"), file + QLatin1Char('\n'));
        EXPECT_THROW(excel.OpenWorkbook(pathIn(folder, "missing.xlsx")), EOleError);
    }
    {
        kavro::test::StandInPrograms programs;
        programs.addRecorder("xdg-open", 3);
        TExcelApplication excel;
        excel.OpenWorkbook(file);
        EXPECT_THROW(excel.SetVisible(true), EOleError);
        EXPECT_EQ(programs.recorded("xdg-open"), file + QLatin1Char('\n'));
    }
    {
        kavro::test::StandInPrograms programs;  // no opener at all
        TExcelApplication excel;
        excel.OpenWorkbook(file);
        EXPECT_THROW(excel.SetVisible(true), EOleError);
    }
}

TEST(Automation, TheOfficeSuiteIsLaunchedOnTheFileOfTheAddressAndNothingElse) {
    kavro::test::TemporaryFolder folder;
    const QString file = touch(folder, "calc sheet.xlsx");
    kavro::test::StandInPrograms programs;
    programs.addPipeWriter("soffice");
    const auto manager = OleInterface<TOfficeServiceManager>(
        CreateOleObject(QStringLiteral("com.sun.star.ServiceManager")));
    EXPECT_THROW(manager->createInstance(QStringLiteral("com.sun.star.frame.Dispatcher")),
                 EOleError);
    const auto desktop = OleInterface<TOfficeDesktop>(
        manager->createInstance(QStringLiteral("com.sun.star.frame.Desktop")));

    // Refused before anything runs: another kind of address, another frame, a missing file.
    EXPECT_THROW(desktop->LoadComponentFromURL(QStringLiteral("http://example.org/a.xlsx"),
                                               QStringLiteral("_blank"), 0, {}),
                 EOleError);
    EXPECT_THROW(desktop->LoadComponentFromURL(QStringLiteral("file:///") + file,
                                               QStringLiteral("_self"), 0, {}),
                 EOleError);
    EXPECT_THROW(
        desktop->LoadComponentFromURL(QStringLiteral("file:///") + pathIn(folder, "missing.xlsx"),
                                      QStringLiteral("_blank"), 0, {}),
        EOleError);

    // The address as the print form builds it: "file:///" and the path.
    const auto document = OleInterface<TOfficeDocument>(desktop->LoadComponentFromURL(
        QStringLiteral("file:///") + file, QStringLiteral("_blank"), 0, {}));
    EXPECT_EQ(document->Path(), file);
    EXPECT_EQ(programs.awaitPipe("soffice"), file + QLatin1Char('\n'));
}

TEST(Automation, FileAddressesTurnBackIntoLocalPaths) {
    struct Case {
        const char* url;
        const char* path;
    } cases[] = {
        {"file:////tmp/a b.xlsx", "/tmp/a b.xlsx"},
        {"file:///tmp/x.xlsx", "/tmp/x.xlsx"},
        {"FILE:///home/u/x.xlsx", "/home/u/x.xlsx"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LocalPathOfFileUrl(QString::fromUtf8(c.url)), QString::fromUtf8(c.path)) << c.url;
    }
    for (const char* bad : {"file://host/x.xlsx", "/tmp/x.xlsx", "smb:///x"}) {
        EXPECT_THROW(LocalPathOfFileUrl(QString::fromUtf8(bad)), EOleError) << bad;
    }
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
