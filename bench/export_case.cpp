// Case "export": a 50,000-row, 10-column query (numbers, integers, texts, dates) written to XLSX
// through the print form's spreadsheet export (the component and its row writer), against the
// floor of writing the same cells straight through libxlsxwriter in the same run. The writer's
// peak memory is measured at 50,000 and 200,000 rows, each in a process of its own, above what the
// process held once the query's rows were read: it must not grow with the rows.
#include <sys/wait.h>
#include <unistd.h>
#include <xlsxwriter.h>

#include <QFile>
#include <QString>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench_case.h"
#include "bench_folder.h"
#include "demo/demo_database.h"
#include "forms/report_workbook.h"
#include "kavro/engine.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/xls/xls_workbook.h"
#include "timing.h"

namespace kavro::bench {
namespace {

namespace fs = std::filesystem;

constexpr int kTimedRows = 50000;
constexpr int kLargeRows = 200000;
constexpr int kRounds = kMinRatioRounds;

struct Account {
    fs::path dir;
    std::string user;
    std::string password;
};

// The table the case exports: ten columns, three numbers, two integers, three texts, two dates
// (one with a time of day, one Null on every seventh row).
void FillTable(const Account& account) {
    engine::ScopedConnection connection(account.dir, account.user, account.password);
    connection.get().execute(
        "create table kavro.export_rows (id integer, quantity integer, price number, "
        "weight number, total number, code varchar2(20), product varchar2(60), "
        "marks varchar2(80), shipped date, loaded date)");
    engine::Transaction transaction(connection.get());
    engine::Cursor insert(connection.get(),
                          "insert into kavro.export_rows values (:id, :quantity, :price, :weight, "
                          ":total, :code, :product, :marks, :shipped, :loaded)");
    for (int i = 1; i <= kLargeRows; ++i) {
        insert.bind("id", engine::Value(i));
        insert.bind("quantity", engine::Value(i % 977));
        insert.bind("price", engine::Value(1.25 + (i % 1000) / 8.0));
        insert.bind("weight", engine::Value(10.5 * (i % 313)));
        insert.bind("total", engine::Value((1.25 + (i % 1000) / 8.0) * (i % 977)));
        insert.bind("code", engine::Value("10." + std::to_string(1000 + i % 9000)));
        insert.bind("product", engine::Value("FROZEN PRODUCT NUMBER " + std::to_string(i % 5000)));
        insert.bind("marks", engine::Value("MARKS / PORT " + std::to_string(i % 77)));
        insert.bind("shipped", engine::Value(engine::DateTime{45000.0 + i % 700}));
        insert.bind("loaded", i % 7 == 0 ? engine::Value()
                                         : engine::Value(engine::DateTime{45000.5 + i % 700}));
        insert.execute();
    }
    transaction.commit();
}

// The query of the first `rows` rows, open and read to its end, on the connection's database.
class ExportQuery {
  public:
    ExportQuery(const Account& account, int rows)
        : connection_(account.dir, account.user, account.password) {
        database_.setObjectName(QStringLiteral("Database1"));
        database_.SetDatabaseName(QStringLiteral("Data_Base"));
        database_.AttachHandle(connection_.get().handle());
        query_.SetDatabaseName(QStringLiteral("Data_Base"));
        query_.SQL().SetText(QStringLiteral("select * from kavro.export_rows where id <= %1 "
                                            "order by id")
                                 .arg(rows));
        query_.Open();
        while (query_.FetchAhead(10000) > 0) {
        }
        if (query_.FetchedCount() != rows || query_.FieldCount() != 10) {
            throw std::runtime_error("the export query did not give the rows it should");
        }
    }
    platform::TQuery& query() { return query_; }

  private:
    engine::ScopedConnection connection_;
    platform::TDatabase database_;
    platform::TQuery query_;
};

// The export as the print form does it, on a new component.
void ExportThroughWriter(platform::TQuery& query, const QString& path) {
    platform::TXLSReadWriteII5 xls;
    forms::PrepareReportWorkbook(xls, path);
    forms::WriteDataSetRows(query, xls.Sheets(0));
    xls.Write();
}

// The cells of the query as plain values, for the floor.
struct Cell {
    enum class Kind { Empty, Number, Text } kind = Kind::Empty;
    double number = 0;
    std::string text;
};
struct PlainRows {
    std::vector<std::string> header;
    std::vector<std::vector<Cell>> rows;
    std::vector<bool> dateColumn;
};

PlainRows PlainCopy(platform::TQuery& query) {
    PlainRows plain;
    for (int col = 0; col < query.FieldCount(); ++col) {
        plain.header.push_back(query.Fields(col).DisplayName().toStdString());
        plain.dateColumn.push_back(query.Fields(col).DataType() == platform::TFieldType::DateTime);
    }
    for (query.First(); !query.Eof(); query.Next()) {
        std::vector<Cell> row;
        for (int col = 0; col < query.FieldCount(); ++col) {
            const platform::TField& field = query.Fields(col);
            switch (field.DataType()) {
                case platform::TFieldType::Float:
                case platform::TFieldType::Integer:
                    row.push_back({Cell::Kind::Number, field.AsFloat(), {}});
                    break;
                case platform::TFieldType::DateTime:
                    row.push_back(
                        field.IsNull() ? Cell() : Cell{Cell::Kind::Number, field.AsDateTime(), {}});
                    break;
                default:
                    row.push_back({Cell::Kind::Text, 0, field.DisplayText().toStdString()});
            }
        }
        plain.rows.push_back(std::move(row));
    }
    return plain;
}

// The floor: the same cells written straight through libxlsxwriter to the file.
void WriteFloor(const PlainRows& plain, const std::string& path) {
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    lxw_workbook* workbook = workbook_new_opt(path.c_str(), &options);
    if (workbook == nullptr) {
        throw std::runtime_error("libxlsxwriter could not start " + path);
    }
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, "Relatório");
    workbook_add_worksheet(workbook, "Sheet2");
    lxw_format* date = workbook_add_format(workbook);
    format_set_num_format(date, "dd/mm/yyyy");
    lxw_format* dateTime = workbook_add_format(workbook);
    format_set_num_format(dateTime, "dd/mm/yyyy hh:mm:ss");
    for (std::size_t col = 0; col < plain.header.size(); ++col) {
        worksheet_write_string(sheet, 0, lxw_col_t(col), plain.header[col].c_str(), nullptr);
    }
    lxw_row_t row = 1;
    for (const auto& cells : plain.rows) {
        for (std::size_t col = 0; col < cells.size(); ++col) {
            const Cell& cell = cells[col];
            if (cell.kind == Cell::Kind::Number) {
                lxw_format* format = nullptr;
                if (plain.dateColumn[col]) {
                    format = cell.number == std::floor(cell.number) ? date : dateTime;
                }
                worksheet_write_number(sheet, row, lxw_col_t(col), cell.number, format);
            } else if (cell.kind == Cell::Kind::Text && !cell.text.empty()) {
                worksheet_write_string(sheet, row, lxw_col_t(col), cell.text.c_str(), nullptr);
            }
        }
        ++row;
    }
    if (workbook_close(workbook) != LXW_NO_ERROR) {
        throw std::runtime_error("libxlsxwriter could not write " + path);
    }
}

// A value of /proc/self/status in kB ("VmRSS", "VmHWM").
double StatusKb(const std::string& key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(key + ":", 0) == 0) {
            return std::stod(line.substr(key.size() + 1));
        }
    }
    throw std::runtime_error("no " + key + " in /proc/self/status");
}

struct MemoryFigures {
    double writerMb = 0;  // peak above what the process held before the export
    double peakMb = 0;    // the process's peak during the export
};

// In a process of its own: the query of `rows` rows read, then the peak of the export measured
// from there (the kernel's high-water mark reset first).
MemoryFigures MeasureMemory(const Account& account, const fs::path& dir, int rows) {
    int channel[2];
    if (::pipe(channel) != 0) {
        throw std::runtime_error("no pipe for the memory run");
    }
    const pid_t child = ::fork();
    if (child < 0) {
        throw std::runtime_error("cannot start the memory run");
    }
    if (child == 0) {
        ::close(channel[0]);
        MemoryFigures figures{-1, -1};
        try {
            ExportQuery query(account, rows);
            const QString path = QString::fromStdString((dir / "memory.xlsx").string());
            std::ofstream("/proc/self/clear_refs") << "5";
            const double before = StatusKb("VmRSS");
            ExportThroughWriter(query.query(), path);
            const double peak = StatusKb("VmHWM");
            figures = {(peak - before) / 1024, peak / 1024};
        } catch (const std::exception& e) {
            std::fprintf(stderr, "kavro-bench: export memory run: %s\n", e.what());
        }
        const ssize_t written = ::write(channel[1], &figures, sizeof figures);
        ::_exit(written == ssize_t(sizeof figures) && figures.peakMb >= 0 ? 0 : 1);
    }
    ::close(channel[1]);
    MemoryFigures figures;
    const ssize_t read = ::read(channel[0], &figures, sizeof figures);
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (read != ssize_t(sizeof figures) || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        throw std::runtime_error("the memory run at " + std::to_string(rows) + " rows failed");
    }
    return figures;
}

void RunExportCase() {
    TemporaryFolder folder;
    Account account{folder.path() / "db", "BENCH_" + randomText(8), randomText(24)};
    demo::DemoOptions options;
    options.withData = false;
    demo::createDemoDatabase(account.dir, account.user, account.password, randomText(29), options);
    FillTable(account);

    // Memory first, in processes of their own, before this one starts anything of Qt's.
    const MemoryFigures small = MeasureMemory(account, folder.path(), kTimedRows);
    const MemoryFigures large = MeasureMemory(account, folder.path(), kLargeRows);

    ExportQuery query(account, kTimedRows);
    const PlainRows plain = PlainCopy(query.query());
    const QString writerPath = QString::fromStdString((folder.path() / "writer.xlsx").string());
    const std::string floorPath = (folder.path() / "floor.xlsx").string();
    const InterleavedTimes times = interleavedRuns(
        kRounds, {timedSide([&] { ExportThroughWriter(query.query(), writerPath); }),
                  timedSide([&] { WriteFloor(plain, floorPath); })});

    const double writerSeconds = times.medianOf(0) / 1e6;
    printFigure("xlsx_rows", kTimedRows, "rows", 0);
    printFigure("xlsx_write_s", writerSeconds, "s");
    printFigure("xlsx_floor_s", times.medianOf(1) / 1e6, "s");
    printFigure("xlsx_rows_per_s", kTimedRows / writerSeconds, "rows/s", 0);
    printFigure("xlsx_vs_floor_ratio", times.medianRatio({0}, {1}), "x");
    printFigure("xlsx_writer_peak_50000_mb", small.writerMb, "MB", 1);
    printFigure("xlsx_writer_peak_200000_mb", large.writerMb, "MB", 1);
    printFigure("xlsx_process_peak_50000_mb", small.peakMb, "MB", 1);
    printFigure("xlsx_process_peak_200000_mb", large.peakMb, "MB", 1);
    printFigure("xlsx_memory_growth_ratio", large.writerMb / small.writerMb, "x");
}

const CaseRegistration registration{
    {"export",
     "50,000-row, 10-column query written to XLSX through the spreadsheet export, against "
     "libxlsxwriter straight; writer memory at 50,000 and 200,000 rows (goals: "
     "xlsx_vs_floor_ratio <= 1.3, xlsx_memory_growth_ratio <= 1.2)",
     RunExportCase}};

}  // namespace
}  // namespace kavro::bench
