/*
 * Builds the six game levels from the grid and instruction tables here and the scheme's level
 * columns, and keeps the reached index in a small text file. The table made by buildTable carries
 * what stays fixed (grid, thresholds, text), while applyToScheme writes a level's timings and
 * counts into a scheme when that level starts. Lookups by index pass through clampIndex first,
 * since the tables are plain arrays without a range check. LevelProgress reads its file leniently
 * and clamps what it finds, so a damaged file still yields a playable level.
 */
#include "levelconfiguration.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <algorithm>

#include "Logger.h"
#include "atomicfile.h"
#include "keyboardsignsholder.h"
#include "programconfig.h"

namespace {

// The instructions in level order; translated in the context "MainWindow", as all the game's texts.
const char *const INSTRUCTIONS[LevelConfiguration::LEVEL_COUNT] = {
    QT_TRANSLATE_NOOP("MainWindow",
                      "Во всех ячейках сетки находятся изображения животных, одно из которых вначале будет выделено "
                      "более ярким (светлым) цветом, и увеличено в размерах. Это – «целевое изображение». Ваша задача "
                      "заключается в том, чтобы смотреть на целевое изображение и мысленно четко и эмоционально "
                      "реагировать (считать) в ответ на его подсветки. В момент подсветки целевое изображение также "
                      "будет немного видоизменяться. Когда все подсветки закончатся, то после небольшой паузы будет "
                      "предложено следующее целевое изображение, и процесс повторится. Постарайтесь не обращать "
                      "внимания и не отвлекаться на подсветки других изображений (кроме целевого), ограничить всякие "
                      "движения и не отвлекаться на посторонние мысли."),
    QT_TRANSLATE_NOOP("MainWindow",
                      "Во всех ячейках сетки находятся изображения животных, одно из которых вначале будет выделено "
                      "более ярким (светлым) цветом, которое называется целевым. Ваше задание будет таким же, как и на "
                      "предыдущем этапе – смотреть на целевое изображение и мысленно четко и эмоционально реагировать "
                      "(считать) в ответ на его подсветки. Когда все подсветки закончатся, то после небольшой паузы "
                      "будет предложено следующее целевое изображение, и процесс повторится. Старайтесь выполнять "
                      "задание так же тщательно и внимательно, как и на предыдущем этапе."),
    QT_TRANSLATE_NOOP("MainWindow",
                      "Во всех ячейках сетки будут расположены буквы. Одна из букв сетки вначале будет выделена более "
                      "ярким (светлым) цветом, чем остальные. Эта буква называется «целевой». Когда начнутся подсветки "
                      "строк и столбцов, Вашей задачей, как и на предыдущих этапах, будет мысленно четко и "
                      "эмоционально реагировать (считать) в ответ на подсветки целевой буквы. Когда все подсветки "
                      "закончатся, то после небольшой паузы будет предложена следующая целевая буква, и процесс "
                      "повторится. Старайтесь выполнять задание так же тщательно и внимательно, как и на предыдущем "
                      "этапе."),
    QT_TRANSLATE_NOOP("MainWindow",
                      "Теперь размер сетки немного увеличен. В остальном задание остается таким же, как и на "
                      "предыдущем этапе. Одна из букв сетки вначале будет выделена более ярким (светлым) цветом, чем "
                      "остальные. Это буква называется «целевой». Когда начнутся подсветки строк и столбцов, Вашей "
                      "задачей будет мысленно четко и эмоционально реагировать (считать) в ответ на подсветки целевой "
                      "буквы. Когда все подсветки закончатся, то после небольшой паузы будет предложена следующая "
                      "целевая буква, и процесс повторится. Старайтесь выполнять задание так же тщательно и "
                      "внимательно, как и на предыдущем этапе."),
    QT_TRANSLATE_NOOP("MainWindow",
                      "Теперь сетка видоизменилась еще больше. В ней также появились различные символы и короткие "
                      "фразы. Однако задание остается таким же, как и на предыдущем этапе. Одна из ячеек сетки вначале "
                      "будет выделена более ярким (светлым) цветом, чем остальные. Эта ячейка называется «целевой». "
                      "Целевой может стать любая ячейка на экране. Когда начнутся подсветки строк и столбцов, Вашей "
                      "задачей будет мысленно четко и эмоционально реагировать (считать) в ответ на подсветки целевой "
                      "ячейки. Когда все подсветки закончатся, то после небольшой паузы будет предложена следующая "
                      "целевая ячейка, и процесс повторится. Старайтесь выполнять задание так же тщательно и "
                      "внимательно, как и на предыдущем этапе."),
    QT_TRANSLATE_NOOP("MainWindow", "Теперь Вы можете приступить к настоящей калибровке!"),
};

// Grids of the six levels: animals and the game keyboard on 4 x 4 and 5 x 5, the chat keyboard's 5 x 9.
const int GRIDS[LevelConfiguration::LEVEL_COUNT][2] = {{4, 4}, {4, 4}, {4, 4}, {5, 5}, {5, 9}, {5, 9}};

} // namespace

LevelConfiguration::LevelConfiguration(int level, int rows, int columns, int cl0, int cl1, QString instruction)
    : level(level)
    , rows(rows)
    , columns(columns)
    , cl0(cl0)
    , cl1(cl1)
    , instruction(std::move(instruction))
{
}

// Below the range gives the first level and above it the last: -1 becomes 0 and 9 becomes 5. The
// cast is needed because std::clamp takes its three arguments in one type.
int LevelConfiguration::clampIndex(int index) { return std::clamp(index, 0, int(LAST_INDEX)); }

int LevelConfiguration::tableColumn(int index)
{
    // The index is clamped to the game's levels first and then to the scheme's columns, which may
    // be fewer. With five columns, indexes 4 and 5 both give column 4.
    return std::min(clampIndex(index), int(WorkScheme::LEVEL_COUNT) - 1);
}

QString LevelConfiguration::instructionText(int index)
{
    // The array holds source strings that are only marked for translation; the lookup happens on
    // this call. A translator must therefore be installed before buildTable, which stores the
    // result in the table.
    return QCoreApplication::translate("MainWindow", INSTRUCTIONS[clampIndex(index)]);
}

QVector<LevelConfiguration> LevelConfiguration::buildTable(const WorkScheme &scheme)
{
    QVector<LevelConfiguration> table;
    for (int i = 0; i < LEVEL_COUNT; ++i) {
        // The grid and the instruction go by the level index i, the thresholds by the column c;
        // the two differ where several levels share one column.
        const int c = tableColumn(i);
        // Level numbers count from 1, so index 0 carries level 1.
        table.append(LevelConfiguration(i + 1, GRIDS[i][0], GRIDS[i][1], scheme.levels[WorkScheme::LEVEL_MIN_CL0][c],
                                        scheme.levels[WorkScheme::LEVEL_MIN_CL1][c], instructionText(i)));
    }
    return table;
}

// Overwrites four fields of the scheme it is given and leaves the rest alone. The thresholds are
// not among them: they are read from the table of buildTable. LevelRun counts showTime and
// hideTime in timer ticks of its blink state.
void LevelConfiguration::applyToScheme(WorkScheme &scheme, int index)
{
    const int c = tableColumn(index);
    scheme.showTime = scheme.levels[WorkScheme::LEVEL_SHOW_TIME][c];
    scheme.hideTime = scheme.levels[WorkScheme::LEVEL_HIDE_TIME][c];
    scheme.calibrationTargets = scheme.levels[WorkScheme::LEVEL_TARGETS][c];
    scheme.calibrationCycles = scheme.levels[WorkScheme::LEVEL_CYCLES][c];
}

QList<LevelCell> LevelConfiguration::cells(int index, int language)
{
    // Clamped before the first use, as the index goes straight into GRIDS below.
    index = clampIndex(index);
    const int count = GRIDS[index][0] * GRIDS[index][1];
    QList<LevelCell> out;
    // The two animal levels need no keyboard layout, so language has no effect on them.
    if (index < 2) {
        for (int i = 0; i < count; ++i) {
            // Picture numbers run from 1 to 16: cell 0 takes 1 and cell 15 takes 16. A 4 x 4 grid
            // thus shows each animal once; a larger grid would start again at 1 from cell 16.
            const int animal = i % 16 + 1;
            out.append({QString(), QString::asprintf("qrc:/PICTURES/SVG/animals-%02i_1.svg", animal),
                        QString::asprintf("qrc:/PICTURES/GIF/animals-%02i.gif", animal)});
        }
        return out;
    }
    const KeyboardSignsHolder holder;
    // Only index 4 takes the chat keyboard. Index 5 has the same 5 x 9 grid but the game
    // keyboard's signs.
    const KeyboardSignsHolder::Layout layout = index == 4 ? holder.getChatKeyboard(language)
                                                          : holder.getGameKeyboard(language);
    // The loop goes by the grid and not by the layout, so the list has exactly one entry per cell
    // and a position in it equals the cell's id. A short layout is padded with empty cells, and
    // signs beyond the grid are left out. Keyboard cells use the same picture whether flashed or
    // not.
    for (int i = 0; i < count; ++i) {
        if (i < layout.size())
            out.append({layout.at(i).text, layout.at(i).image, layout.at(i).image});
        else
            out.append(LevelCell());
    }
    return out;
}

// Integer division with one added for a remainder: 9 targets give 3, 10 give 3 + 1 = 4, and 1
// gives 1. Only zero targets give 0.
int LevelConfiguration::restPeriodFor(int targets) { return targets / 3 + (targets % 3 ? 1 : 0); }

// Resolved against the working directory at the time of the call, so a change of directory between
// reading and saving would lead to another file.
QString LevelProgress::defaultPath() { return QDir::current().filePath(QStringLiteral("progress.dat")); }

// Surrounding white space is accepted, so "3" with a line end gives 3. A number out of range is
// clamped, not rejected: "7" gives 5.
int LevelProgress::read(const QString &path)
{
    QFile file(path);
    if (!file.exists() || !file.open(QIODevice::ReadOnly | QIODevice::Text))
        return 0;
    QByteArray bytes = file.readAll();
    // The text ends at the first zero byte, if there is one. toInt would otherwise refuse the
    // whole string, as trimmed() does not strip zero bytes.
    const int nul = bytes.indexOf('\0');
    if (nul >= 0)
        bytes.truncate(nul);
    bool ok = false;
    const int value = QString::fromUtf8(bytes).trimmed().toInt(&ok);
    return LevelConfiguration::clampIndex(ok ? value : 0);
}

// Writes the index as given; the clamping is done by read. The caller's error text is touched only
// on failure, so it keeps its former value after a success.
bool LevelProgress::save(const QString &path, int index, QString *error, CLogger *logger)
{
    QString why;
    if (AtomicFile::write(path, QByteArray::number(index), &why))
        return true;
    if (logger)
        logger->WarningText(QStringLiteral("Не удалось сохранить достигнутый уровень в '%1': %2\n").arg(path, why));
    if (error)
        *error = why;
    return false;
}
