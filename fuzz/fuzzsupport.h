#pragma once
// Shared by the harnesses that reach a reader through a file name: the bytes go to a file in a private
// scratch folder, which is also the working directory, so "1.bin" and relative names stay inside it.

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace fuzzsupport {

// Called once from LLVMFuzzerInitialize; silences the readers' log lines, which would drown the output.
inline void enterScratchDir()
{
    // Memory-backed when the system has it: every input is written to disk once.
    const QString base = QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
    static QTemporaryDir dir(base + QStringLiteral("/tessaline-fuzz-XXXXXX"));
    if (!dir.isValid() || !QDir::setCurrent(dir.path()))
        std::abort();
    qputenv("QT_LOGGING_RULES", "*.debug=false;*.warning=false");
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
}

// For the harnesses whose readers need an application object (sockets, signals across threads).
inline void startApplication(int *argc, char ***argv)
{
    static QCoreApplication app(*argc, *argv);
    enterScratchDir();
}

inline QByteArray bytes(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), int(size));
}

// Replaces the file name in the scratch folder with content.
inline void putFile(const QString &name, const QByteArray &content)
{
    QFile file(name);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(content) != content.size())
        std::abort();
}

} // namespace fuzzsupport
