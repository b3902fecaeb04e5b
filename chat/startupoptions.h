#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>
#include <QVector>

#include <array>

#include "proceedid.h"

class CLogger;
class ProgramConfig;

// What the chat and game programs read at start-up besides their configuration: the command line, the
// electrode substitution file, the channel keys of the device kind and the translation to load.
// Plain functions, so that each rule is tested without a hub.

struct CommandLineOptions
{
    bool maximized = false;
    bool custom = false;
    bool debug = false;
    bool memory = false;
};

// Every argument, the program path included, is trimmed and compared in lower case; each is logged
// as it stands (never as a format).
CommandLineOptions readCommandLine(const QStringList &arguments, CLogger *log);
// main's rule: fewer than 2 arguments give full screen, else "-maximized" anywhere maximises.
bool wantsMaximized(const QStringList &arguments);
// Outside debug mode the emulations and the ignoring of electrode loss are off for this run.
void applyDebugMode(const CommandLineOptions &options, ProgramConfig &config);
// "-custom" wins over "-memory".
ProceedId firstScreenFor(const CommandLineOptions &options);

using ElectrodeReplaces = std::array<int, 8>;
ElectrodeReplaces identityElectrodeReplaces();
// Reads "<workDir>/temp/electrode_replaces.txt" (creating "temp" when missing). Fewer than 8
// non-empty lines change nothing; a line that is not a number reads as 0; a value outside 0 to 7
// keeps the electrode's own signal, with a warning.
void loadElectrodeReplaces(const QString &workDir, ElectrodeReplaces &replaces, CLogger *log);

// The key of each taqEegData value in a sample map of the device kind; empty for kinds without a list.
QVector<int> channelKeysForDevice(int deviceKind);
// Samples per classifier epoch.
int eegWindowLengthForDevice(int deviceKind);

struct TranslationChoice
{
    QString tag;        // "ru", "de", "en" in the log lines
    QString ttsTag;     // what the speech-locale line names
    QString fileName;   // looked up in the working directory with ".qm"
    QLocale speechLocale;
};
// prefix: the program's translation files, "tessaline_" for the chat, "tessalinegame_" for the game.
TranslationChoice translationForLanguage(int language, const QString &prefix = QStringLiteral("tessaline_"));
