// The library as the host sees it: three C exports, loaded and unloaded with dlopen.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>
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
    }
    ~Plugin() { dlclose(module_); }
    Plugin(const Plugin&) = delete;
    Plugin& operator=(const Plugin&) = delete;

    void* module_ = nullptr;
    KavroDBSyncFn dbSync = nullptr;
    KavroShowFormFn show = nullptr;
    KavroLibExitFn libExit = nullptr;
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

TEST(SharedLibrary, ExportsOnlyTheThreeEntryPoints) {
    Plugin plugin;
    EXPECT_NE(plugin.dbSync, nullptr);
    EXPECT_NE(plugin.show, nullptr);
    EXPECT_NE(plugin.libExit, nullptr);
    // The library's own code stays inside it.
    EXPECT_EQ(dlsym(plugin.module_, "_ZN5kavro6plugin6LibExitEv"), nullptr);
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
