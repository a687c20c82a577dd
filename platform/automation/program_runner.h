// Programs of the desktop run for automation objects: always by their path and an argument list,
// never through a shell.
#pragma once

#include <QString>
#include <QStringList>

namespace kavro::platform {

// The program's path found on the PATH; empty when it is not there.
QString FindProgram(const QString& name);

// Runs the program and waits for it to end (the desktop opener hands the file on and returns).
// Raises EOleError when it cannot start or ends with a non-zero status. An opener still running
// after a while is left to go on by itself and counts as done.
void RunOpener(const QString& program, const QStringList& arguments);

// Starts the program on its own (an office suite stays open after the call). Raises EOleError
// when it cannot start.
void LaunchProgram(const QString& program, const QStringList& arguments);

}  // namespace kavro::platform
