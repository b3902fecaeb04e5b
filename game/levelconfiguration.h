#pragma once

#include <QList>
#include <QVector>
#include <QString>

class CLogger;
class WorkScheme;

// What one cell of a level screen shows.
struct LevelCell
{
    QString text;
    QString picture;
    QString flashedPicture;
};

// One level of the training game: its grid, the two scores that pass it and the text the start screen
// shows while it is the next one.
class LevelConfiguration
{
public:
    enum { LEVEL_COUNT = 6, LAST_INDEX = LEVEL_COUNT - 1 };

    LevelConfiguration(int level = 1, int rows = 4, int columns = 4, int cl0 = 100, int cl1 = 100,
                       QString instruction = QString());

    int level;
    int rows;
    int columns;
    int cl0;
    int cl1;
    QString instruction;

    // Both scores reach the level's thresholds.
    bool passedBy(int score0, int score1) const { return score0 >= cl0 && score1 >= cl1; }

    // The six levels from the scheme's level table; the thresholds are taken once, at start.
    static QVector<LevelConfiguration> buildTable(const WorkScheme &scheme);
    // The instruction of level index 0 to 5, translated.
    static QString instructionText(int index);
    // The scheme's table column of level index 0 to 5: the sixth level uses the fifth's.
    static int tableColumn(int index);
    // The level start's timings and counts in the scheme: flash and pause time, the targets and the
    // passes of the level's table column.
    static void applyToScheme(WorkScheme &scheme, int index);
    // Targets between two rests: a third of the targets, rounded up.
    static int restPeriodFor(int targets);
    static int clampIndex(int index);
    // The cells of level index 0 to 5 in id order, rows x columns of them: animals on the first two
    // levels, the game keyboard on the third, fourth and sixth (its cells beyond the layout empty),
    // the chat keyboard on the fifth; language is the configured one.
    static QList<LevelCell> cells(int index, int language);
};

// "progress.dat": the reached level index as decimal digits, nothing else.
namespace LevelProgress {

QString defaultPath();
// The saved index clamped to 0..5; 0 when the file is missing, unreadable or holds no number.
int read(const QString &path);
// Replaces the file in one step, so a crash or a full disk leaves the old one; false (with the reason
// in error, and a warning line when a log is given) when it could not be written.
bool save(const QString &path, int index, QString *error = nullptr, CLogger *logger = nullptr);

} // namespace LevelProgress
