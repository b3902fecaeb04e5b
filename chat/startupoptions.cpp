/*
 * Turns the command line into options and supplies the values that depend on them, on the device
 * kind or on the language. applyDebugMode and firstScreenFor take what readCommandLine returned.
 * wantsMaximized reads the arguments without a log, so it can be asked before one is open.
 * loadElectrodeReplaces changes a table that must already hold usable values, such as those of
 * identityElectrodeReplaces, because it may return without touching it.
 */
#include "startupoptions.h"

#include <QDir>
#include <QFile>

#include "Logger.h"
#include "programconfig.h"

namespace {

QString normalised(const QString &argument)
{
    // Makes " -Memory" match "-memory".
    return argument.trimmed().toLower();
}

} // namespace

CommandLineOptions readCommandLine(const QStringList &arguments, CLogger *log)
{
    CommandLineOptions options;
    // The first argument is normally the program's own path, so a single entry means no keys were
    // given.
    if (arguments.size() >= 2) {
        log->Print("KEYS:\n");
        for (const QString &raw : arguments) {
            const QString argument = normalised(raw);
            log->PrintText(argument + QLatin1Char('\n'));
            if (argument == QLatin1String("-maximized")) {
                log->Print("Версия с флагом -maximized\n");
                options.maximized = true;
            } else if (argument == QLatin1String("-custom")) {
                log->Print("Версия с флагом -custom\n");
                options.custom = true;
            } else if (argument == QLatin1String("-debugtab")) {
                log->Print("Версия с флагом -debugtab\n");
                options.debug = true;
            } else if (argument == QLatin1String("-memory")) {
                log->Print("Версия с флагом -memory\n");
                options.memory = true;
            }
        }
    }
    log->Print("Использование режима отладки: %s\n", options.debug ? "да" : "нет");
    return options;
}

bool wantsMaximized(const QStringList &arguments)
{
    if (arguments.size() < 2)
        return false;
    for (const QString &argument : arguments) {
        if (normalised(argument) == QLatin1String("-maximized"))
            return true;
    }
    return false;
}

void applyDebugMode(const CommandLineOptions &options, ProgramConfig &config)
{
    // Without -debugtab the four switches are zeroed whatever the configuration held; with it they
    // keep their values.
    if (options.debug)
        return;
    config.eegEmulation = 0;
    config.webServiceEmulation = 0;
    config.classifierEmulation = 0;
    config.ignoreElectrodeLoss = 0;
}

ProceedId firstScreenFor(const CommandLineOptions &options)
{
    // Wins over -memory when both are given.
    if (options.custom)
        return PROCEED_ID_CUSTOM;
    return options.memory ? PROCEED_ID_MEMORY_GAME_START : PROCEED_ID_START;
}

ElectrodeReplaces identityElectrodeReplaces()
{
    return {0, 1, 2, 3, 4, 5, 6, 7};
}

void loadElectrodeReplaces(const QString &workDir, ElectrodeReplaces &replaces, CLogger *log)
{
    const QString folder = workDir + QDir::separator() + QStringLiteral("temp");
    // Creates the folder even if there is no file in it to read; a missing file leaves the table
    // as it was.
    QDir().mkpath(folder);
    QFile file(folder + QDir::separator() + QStringLiteral("electrode_replaces.txt"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    const QString text = QString::fromUtf8(file.readAll());
    file.close();
    log->Print("Загрузили список замен каналов электродов:\n%s\n", qUtf8Printable(text));
    // Empty lines do not shift the numbering: a file starting with 3, an empty line and 5 gives
    // electrode 0 the value 3 and electrode 1 the value 5. With fewer lines than table entries
    // nothing is replaced; extra lines are ignored.
    const QStringList parts = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (parts.size() < int(replaces.size()))
        return;
    for (int i = 0; i < int(replaces.size()); ++i) {
        // Text that is not a number reads as 0, which is in range and selects channel 0. A 9 on
        // the third line is out of range, so electrode 2 keeps 2.
        int value = parts.at(i).trimmed().toInt();
        // The value indexes the channel keys; one past the electrodes would read the contact mask
        // or the device time as a signal.
        if (value < 0 || value >= int(replaces.size())) {
            log->Warning("Замена электрода %i на %i вне диапазона 0-7, оставлен свой сигнал\n", i, value);
            value = i;
        }
        replaces[size_t(i)] = value;
        log->Print("\t%i=>%i\n", i, value);
    }
}

// Each known kind gives ten keys, in an order that matters because electrode replacements are
// positions in this list. Other kinds give an empty list, so check the size before indexing.
QVector<int> channelKeysForDevice(int deviceKind)
{
    switch (deviceKind) {
    case 2:
        return {1, 2, 3, 4, 5, 6, 7, 8, 9, 11};
    case 3:
        return {36, 37, 38, 39, 40, 26, 27, 28, 53, 54};
    case 4:
        return {2, 3, 5, 1, 4, 8, 6, 7, 9, 10};
    default:
        return {};
    }
}

// Kinds other than 4, unknown ones included, get 2000, which is also the hub's initial window
// length.
int eegWindowLengthForDevice(int deviceKind)
{
    return deviceKind == 4 ? 1000 : 2000;
}

// Languages other than 0 and 4 fall back to English. Language 4 pairs German texts with the United
// States English locale; with the prefix "app_" its third field is "app_de".
TranslationChoice translationForLanguage(int language, const QString &prefix)
{
    if (language == 0)
        return {QStringLiteral("ru"), QStringLiteral("ru"), prefix + QLatin1String("ru"),
                QLocale(QLocale::Russian, QLocale::Russia)};
    if (language == 4)
        return {QStringLiteral("de"), QStringLiteral("de (en)"), prefix + QLatin1String("de"),
                QLocale(QLocale::English, QLocale::UnitedStates)};
    return {QStringLiteral("en"), QStringLiteral("en"), prefix + QLatin1String("en"),
            QLocale(QLocale::English, QLocale::UnitedStates)};
}
