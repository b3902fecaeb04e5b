#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

// What the tests of the update's installation share: a stub "gnome-terminal" that runs what follows
// "--" in its working directory (noting it in "$HOME/terminal.pwd"), zip archives made by Python's
// zipfile, and a folder tree as a map to compare before and after.
namespace InstallFixture {

// Writes the stub as binDir/gnome-terminal, executable; false when that failed.
bool writeStubTerminal(const QString &binDir);
// A zip of the entries (path -> bytes; a path ending in "/" a folder).
bool makeZip(const QString &zip, const QMap<QString, QByteArray> &entries);
// Every file and folder below root: relative path -> content ("<dir>" for a folder).
QMap<QString, QByteArray> tree(const QString &root);

} // namespace InstallFixture
