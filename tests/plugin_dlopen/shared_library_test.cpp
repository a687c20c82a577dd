// The library as the host sees it: four C exports, loaded and unloaded with dlopen.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <array>
#include <functional>
#include <stdexcept>
#include <string>

#include "kavro/shipping_details_plugin.h"
#include "support/test_database.h"

namespace {

class Plugin {
  public:
    Plugin() {
        module_ = dlopen(KAVRO_PLUGIN_PATH, RTLD_NOW | RTLD_LOCAL);
        if (!module_) {
            throw std::runtime_error(dlerror());
        }
        dbSync = reinterpret_cast<KavroDBSyncFn>(dlsym(module_, "DBSync"));
        show = reinterpret_cast<KavroShowFormFn>(dlsym(module_, "Ex_F_RShippingDetails"));
        libExit = reinterpret_cast<KavroLibExitFn>(dlsym(module_, "LibExit"));
        pdf =
            reinterpret_cast<KavroShippingDetailsPdfFn>(dlsym(module_, "KavroShippingDetailsPdf"));
    }
    ~Plugin() { dlclose(module_); }
    Plugin(const Plugin&) = delete;
    Plugin& operator=(const Plugin&) = delete;

    void* module_ = nullptr;
    KavroDBSyncFn dbSync = nullptr;
    KavroShowFormFn show = nullptr;
    KavroLibExitFn libExit = nullptr;
    KavroShippingDetailsPdfFn pdf = nullptr;
};

QWidget* VisibleTopLevel(const std::function<bool(QWidget*)>& match) {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && match(w)) {
            return w;
        }
    }
    return nullptr;
}

// Once the window the library shows is up (inside its modal loop), act on it. Tries on the next
// rounds of the event loop until the window is there; fails the test if it never comes.
void WhenShown(std::function<bool(QWidget*)> match, std::function<void(QWidget*)> act,
               int rounds = 50) {
    QTimer::singleShot(0, [=] {
        if (QWidget* w = VisibleTopLevel(match)) {
            act(w);
        } else if (rounds > 0) {
            WhenShown(match, act, rounds - 1);
        } else {
            ADD_FAILURE() << "the expected window never appeared";
        }
    });
}

bool IsReportForm(QWidget* w) {
    return w->objectName() == QStringLiteral("F_RShippingDetails");
}

// The functions the library's dynamic symbol table defines, as nm lists them.
QStringList ExportedFunctions() {
    QProcess nm;
    nm.start(QStringLiteral("nm"), {QStringLiteral("-D"), QStringLiteral("--defined-only"),
                                    QStringLiteral(KAVRO_PLUGIN_PATH)});
    if (!nm.waitForFinished(60000) || nm.exitCode() != 0) {
        ADD_FAILURE() << "nm failed: " << nm.readAllStandardError().toStdString();
        return {};
    }
    QStringList functions;
    for (const QString& line : QString::fromUtf8(nm.readAllStandardOutput()).split(u'\n')) {
        const QStringList parts = line.split(u' ', Qt::SkipEmptyParts);
        if (parts.size() == 3 && parts[1] == QStringLiteral("T")) {
            functions << parts[2];
        }
    }
    functions.sort();
    return functions;
}

TEST(SharedLibrary, ExportsOnlyTheEntryPointsOfItsHeader) {
    EXPECT_EQ(ExportedFunctions(),
              (QStringList{QStringLiteral("DBSync"), QStringLiteral("Ex_F_RShippingDetails"),
                           QStringLiteral("KavroShippingDetailsPdf"),
                           QStringLiteral("KavroShippingDetailsXlsx"), QStringLiteral("LibExit")}));
    Plugin plugin;
    EXPECT_NE(plugin.dbSync, nullptr);
    EXPECT_NE(plugin.show, nullptr);
    EXPECT_NE(plugin.libExit, nullptr);
    EXPECT_NE(plugin.pdf, nullptr);
    EXPECT_NE(dlsym(plugin.module_, "KavroShippingDetailsXlsx"), nullptr);
    // The library's own code stays inside it.
    EXPECT_EQ(dlsym(plugin.module_, "_ZN5kavro6plugin6LibExitEv"), nullptr);
    plugin.libExit();
}

TEST(SharedLibrary, PdfExportReturnsItsOutcomeAndMessage) {
    kavro::test::TestDatabase db(kavro::test::Content::Demo);
    QTemporaryDir out;
    const std::string path = out.filePath(QStringLiteral("1001.pdf")).toStdString();
    Plugin plugin;
    plugin.dbSync(nullptr, const_cast<void*>(db.handle()), nullptr);

    std::array<char, 256> message{};
    EXPECT_EQ(plugin.pdf(1, "1001/2024", path.c_str(), message.data(), message.size()),
              KAVRO_PDF_OK);
    QFile written(QString::fromStdString(path));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(written.read(5).startsWith("%PDF-"));

    struct Case {
        int company;
        const char* invoice;
        int result;
        const char* message;
    };
    const Case cases[] = {
        {1, "  ", KAVRO_PDF_NO_INVOICE_NUMBER,
         "Informar o número do Invoice para Impressão do Relatório!"},
        {1, "2002/2024", KAVRO_PDF_INVOICE_NOT_FOUND,
         "Invoice não localizada para Impressão do Relatório!"},
        {5, "1001/2024", KAVRO_PDF_COMPANY_NOT_ALLOWED,
         "Company 5 is not among the companies the user may see"},
    };
    for (const Case& c : cases) {
        message.fill('x');
        EXPECT_EQ(plugin.pdf(c.company, c.invoice, path.c_str(), message.data(), message.size()),
                  c.result);
        EXPECT_STREQ(message.data(), c.message);
    }
    // A short buffer gets the message cut at a character boundary, ended by NUL; none is fine.
    std::array<char, 14> shortBuffer{};  // "ú" would need bytes 13 and 14
    EXPECT_EQ(plugin.pdf(1, "", path.c_str(), shortBuffer.data(), shortBuffer.size()),
              KAVRO_PDF_NO_INVOICE_NUMBER);
    EXPECT_STREQ(shortBuffer.data(), "Informar o n");
    EXPECT_EQ(plugin.pdf(1, nullptr, path.c_str(), nullptr, 0), KAVRO_PDF_FAILED);
    plugin.libExit();
}

TEST(SharedLibrary, HostSessionFromDBSyncToLibExit) {
    kavro::test::TestDatabase db(kavro::test::Content::Demo);
    db.addSessionRow("*BDE*LANGUAGE", std::string("3"), 1);
    db.addSessionRow("*BDE*DEFAULT COMPANY", std::string("2"), 2);
    Plugin plugin;
    plugin.dbSync(nullptr, const_cast<void*>(db.handle()), nullptr);
    EXPECT_EQ(db.scalar("select count(*) from kavro.kavro_session"), kavro::engine::Value(0.0));

    // Modal, clocks agree: the form is shown until the user closes it, then freed.
    bool shown = false;
    WhenShown(IsReportForm, [&](QWidget* w) {
        shown = true;
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Relatório Shipping Details"));
        w->close();
    });
    plugin.show(nullptr, 1);
    EXPECT_TRUE(shown);
    EXPECT_EQ(VisibleTopLevel(IsReportForm), nullptr);

    // Modal, the server a day ahead: the warning instead of the form.
    kavro::engine::setServerClock([] {
        kavro::engine::DateTime now = kavro::engine::systemNow();
        now.days += 1;
        return now;
    });
    QString warning;
    WhenShown([](QWidget* w) { return qobject_cast<QMessageBox*>(w) != nullptr; },
              [&](QWidget* w) {
                  auto* box = qobject_cast<QMessageBox*>(w);
                  warning = box->text();
                  box->button(QMessageBox::Ok)->click();
              });
    plugin.show(nullptr, 1);
    EXPECT_EQ(warning,
              QStringLiteral("Data/hora do servidor é muito diferente do computador local."));
    EXPECT_EQ(VisibleTopLevel(IsReportForm), nullptr);

    // Non-modal: no clock check; the form stays open after the call.
    plugin.show(nullptr, 0);
    kavro::engine::setServerClock({});
    EXPECT_NE(VisibleTopLevel(IsReportForm), nullptr);

    plugin.libExit();
    plugin.libExit();
}

TEST(SharedLibrary, ForeignHandleReachesTheHostAsAnException) {
    kavro::test::TestDatabase db(kavro::test::Content::Empty);
    auto other = kavro::engine::Session::create("HostTwo");
    kavro::engine::Connection& foreign = db.open(db.user(), db.password(), *other);
    Plugin plugin;
    try {
        plugin.dbSync(nullptr, const_cast<void*>(foreign.handle()), nullptr);
        ADD_FAILURE() << "DBSync took a handle of another session";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Database handle owned by a different session");
    }
    plugin.libExit();
}

TEST(SharedLibrary, LoadsAndUnloadsTenTimes) {
    kavro::test::TestDatabase db(kavro::test::Content::Empty);
    for (int i = 0; i < 10; ++i) {
        Plugin plugin;
        plugin.dbSync(nullptr, const_cast<void*>(db.handle()), nullptr);
        plugin.libExit();
    }
    EXPECT_EQ(VisibleTopLevel([](QWidget*) { return true; }), nullptr);
}

}  // namespace
