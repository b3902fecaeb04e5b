/*
 * Turns screen files into a CustomScreenInfo with a list of cells and back, and resolves the names
 * found in them to paths inside their folders. read() and parse() differ only in where the bytes
 * come from; both end in readDocument, which lays attributes over the caller's values and gathers
 * the cells. toXml checks the texts before it builds the document, and write() passes the result
 * to AtomicFile. Attribute names are spelled out separately for reading and writing, so a change
 * on one side needs the same change on the other.
 */
#include "customscreenfile.h"

#include "Logger.h"
#include "atomicfile.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QUrl>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace CustomScreenFile {

namespace {

void logWarning(CLogger *logger, const QString &text)
{
    if (logger)
        logger->WarningText(text + QLatin1Char('\n'));
    else
        qWarning().noquote() << text;
}

QString folderIn(const QString &parent, const QString &name)
{
    return QDir::toNativeSeparators(QDir::cleanPath(QDir(parent).absoluteFilePath(name)));
}

// A plain text comparison, so both paths must already be absolute, cleaned and written with
// forward slashes. The added slash keeps out a neighbour with a longer name: "/w/Images2/a.png"
// does not count as inside "/w/Images". The folder itself does not count either.
bool isInside(const QString &path, const QString &folder)
{
    return path.startsWith(folder + QLatin1Char('/'));
}

// The existing file `name` stands for inside `folder`, or empty. Checked once as written, so that a
// name such as "../x.xml" is refused even when it names nothing, and once with links followed.
QString resolveInside(const QString &folder, const QString &name, const char *what, CLogger *logger)
{
    if (name.isEmpty())
        return QString();
    const QString cleanFolder = QDir::cleanPath(QDir(folder).absolutePath());
    // With the folder "/w/CustomScreens", "sub/../b.xml" becomes "/w/CustomScreens/b.xml" and
    // passes, while an absolute name stays as it is and passes only if it already points into the
    // folder.
    const QString written = QDir::cleanPath(QDir(cleanFolder).absoluteFilePath(name));
    const QFileInfo file(written);
    const QString canonicalFolder = QFileInfo(cleanFolder).canonicalFilePath();
    // canonicalFilePath is empty for a file that does not exist, so links are compared only when
    // both ends exist. A missing file inside the folder is therefore no refusal and ends below as
    // an empty result without a log line.
    const bool outside = !isInside(written, cleanFolder)
        || (file.exists() && !canonicalFolder.isEmpty() && !isInside(file.canonicalFilePath(), canonicalFolder));
    if (outside) {
        // One arg call fills all places at once, so a "%3" inside the name is not taken for a
        // place of its own.
        logWarning(logger, QStringLiteral("Custom screens: the %1 name \"%2\" leads outside %3 and is refused")
                               .arg(QLatin1String(what), name, cleanFolder));
        return QString();
    }
    if (!file.isFile() || canonicalFolder.isEmpty())
        return QString();
    return file.canonicalFilePath();
}

// Decimal integers as the format reads them: anything else is 0.
int toInt(const QStringRef &text)
{
    return text.toInt();
}

// An absent attribute leaves its field alone, but one that is present and not a number sets 0:
// row_count="abc" gives 0 rows. This runs for each `data` element, so a later one lies over an
// earlier one.
void applyData(const QXmlStreamAttributes &attributes, ReadResult &result)
{
    CustomScreenInfo &info = result.info;
    const auto take = [&attributes](const char *name, int &field) {
        if (attributes.hasAttribute(QLatin1String(name)))
            field = toInt(attributes.value(QLatin1String(name)));
    };
    if (attributes.hasAttribute(QLatin1String("udp_ip")))
        result.udpIp = attributes.value(QLatin1String("udp_ip")).toString();
    if (attributes.hasAttribute(QLatin1String("udp_port")))
        result.udpPort = toInt(attributes.value(QLatin1String("udp_port")));
    if (attributes.hasAttribute(QLatin1String("single_flashing_mode")))
        info.singleFlashingMode = toInt(attributes.value(QLatin1String("single_flashing_mode"))) != 0;
    if (attributes.hasAttribute(QLatin1String("images_opacity")))
        info.imagesOpacity = attributes.value(QLatin1String("images_opacity")).toString();
    take("row_count", info.rows);
    take("col_count", info.columns);
    take("button_width", info.buttonWidth);
    take("button_height", info.buttonHeight);
    take("screen_offset_x", info.screenOffsetX);
    take("screen_offset_y", info.screenOffsetY);
}

// The caller has made sure that "id" and "message" exist, so these two are always replaced; the
// other fields keep the default where the attribute is missing.
CCustomButton readCell(const QXmlStreamAttributes &attributes, const CCustomButton &defaults, bool visible)
{
    CCustomButton cell = defaults;
    const auto has = [&attributes](const char *name) { return attributes.hasAttribute(QLatin1String(name)); };
    const auto text = [&attributes](const char *name) { return attributes.value(QLatin1String(name)).toString(); };
    cell.visible = visible;
    cell.id = toInt(attributes.value(QLatin1String("id")));
    cell.message = text("message");
    if (has("name"))
        cell.caption = text("name");
    // A picture alone also serves while the cell flashes.
    if (has("image")) {
        const QString picture = QDir::toNativeSeparators(text("image"));
        if (!picture.isEmpty())
            cell.picture = cell.flashedPicture = picture;
    }
    // Must follow the "image" step, which sets both pictures. image="a.png" with
    // image_flashed="b.png" gives a and b; with image_flashed missing or empty, a.png serves both
    // times.
    if (has("image_flashed")) {
        const QString flashed = QDir::toNativeSeparators(text("image_flashed"));
        if (!flashed.isEmpty())
            cell.flashedPicture = flashed;
    }
    // Unlike the pictures, an empty value counts here: load_screen="" removes a default target.
    if (has("load_screen"))
        cell.targetScreen = text("load_screen");
    // The spelling with three s belongs to the file format: toXml writes the same names, and a
    // different one here would not find the contact in those files.
    if (has("send_messsage_to_contact_id"))
        cell.contactId = attributes.value(QLatin1String("send_messsage_to_contact_id")).toLongLong();
    if (has("send_messsage_to_contact_type"))
        cell.contactKind = toInt(attributes.value(QLatin1String("send_messsage_to_contact_type")));
    return cell;
}

ReadResult readDocument(QXmlStreamReader &reader, const QString &sourceName, const CustomScreenInfo &current,
                        const ReadOptions &options)
{
    ReadResult result;
    result.status = ReadResult::Read;
    result.info = current;
    QSet<int> shownIds;
    while (!reader.atEnd()) {
        // Start tags are matched by name at any depth, so it is not checked that a `button` lies
        // inside `data`. After an error atEnd ends the loop.
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QStringRef element = reader.qualifiedName();
        const QXmlStreamAttributes attributes = reader.attributes();
        if (element == QLatin1String("data")) {
            applyData(attributes, result);
            // A side of 20 still passes, 21 is refused. The refusal is a new result holding the
            // caller's values, so cells and UDP settings gathered up to here are dropped.
            if (result.info.rows > MAX_GRID_SIDE || result.info.columns > MAX_GRID_SIDE) {
                logWarning(options.logger, QStringLiteral("Screen file %1 refused: a grid of %2 x %3 is larger than %4 x %4")
                                               .arg(sourceName, QString::number(result.info.rows),
                                                    QString::number(result.info.columns),
                                                    QString::number(MAX_GRID_SIDE)));
                ReadResult refused;
                refused.status = ReadResult::GridTooLarge;
                refused.info = current;
                return refused;
            }
        } else if (element == QLatin1String("button") || element == QLatin1String("invisible_button")) {
            if (!attributes.hasAttribute(QLatin1String("id")) || !attributes.hasAttribute(QLatin1String("message")))
                continue;
            const CCustomButton cell = readCell(attributes, options.cellDefaults, element == QLatin1String("button"));
            // Only visible cells take part: with `button` 5, `invisible_button` 5 and `button` 5
            // in the file, the first two are kept and the third is skipped. Ids that are not
            // numbers read as 0 and so count as the same id.
            if (options.skipDuplicateIds && cell.visible && shownIds.contains(cell.id)) {
                logWarning(options.logger, QStringLiteral("Screen file %1, line %2: a second cell with id %3 is skipped")
                                               .arg(sourceName, QString::number(reader.lineNumber()),
                                                    QString::number(cell.id)));
                continue;
            }
            if (cell.visible)
                shownIds.insert(cell.id);
            result.cells.append(cell);
        }
    }
    // A file that is empty or cut short counts as an error too, so a usable result may have no
    // cells.
    if (reader.hasError()) {
        result.status = ReadResult::XmlError;
        result.errorText = reader.errorString();
        result.errorLine = reader.lineNumber();
        result.errorColumn = reader.columnNumber();
        logWarning(options.logger, QStringLiteral("Screen file %1: XML error at line %2, column %3: %4; what came before it is used")
                                       .arg(sourceName, QString::number(result.errorLine),
                                            QString::number(result.errorColumn), result.errorText));
    }
    return result;
}

// XML 1.0 has no way to carry these: a file holding one could not be read back.
bool isXmlText(const QString &text)
{
    // Walks UTF-16 units. A high surrogate followed by a low one is one character above U+FFFF,
    // such as D83D DE00 for U+1F600, and both units are stepped over.
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            ++i;
            continue;
        }
        const ushort u = c.unicode();
        // What is still a surrogate here has no partner. Below 0x20 only tab, line feed and
        // carriage return are allowed.
        if (c.isSurrogate() || u == 0xFFFE || u == 0xFFFF || (u < 0x20 && u != 0x9 && u != 0xA && u != 0xD))
            return false;
    }
    return true;
}

} // namespace

QString defaultScreenName()
{
    return QStringLiteral("CustomScreen.xml");
}

QString screensFolder(const QString &workingDir)
{
    return folderIn(workingDir, QStringLiteral("CustomScreens"));
}

QString imagesFolder(const QString &workingDir)
{
    return folderIn(screensFolder(workingDir), QStringLiteral("Images"));
}

QString screenPath(const QString &workingDir, const QString &name, CLogger *logger)
{
    return resolveInside(screensFolder(workingDir), name, "screen", logger);
}

QString picturePath(const QString &workingDir, const QString &name, CLogger *logger)
{
    return resolveInside(imagesFolder(workingDir), name, "picture", logger);
}

QString pictureUrl(const QString &workingDir, const QString &name, CLogger *logger)
{
    if (name.isEmpty())
        return QString();
    const QString path = picturePath(workingDir, name, logger);
    return path.isEmpty() ? QString() : QUrl::fromLocalFile(path).toString();
}

CustomScreenInfo chatScreenDefaults()
{
    // Rows, columns, opacity and file name are left at the designer's values, so a change to those
    // defaults in CustomScreenInfo also changes the chat program's grid.
    CustomScreenInfo info;
    info.buttonWidth = 300;
    info.buttonHeight = 200;
    info.screenOffsetX = 200;
    info.screenOffsetY = 200;
    return info;
}

CCustomButton chatCellDefaults()
{
    CCustomButton cell;
    cell.id = 0;
    cell.targetScreen.clear();
    return cell;
}

ReadResult read(const QString &path, const CustomScreenInfo &current, const ReadOptions &options)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        logWarning(options.logger, QStringLiteral("Cannot read the screen file %1: %2").arg(path, file.errorString()));
        // The status of a fresh result is Unreadable, so only the settings need filling in; a
        // caller that takes info without looking at the status keeps its own values.
        ReadResult result;
        result.info = current;
        return result;
    }
    QXmlStreamReader reader(&file);
    return readDocument(reader, path, current, options);
}

ReadResult parse(const QByteArray &xml, const QString &sourceName, const CustomScreenInfo &current,
                 const ReadOptions &options)
{
    QXmlStreamReader reader(xml);
    return readDocument(reader, sourceName, current, options);
}

QByteArray toXml(const CustomScreenInfo &info, const QList<CCustomButton> &cells, const WriteOptions &options,
                 QString *error)
{
    // An empty array is the failure sign. A finished document has at least its XML declaration, so
    // the two cannot be confused.
    const auto refuse = [error](const QString &why) {
        if (error)
            *error = why;
        return QByteArray();
    };
    if (!isXmlText(info.imagesOpacity) || (options.udp && !isXmlText(options.udp->ip)))
        return refuse(QStringLiteral("a screen setting holds a character that XML cannot carry"));
    for (const CCustomButton &cell : cells) {
        for (const QString &text : {cell.caption, cell.picture, cell.flashedPicture, cell.targetScreen, cell.message}) {
            if (!isXmlText(text))
                return refuse(QStringLiteral("cell %1 holds a character that XML cannot carry").arg(cell.id));
        }
    }

    QByteArray out;
    QXmlStreamWriter writer(&out);
    writer.setAutoFormatting(true);
    writer.writeStartDocument();
    writer.writeStartElement(QStringLiteral("data"));
    writer.writeAttribute(QStringLiteral("version"), QStringLiteral("0"));
    if (options.udp) {
        writer.writeAttribute(QStringLiteral("udp_ip"), options.udp->ip);
        writer.writeAttribute(QStringLiteral("udp_port"), QString::number(options.udp->port));
    }
    writer.writeAttribute(QStringLiteral("single_flashing_mode"), info.singleFlashingMode ? QStringLiteral("1") : QStringLiteral("0"));
    writer.writeAttribute(QStringLiteral("images_opacity"), info.imagesOpacity);
    writer.writeAttribute(QStringLiteral("row_count"), QString::number(info.rows));
    writer.writeAttribute(QStringLiteral("col_count"), QString::number(info.columns));
    writer.writeAttribute(QStringLiteral("button_width"), QString::number(info.buttonWidth));
    writer.writeAttribute(QStringLiteral("button_height"), QString::number(info.buttonHeight));
    writer.writeAttribute(QStringLiteral("screen_offset_x"), QString::number(info.screenOffsetX));
    writer.writeAttribute(QStringLiteral("screen_offset_y"), QString::number(info.screenOffsetY));
    for (const CCustomButton &cell : cells) {
        // The element name is the only place where visibility is stored; readDocument derives it
        // from there.
        writer.writeEmptyElement(cell.visible ? QStringLiteral("button") : QStringLiteral("invisible_button"));
        writer.writeAttribute(QStringLiteral("id"), QString::number(cell.id));
        writer.writeAttribute(QStringLiteral("name"), cell.caption);
        writer.writeAttribute(QStringLiteral("image"), cell.picture);
        writer.writeAttribute(QStringLiteral("image_flashed"), cell.flashedPicture);
        // With targetAndContact an empty target is written too, so that reading the file replaces
        // a default target with none.
        if (options.targetAndContact || !cell.targetScreen.isEmpty())
            writer.writeAttribute(QStringLiteral("load_screen"), cell.targetScreen);
        writer.writeAttribute(QStringLiteral("message"), cell.message);
        if (options.targetAndContact) {
            writer.writeAttribute(QStringLiteral("send_messsage_to_contact_id"), QString::number(cell.contactId));
            writer.writeAttribute(QStringLiteral("send_messsage_to_contact_type"), QString::number(cell.contactKind));
        }
    }
    writer.writeEndElement();
    writer.writeEndDocument();
    return out;
}

bool write(const QString &path, const CustomScreenInfo &info, const QList<CCustomButton> &cells,
           const WriteOptions &options, CLogger *logger)
{
    QString why;
    const QByteArray xml = toXml(info, cells, options, &why);
    if (xml.isEmpty()) {
        logWarning(logger, QStringLiteral("Cannot save the screen file %1: %2").arg(path, why));
        return false;
    }
    if (AtomicFile::write(path, xml, &why))
        return true;
    // The atomic save has logged through qWarning already; a program log gets its own line.
    if (logger)
        logWarning(logger, QStringLiteral("Cannot save the screen file %1: %2").arg(path, why));
    return false;
}

QList<CCustomButton> chatDefaultCells()
{
    QList<CCustomButton> cells;
    // Sixteen cells fill the 4 x 4 grid of chatScreenDefaults; the two must change together. Ids
    // count from 0 and captions from 1, so id 0 is "Button #1" and id 15 is "Button #16".
    for (int n = 0; n < 16; ++n) {
        CCustomButton cell = chatCellDefaults();
        cell.id = n;
        cell.caption = QStringLiteral("Button #%1").arg(n + 1);
        cell.message = QStringLiteral("The message displayed when the button #%1 is clicked").arg(n + 1);
        cells.append(cell);
    }
    // A screen the program made up must not be a dead end for someone who can only select.
    cells.last().targetScreen = QStringLiteral("main");
    return cells;
}

bool writeChatDefaultScreen(const QString &path, const QString &udpIp, int udpPort, CLogger *logger)
{
    WriteOptions options;
    options.udp = UdpTarget{udpIp, udpPort};
    // With this off, only the last cell gets a "load_screen", since it alone has a target.
    options.targetAndContact = false;
    return write(path, chatScreenDefaults(), chatDefaultCells(), options, logger);
}

} // namespace CustomScreenFile
