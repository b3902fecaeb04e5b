/*
 * Brings up the simulators on loopback, prepares the folder a copied program runs in, and drives
 * that program by clicks and its day log. AdminPeers::start() has to succeed before config(),
 * which reads the running simulators' ports. The result goes to configure(); start() then launches
 * the copy, enterCalibration() clicks into the calibration and terminate() ends it. Progress is
 * recognised by exact log lines, so rewording them in the program makes the waits here time out.
 */
#include "adminprogram.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <signal.h>

#include "loopbackconfig.h"
#include "xvfbtools.h"

namespace {

// The start window's "Старт" on a 1920 x 1080 screen: centred in the bottom row, 100 pixels high.
constexpr int START_X = 960;
constexpr int START_Y = 1080 - 50;

} // namespace

bool AdminPeers::start()
{
    // The classifier has to run before the entry below is built, because classifierUrl() asks it
    // for its port. HTTP port 0 requests any free one, so parallel tests do not collide.
    if (!m_dir.isValid() || !headset.start({QStringLiteral("--stream")})
        || !classifier.start({QStringLiteral("--http-port"), QStringLiteral("0")}))
        return false;
    const QJsonObject entry{{QStringLiteral("id"), 1}, {QStringLiteral("url"), classifierUrl()},
                            {QStringLiteral("description"), QStringLiteral("classifiersim")}};
    const QString data = m_dir.filePath(QStringLiteral("websim_data.json"));
    QFile file(data);
    if (!file.open(QIODevice::WriteOnly)
        || file.write(QJsonDocument(QJsonObject{{QStringLiteral("classifiers"), QJsonArray{entry}}}).toJson()) < 0)
        return false;
    // Closing flushes the buffered JSON; the web simulator is given this path next and must find
    // the list complete.
    file.close();
    return web.start({QStringLiteral("--data"), data});
}

QString AdminPeers::classifierUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1/classify/").arg(classifier.port(QStringLiteral("http")));
}

ProgramConfig AdminPeers::config() const
{
    LoopbackConfig loopback;
    loopback.headsetPort = headset.port();
    loopback.webServiceUrl = QStringLiteral("http://127.0.0.1:%1").arg(web.port());
    loopback.classifierPort = classifier.port(QStringLiteral("udp"));
    return loopback.make();
}

AdminProgram::AdminProgram()
{
    const QString program = m_work.filePath(QStringLiteral("TessalineAdmin"));
    // The chain stops at the first failure, so nothing is copied without a valid folder. The
    // owner's execute bit is set explicitly, as the copy has to be startable.
    m_valid = m_work.isValid() && QFile::copy(QStringLiteral(TESSALINE_ADMIN_BINARY_DIR "/TessalineAdmin"), program)
              && QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    m_log = std::make_unique<ProgramLog>(m_work.path());
}

AdminProgram::~AdminProgram()
{
    // Runs before the members are destroyed, so the process is gone, or has had five seconds to
    // go, when m_work removes its folder.
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

bool AdminProgram::configure(const ProgramConfig &config, const QString &defaultClassifier)
{
    // An empty address leaves "deployment.ini" as it is: a file written by an earlier call stays
    // in force.
    if (!defaultClassifier.isEmpty()) {
        QFile ini(m_work.filePath(QStringLiteral("deployment.ini")));
        if (!ini.open(QIODevice::WriteOnly | QIODevice::Text)
            || ini.write(QStringLiteral("[classifier]\ndefault_address=%1\n").arg(defaultClassifier).toUtf8()) < 0)
            return false;
    }
    return LoopbackConfig().write(m_work.path(), config);
}

bool AdminProgram::start(const QStringList &arguments, const QProcessEnvironment &extra)
{
    if (!m_valid)
        return false;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Inserted last, so a variable in `extra` replaces the inherited one of the same name.
    environment.insert(extra);
    m_process.setProcessEnvironment(environment);
    m_process.setWorkingDirectory(m_work.path());
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(m_work.filePath(QStringLiteral("TessalineAdmin")), arguments);
    // Up to 5 s for the process and then 15 s for the log line. On a timeout the program is left
    // running for the destructor to kill.
    return m_process.waitForStarted(5000)
           && m_log->waitFor(QStringLiteral("Инициализация приложения (админ)...\n"), 15000);
}

bool AdminProgram::enterCalibration(int timeoutMs)
{
    const QString built = QStringLiteral("Окно калибровки создано!\n");
    // A click on the button while it is still disabled does nothing: click again a second later.
    // The window switch comes 100 ms after an accepted click; the construction logs at once.
    return waitFor([&] {
        if (m_process.state() != QProcess::Running)
            return false;
        // Once construction has begun no further click is sent, only the finishing line is
        // awaited. The count at the end confirms that repeated clicks built a single window.
        if (m_log->text().contains(QStringLiteral("Создание окна калибровки...\n")))
            return m_log->waitFor(built, 10000);
        clickAt(START_X, START_Y);
        return m_log->waitFor(built, 1000);
    }, timeoutMs) && m_log->text().count(QStringLiteral("Создание окна калибровки...\n")) == 1;
}

bool AdminProgram::terminate(int timeoutMs)
{
    // A program that has already ended counts as a failure, so an early exit is not mistaken for
    // an orderly one. Death by the signal itself reports CrashExit and fails too.
    if (m_process.state() == QProcess::NotRunning)
        return false;
    ::kill(pid_t(m_process.processId()), SIGTERM);
    return m_process.waitForFinished(timeoutMs) && m_process.exitStatus() == QProcess::NormalExit
           && m_process.exitCode() == 0;
}
