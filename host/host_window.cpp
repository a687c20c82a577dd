/*
 * Builds the host's main window: a Relatórios menu whose two entries open the plug-in's Shipping
 * Details report, either modal or as a free window, plus a quit entry. The centre of the window
 * shows the database name. The window holds a reference to the PluginLibrary, so the library must
 * outlive it.
 */
#include "host_window.h"

#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>

#include <exception>

#include "plugin_loader.h"

namespace kavro::host {

HostWindow::HostWindow(PluginLibrary& plugin, const QString& databaseDir) : plugin_(plugin) {
    setWindowTitle(QStringLiteral("KAVRO - %1").arg(databaseDir));
    setObjectName(QStringLiteral("HostWindow"));
    resize(640, 400);

    QMenu* reports = menuBar()->addMenu(QStringLiteral("&Relatórios"));
    QAction* modal = reports->addAction(QStringLiteral("Shipping Details (&modal)"));
    modal->setObjectName(QStringLiteral("actShippingDetailsModal"));
    // Passing this as the context object ties each connection to the window's lifetime.
    connect(modal, &QAction::triggered, this, [this] { openReport(true); });
    QAction* free = reports->addAction(QStringLiteral("Shipping Details (&janela livre)"));
    free->setObjectName(QStringLiteral("actShippingDetailsFree"));
    connect(free, &QAction::triggered, this, [this] { openReport(false); });
    reports->addSeparator();
    QAction* quit = reports->addAction(QStringLiteral("&Sair"));
    connect(quit, &QAction::triggered, this, &QWidget::close);

    auto* label = new QLabel(QStringLiteral("Banco de dados: %1").arg(databaseDir), this);
    label->setAlignment(Qt::AlignCenter);
    setCentralWidget(label);
}

void HostWindow::openReport(bool modal) {
    // The plug-in's entry points let exceptions through to the host: show them here.
    try {
        // The modal flag is forwarded unchanged. How the report behaves after this call returns
        // depends on the plug-in.
        plugin_.showShippingDetails(modal);
    } catch (const std::exception& e) {
        QMessageBox::critical(this, QStringLiteral("KAVRO"), QString::fromUtf8(e.what()));
    }
}

}  // namespace kavro::host
