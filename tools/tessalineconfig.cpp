// Writes a "config.cfg" (and its "1.bin") from a default configuration with named fields set, for
// the run command, tests and acceptance runs:
//   tessalineconfig --dir FOLDER deviceKind=4 headsetAddress=127.0.0.1:12345 scheme.colors.5=#FFFFFF
// Exit codes: 0 written (or listed), 2 a bad command line (nothing written), 1 the files could not be saved.

#include "configfields.h"
#include "programconfig.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

namespace {

// The colour, row and level ranges are written out by hand, while the real names come from the
// array sizes in ConfigFields; keep the two in step.
const char *const USAGE =
    "Usage: tessalineconfig [--list] [--dir FOLDER] [FIELD=VALUE ...]\n"
    "Sets fields of a default configuration and of its one scheme, then saves config.cfg and 1.bin\n"
    "into FOLDER (made when missing). --list prints every field with its value after the settings.\n"
    "Scheme fields start with 'scheme.'; colours are scheme.colors.0 to scheme.colors.16 as #RRGGBB,\n"
    "level-table cells scheme.levels.ROW.LEVEL (row 0 to 5, level 0 to 4).\n";

// Returns the exit code 2 so that main can report and leave in one statement.
int usageError(const QString &text, bool showUsage = true)
{
    QTextStream err(stderr);
    err << "tessalineconfig: " << text << "\n";
    if (showUsage)
        err << USAGE;
    return 2;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);

    bool listFields = false;
    QString folder;
    QStringList settings;
    for (int i = 0; i < args.size(); ++i) {
        const QString &arg = args.at(i);
        // Takes effect as soon as it is reached, so later arguments are not examined.
        if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
            QTextStream(stdout) << USAGE;
            return 0;
        }
        if (arg == QLatin1String("--list")) {
            listFields = true;
        } else if (arg == QLatin1String("--dir")) {
            if (i + 1 >= args.size() || args.at(i + 1).isEmpty())
                return usageError(QStringLiteral("--dir needs a folder"));
            // Advancing i here keeps the folder from being read again as a setting. If --dir is
            // repeated, the last one wins.
            folder = args.at(++i);
        } else if (arg.startsWith(QLatin1String("--"))) {
            return usageError(QStringLiteral("unknown option '%1'").arg(arg));
        } else {
            // Settings are only collected here and applied after the loop, so options may stand
            // before or after them.
            settings << arg;
        }
    }
    ProgramConfig config;
    // A separate object: edits to it reach config only through replaceCurrentScheme() below.
    WorkScheme scheme = config.getCurrentScheme();
    ConfigFields fields(config, scheme);
    for (const QString &setting : qAsConst(settings)) {
        const int eq = setting.indexOf(QLatin1Char('='));
        // Catches both a missing '=' (-1) and an empty name (0).
        if (eq <= 0)
            return usageError(QStringLiteral("'%1' is not FIELD=VALUE").arg(setting));
        // Splits at the first '=', so "login=a=b" sets login to "a=b", and "login=" sets it to
        // empty text.
        const QString error = fields.set(setting.left(eq), setting.mid(eq + 1));
        if (!error.isEmpty())
            return usageError(error + QStringLiteral(" (--list shows the fields)"), false);
    }
    // Must come before writeFile(), or the scheme settings would be missing from the saved
    // configuration.
    config.replaceCurrentScheme(scheme);
    if (!listFields && folder.isEmpty())
        return usageError(QStringLiteral("nothing to do: give --dir FOLDER or --list"));

    // Listing comes before saving, so the values are printed even if the save then fails.
    if (listFields)
        QTextStream(stdout) << fields.list().join(QLatin1Char('\n')) << "\n";
    if (folder.isEmpty())
        return 0;

    // The companion "1.bin" is written to the working directory, so save from inside the folder.
    QTextStream err(stderr);
    // mkpath() also succeeds for a folder that already exists. A relative folder is resolved
    // against the directory the tool was started in.
    if (!QDir().mkpath(folder) || !QDir::setCurrent(folder)) {
        err << "tessalineconfig: cannot enter the folder " << folder << "\n";
        return 1;
    }
    if (!config.writeFile(QStringLiteral("config.cfg"))) {
        err << "tessalineconfig: cannot save config.cfg and 1.bin in " << QDir::currentPath() << "\n";
        return 1;
    }
    return 0;
}
