#pragma once

#include <QString>

#include "programconfig.h"

// A configuration for a program started by a test: headset, web service and classifier all on
// loopback, so that no test ever sends beyond this machine. Ports a test does not use stay closed.
struct LoopbackConfig
{
    quint16 headsetPort = 1;
    QString webServiceUrl = QStringLiteral("http://127.0.0.1:1");
    quint16 classifierPort = 1;
    // 0: the classifier link binds a free port.
    quint16 clientPort = 0;

    // The simulator's account (tools/websim.py's defaults).
    QString login = QStringLiteral("user");
    QString password = QStringLiteral("secret");

    ProgramConfig make() const;
    // Writes "config.cfg" (and its companion) into the folder; false when the save failed.
    bool write(const QString &folder, const ProgramConfig &config) const;
    bool write(const QString &folder) const { return write(folder, make()); }
};

// Where the chat program and its compiled translations are in the build tree.
QString chatProgramDir();
// Copies the chat program and its translations into a folder of the test's own, so its day log
// (written beside the program) is the test's alone; false when a file could not be copied.
bool copyChatProgram(const QString &folder);
