#pragma once

#include "ccustombutton.h"
#include "customscreeninfo.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

class CLogger;

// The custom-screen files: the screens folder "CustomScreens" of the working directory with its
// pictures folder "Images", the names that lead into them, and the one reader and writer of the XML.
// Every function that logs writes one line through the logger when one is given, otherwise through
// qWarning; texts from a file reach a log line only as arguments.
namespace CustomScreenFile {

constexpr int MAX_GRID_SIDE = 20; // more rows or columns would mean too many cells to draw

QString defaultScreenName(); // "CustomScreen.xml"
// Absolute, in the platform's separators.
QString screensFolder(const QString &workingDir);
QString imagesFolder(const QString &workingDir);

// The existing file that a screen name (inside the screens folder) or a picture name (inside the
// pictures folder) stands for, after "." and ".." and symbolic links; empty when there is none. A name
// that leads outside its folder is refused with a log line and is also empty.
QString screenPath(const QString &workingDir, const QString &name, CLogger *logger = nullptr);
QString picturePath(const QString &workingDir, const QString &name, CLogger *logger = nullptr);
// A cell's picture as a screen takes it: the file URL of picturePath, or "" when there is none.
QString pictureUrl(const QString &workingDir, const QString &name, CLogger *logger = nullptr);

// The grid the chat program resets to before each screen file: 4 x 4, 300 x 200, offsets 200 and 200.
CustomScreenInfo chatScreenDefaults();
// A chat program's cell before its attributes apply: id 0 and no target.
CCustomButton chatCellDefaults();

struct ReadOptions
{
    // Every cell starts as this before its attributes apply.
    CCustomButton cellDefaults;
    // Keep only the first `button` of each id; each later one is skipped with a log line.
    bool skipDuplicateIds = false;
    CLogger *logger = nullptr;
};

struct ReadResult
{
    enum Status {
        Read,       // the whole document
        XmlError,   // what came before the error: info and cells still apply
        Unreadable, // could not be opened: nothing read
        GridTooLarge // more than MAX_GRID_SIDE rows or columns: nothing applies
    };
    Status status = Unreadable;
    // The caller's values with the `data` attributes that were present laid over them.
    CustomScreenInfo info;
    // `button` and `invisible_button` cells in file order.
    QList<CCustomButton> cells;
    std::optional<QString> udpIp;
    std::optional<int> udpPort; // as written; its low 16 bits are the port
    QString errorText;
    qint64 errorLine = 0;
    qint64 errorColumn = 0;

    // True when info and cells are the file's (fully or up to an XML error).
    bool usable() const { return status == Read || status == XmlError; }
};

// Reads a screen over `current`. Every failure (unreadable file, XML error with its line and column,
// a grid too large) is logged once with the file's name.
ReadResult read(const QString &path, const CustomScreenInfo &current, const ReadOptions &options = {});
// The same over bytes already in memory; `sourceName` names them in log lines.
ReadResult parse(const QByteArray &xml, const QString &sourceName, const CustomScreenInfo &current,
                 const ReadOptions &options = {});

struct UdpTarget
{
    QString ip;
    int port = 0;
};

struct WriteOptions
{
    // Written after "version" when given; only the chat program's default screen has them.
    std::optional<UdpTarget> udp;
    // false: cells carry no contact attributes, and "load_screen" only where they have a target.
    bool targetAndContact = true;
};

// The document for a screen; a cell that is not visible becomes an `invisible_button`. Empty when a
// text holds a character that XML 1.0 cannot carry (`error`, when given, says which cell).
QByteArray toXml(const CustomScreenInfo &info, const QList<CCustomButton> &cells, const WriteOptions &options = {},
                 QString *error = nullptr);
// Replaces the file in one step; the folder must exist. False, with a log line, when nothing was
// written, and then the old file is as it was.
bool write(const QString &path, const CustomScreenInfo &info, const QList<CCustomButton> &cells,
           const WriteOptions &options = {}, CLogger *logger = nullptr);

// The chat program's default screen: 16 cells "Button #1" ... "Button #16" with their English messages;
// the last one leads back to the main menu.
QList<CCustomButton> chatDefaultCells();
// Writes the chat program's default screen file with the given UDP target.
bool writeChatDefaultScreen(const QString &path, const QString &udpIp, int udpPort, CLogger *logger = nullptr);

} // namespace CustomScreenFile
