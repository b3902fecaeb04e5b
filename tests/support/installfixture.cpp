/*
 * Builds the inputs of an installation test and captures its result. The stub terminal and the
 * archives are prepared first; a tree taken before the installation and another taken after it can
 * then be compared as plain maps. The archives need the tests' Python interpreter.
 */
#include "installfixture.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>

#include "simulatorprocess.h"
#include "testfiles.h"

namespace InstallFixture {

bool writeStubTerminal(const QString &binDir)
{
    // With "--working-directory=/tmp/a -- sh run.sh" the loop changes to /tmp/a and stops at "--",
    // the next shift drops it, and "sh run.sh" replaces the shell. Input comes from /dev/null, so
    // a script that waits for a key reads end of file instead of hanging.
    static const QByteArray stub = "#!/bin/sh\n"
                                   "# Runs what follows \"--\" in the working directory, as the desktop's terminal would.\n"
                                   "while [ \"$#\" -gt 0 ] && [ \"$1\" != \"--\" ]; do\n"
                                   "  case \"$1\" in --working-directory=*) cd \"${1#--working-directory=}\" || exit 1;; esac\n"
                                   "  shift\n"
                                   "done\n"
                                   "shift\n"
                                   "pwd > \"$HOME/terminal.pwd\"\n"
                                   "exec \"$@\" </dev/null\n";
    const QString path = binDir + QStringLiteral("/gnome-terminal");
    return writeFileBytes(path, stub) && QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

bool makeZip(const QString &zip, const QMap<QString, QByteArray> &entries)
{
    QString code = QStringLiteral("import sys, zipfile\nz = zipfile.ZipFile(sys.argv[1], 'w')\n");
    // Names and contents travel as hex, so quotes, line breaks or zero bytes cannot break the
    // Python source: "a/" becomes 612f. The map's key order puts a folder ahead of what is in it.
    for (auto it = entries.cbegin(); it != entries.cend(); ++it)
        code += QStringLiteral("z.writestr(bytes.fromhex('%1').decode(), bytes.fromhex('%2'))\n")
                    .arg(QString::fromLatin1(it.key().toUtf8().toHex()), QString::fromLatin1(it.value().toHex()));
    code += QStringLiteral("z.close()\n");
    QProcess python;
    python.start(SimulatorProcess::python(), {QStringLiteral("-c"), code, zip});
    // A timeout, a failed start, a crash and a Python exception all give false.
    return python.waitForFinished(30000) && python.exitStatus() == QProcess::NormalExit && python.exitCode() == 0;
}

QMap<QString, QByteArray> tree(const QString &root)
{
    QMap<QString, QByteArray> out;
    // Hidden entries are listed too, so a leftover dot file shows up in a comparison.
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        out.insert(QDir(root).relativeFilePath(path), it.fileInfo().isDir() ? QByteArray("<dir>") : readFileBytes(path));
    }
    return out;
}

} // namespace InstallFixture
