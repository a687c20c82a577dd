// The host's main window: the menu that opens the plug-in's Shipping Details report.
#pragma once

#include <QMainWindow>

namespace kavro::host {

class PluginLibrary;

class HostWindow : public QMainWindow {
    Q_OBJECT
  public:
    HostWindow(PluginLibrary& plugin, const QString& databaseDir);

  private:
    void openReport(bool modal);
    PluginLibrary& plugin_;
};

}  // namespace kavro::host
