// The classifier choice, the hand-over files and the launch of the chat and game programs.
#include "mainwindow.h"

#include <QDir>
#include <QFileInfo>
#include <QSemaphore>
#include <QThreadPool>
#include <QUrl>

#include "admindialogs.h"
#include "adminwindow.h"
#include "atomicfile.h"
#include "classifierping.h"
#include "programstarter.h"
#include "webservice.h"

namespace {

// The list comes from the network: another scheme ("file:") would have libcurl read local files or
// speak another protocol.
bool isWebUrl(const QString &url)
{
    // An address without a scheme, such as server/path, yields an empty string here and is refused
    // too.
    const QString scheme = QUrl(url).scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

// One send waits at most this long (the GUI thread waits for all tests).
const int TEST_SEND_TIMEOUT_S = 2;

} // namespace

QByteArray MainWindow::classifierTestPacket(int deviceKind)
{
    // The header takes 46 bytes: 4 for the packet number, 40 for the ids, 2 for the type. A sample
    // takes 32, that is 4 bytes for each of 8 channels. Kind 4 thus gives 46 + 32 * 1000 = 32046
    // bytes, the other kinds 64046.
    const int samples = deviceKind == 4 ? 1000 : 2000;
    QByteArray packet(46 + 32 * samples, '\0');
    // Packet number 0 stays; 20 stimulus ids of -1 (int16 little-endian) and the type 100 (uint16).
    packet.replace(4, 40, QByteArray(40, char(0xFF)));
    packet[44] = char(100);
    packet[45] = char(0);
    return packet;
}

// Returns 0 when both servers answered or no new check was due, 1 under emulation or when the
// client could not be set up, 2 when the default classifier did not answer and 3 when the web
// service did not. If neither answered, 3 wins. The calling thread is blocked until the last
// classifier test is over.
int MainWindow::CheckConnections(const bool &force)
{
    // A 0 from here means that nothing was checked again, not that the servers answered.
    if (!force && m_connectionCheckDone)
        return 0;
    if (m_config.webServiceEmulation)
        return 1;
    m_connectionCheckDone = true;

    auto client = std::make_unique<WebService>(QStringLiteral("TessalineAdmin"), &m_logger);
    m_logger.Print("Проверка соединения (ping) с API и классификатором...\n");
    const QString defaultAddress = defaultClassifierAddress();
    if (!client->init(m_config.webServiceAddress, false, defaultAddress, m_config.classifierParameters,
                      m_config.deviceKind, false))
        return 1;

    QVector<ClassificatorListItem> offered;
    client->getAvailableClassificators(offered);
    m_classificators.clear();
    for (const ClassificatorListItem &item : qAsConst(offered)) {
        if (isWebUrl(item.url)) {
            m_classificators.append(item);
        } else {
            m_logger.WarningText(QStringLiteral("Классификатор %1 пропущен: адрес '%2' не http(s)\n")
                                     .arg(item.id).arg(item.url));
        }
    }
    // An empty list, or one whose addresses were all refused, is replaced by the default address,
    // so there is at least one entry to test.
    if (m_classificators.isEmpty()) {
        ClassificatorListItem item;
        item.id = 0;
        item.url = defaultAddress;
        item.description = QStringLiteral("default");
        m_classificators.append(item);
    }

    // Asks the default address, not the classifier chosen below; result 2 refers to this one.
    const bool classifierReachable = client->checkVerifying(defaultAddress.toUtf8());

    // Each test runs on its own pool thread with a client of its own; the semaphore orders its
    // writes to its entry before the reads below.
    QSemaphore done(0);
    for (int i = 0; i < m_classificators.size(); ++i) {
        // The tasks keep a raw pointer into the list and a reference to the semaphore on this
        // stack. Until acquire returns, the list must not be resized and this method must not be
        // left.
        ClassificatorListItem *item = &m_classificators[i];
        QThreadPool::globalInstance()->start([this, &done, item] { TestClassificatorItem(&done, item, 5, 500); });
    }
    // Waits for one release per entry. Tests beyond the pool's thread limit, set to 30 in main,
    // wait in its queue and lengthen this call.
    done.acquire(m_classificators.size());

    // May be -1 when no test gave a usable average; createWindow then calibrates with the default
    // address.
    m_selectedClassificatorIndex = fastestClassificator(m_classificators);

    const bool webReachable = client->checkVerifying((client->webServiceAddress() + QStringLiteral("/api/check_online")).toUtf8());
    client->deinit(true);
    client.reset();
    if (!webReachable)
        return 3;
    if (!classifierReachable)
        return 2;
    return 0;
}

int MainWindow::fastestClassificator(const QVector<ClassificatorListItem> &list)
{
    int selected = -1;
    int best = 999999;
    for (int i = 0; i < list.size(); ++i) {
        const int average = list.at(i).pingAverage;
        // Averages of -1, 40, 25, 25 select index 2: negative ones are skipped, and the strict
        // comparison keeps the first of two equal ones.
        if (average >= 0 && average < best) {
            best = average;
            selected = i;
        }
    }
    return selected;
}

// Reads m_config on a pool thread without a lock, which relies on the GUI thread waiting in
// CheckConnections meanwhile. If init fails, the entry keeps the ping values it came with.
void MainWindow::TestClassificatorItem(QSemaphore *semaphore, ClassificatorListItem *item, int sends, int limit)
{
    {
        WebService client(QStringLiteral("TessalineAdmin [ClassificatorTest]"), &m_logger);
        if (client.init(m_config.webServiceAddress, false, item->url, m_config.classifierParameters,
                        m_config.deviceKind, false)) {
            const QByteArray packet = classifierTestPacket(m_config.deviceKind);
            ClassifierPing ping(sends, limit);
            while (!ping.finished()) {
                int duration = 0;
                const int result = client.testClassificator(packet, TEST_SEND_TIMEOUT_S, &duration);
                ping.add(result, duration);
            }
            ping.storeInto(*item);
            client.deinit(true);
        }
    }
    // Must be reached on every path, or CheckConnections waits forever. The block above has
    // destroyed the client by now, so nothing of the test is in use once the waiting thread goes
    // on.
    semaphore->release();
}

// -1 marks a missing result, which CanBeSavedByUsedClassificator and SaveUsedClassificator test
// for. m_usedClassificator is a copy and keeps its earlier values.
void MainWindow::OnCalibrationReset()
{
    if (m_selectedClassificatorIndex >= 0 && m_selectedClassificatorIndex < m_classificators.size() && m_config.useHttp) {
        m_classificators[m_selectedClassificatorIndex].cl0 = -1;
        m_classificators[m_selectedClassificatorIndex].cl1 = -1;
    }
}

void MainWindow::OnCalibrationEnd(int cl0, int cl1)
{
    if (m_selectedClassificatorIndex >= 0 && m_selectedClassificatorIndex < m_classificators.size() && m_config.useHttp) {
        // The results go into the entry before the save, because SaveUsedClassificator copies that
        // entry and writes the file only if neither result is -1.
        m_classificators[m_selectedClassificatorIndex].cl0 = cl0;
        m_classificators[m_selectedClassificatorIndex].cl1 = cl1;
        SaveUsedClassificator(m_selectedClassificatorIndex);
    }
    SaveElectrodeReplaces();
}

bool MainWindow::CanBeSavedByUsedClassificator(int index)
{
    if (index < 0 || index >= m_classificators.size() || !m_config.useHttp)
        return false;
    const ClassificatorListItem &item = m_classificators.at(index);
    return item.cl0 != -1 && item.cl1 != -1;
}

void MainWindow::SaveUsedClassificator(int index)
{
    if (index < 0 || index >= m_classificators.size() || !m_config.useHttp)
        return;
    m_usedClassificator = m_classificators.at(index);
    // The settings window shows the choice even without calibration results; the file below needs
    // both.
    if (m_currentWindow && m_currentWindowType == SettingsWindowType)
        m_currentWindow->UpdateUsedClassificators(m_usedClassificator);
    if (m_usedClassificator.cl0 == -1 || m_usedClassificator.cl1 == -1)
        return;
    QString error;
    // Holds just the address, in the current folder, which launch also gives the started program
    // as its working folder.
    if (!AtomicFile::write(QDir::current().filePath(QStringLiteral("used_classificator.txt")),
                           m_usedClassificator.url.toUtf8(), &error))
        m_logger.WarningText(QStringLiteral("Не удалось записать used_classificator.txt (%1); прежний файл оставлен\n").arg(error));
}

void MainWindow::SaveElectrodeReplaces()
{
    m_logger.Print("Сохранение списка замен электродов...\n");
    QByteArray content;
    for (int i = 0; i < 8; ++i) {
        m_logger.Print("\t%i=>%i\n", i, g_ElectrodeReplacesList[i]);
        // The position of a line is the electrode index: if entry 2 holds 5, the third line reads
        // 5.
        content += QByteArray::number(g_ElectrodeReplacesList[i]) + '\n';
    }
    const QDir work = QDir::current();
    QString error;
    // mkpath also succeeds when the folder is already there. A failure here and a failed write
    // both end in the warning below.
    if (!work.mkpath(QStringLiteral("temp"))) {
        error = QStringLiteral("нет папки temp");
    } else if (AtomicFile::write(work.filePath(QStringLiteral("temp/electrode_replaces.txt")), content, &error)) {
        return;
    }
    m_logger.WarningText(QStringLiteral("Не удалось записать temp/electrode_replaces.txt (%1); прежний файл оставлен\n").arg(error));
}

// Hands on the flags this program was started with, except the one against updates; -memory comes
// from the configuration instead.
QStringList MainWindow::BuildStartArguments()
{
    QStringList arguments;
    if (m_maximized)
        arguments << QStringLiteral("-maximized");
    if (m_debugMode)
        arguments << QStringLiteral("-debugtab");
    if (m_custom)
        arguments << QStringLiteral("-custom");
    if (m_config.memoryStart)
        arguments << QStringLiteral("-memory");
    return arguments;
}

void MainWindow::startChatting()
{
    launch(QStringLiteral("./run_chat.sh"), "Запуск чата...\n", false);
}

void MainWindow::startGame()
{
    launch(QStringLiteral("./run_game.sh"), "Запуск обучающей программы...\n", true);
}

// Checks the script, frees the headset, starts the script and ends this program. If a step fails,
// the hub stays open and the user sees a warning.
void MainWindow::launch(const QString &script, const char *logLine, bool game)
{
    m_logger.Print("%s", logLine);
    // Written before the start, so the new process finds the current list.
    if (game)
        SaveElectrodeReplaces();
    const QString workDir = QDir::currentPath();
    const auto refuse = [this, &script](const QString &why) {
        m_logger.ErrorText(QStringLiteral("Запуск файла %1 невозможен: %2\n").arg(script, why));
        m_dialogs->warning(this, tr("Внимание"), tr("Не удалось запустить файл %1").arg(script));
    };
    // Checked beforehand because the process started is /bin/sh, which starts even if the script
    // is missing, so startDetached could not report it. It also precedes the stop, so this refusal
    // leaves the headset running.
    if (!QFileInfo(QDir(workDir).filePath(script)).isFile()) {
        refuse(QStringLiteral("файла нет в папке '%1'").arg(workDir));
        return;
    }
    // Read before stopEegDevice, after which the earlier state would be lost.
    const bool headsetWasStarted = m_eegDevice.Started();
    stopEegDevice();
    const QString program = QStringLiteral("/bin/sh");
    // The script is the shell's first argument and the flags follow it, for example ./run_game.sh
    // -maximized -memory.
    const QStringList arguments = QStringList{script} + BuildStartArguments();
    m_logger.PrintText(QStringLiteral("Запуск файла: %1\n").arg(program));
    m_logger.PrintText(QStringLiteral("Параметры запуска: %1\n").arg(arguments.join(QLatin1Char(' '))));
    if (!m_starter->startDetached(program, arguments, workDir)) {
        refuse(QStringLiteral("процесс не запустился"));
        // The headset was freed for the other program: it comes back as after a loss.
        if (headsetWasStarted)
            startEegDevice();
        return;
    }
    m_starter->exit(0);
}
