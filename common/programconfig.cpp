/*
 * Stores the program's settings and work schemes in a binary format with big-endian numbers. Each
 * record lists its fields once, in a transfer template, and FieldWriter and FieldReader offer the
 * same calls, so one list serves both directions and the order cannot drift apart.
 * ProgramConfig::transfer nests the WorkScheme records. Reading goes into a separate object that
 * replaces the live values once everything has fitted. A companion file is read after the main
 * file and overrides account, respondent and device fields; it has no version of its own and
 * depends on formatVersion being set first.
 */
#include "programconfig.h"

#include "atomicfile.h"
#include "utility.h"

#include <QDebug>
#include <QFile>

#include <algorithm>
#include <tuple>

#ifndef TESSALINE_DEFAULT_WEB_SERVICE_ADDRESS
// Used when the build does not define the address itself.
#define TESSALINE_DEFAULT_WEB_SERVICE_ADDRESS "localhost"
#endif

namespace {

// Writes the fields in record order; the same transfer functions drive FieldReader.
class FieldWriter
{
public:
    // Lets the transfer templates choose code with if constexpr, so calls that one of the two
    // classes lacks are not compiled for it.
    static constexpr bool reading = false;
    explicit FieldWriter(QByteArray &out) : m_out(out) {}

    // The const references let a const record be written through the same transfer code that
    // FieldReader uses to change one.
    void integer(const int &v) { ConfigUtils::appendInt(m_out, v); }
    void rgb(const QRgb &v) { ConfigUtils::appendRgb(m_out, v); }
    void text(const QString &v) { ConfigUtils::appendString(m_out, v); }
    void base64(const QString &v) { ConfigUtils::appendStringBase64(m_out, v); }
    void account(const QString &v, bool asBase64) { asBase64 ? base64(v) : text(v); }
    // Writing has no failure state; this exists so that loops testing io.ok() also work for
    // writing.
    bool ok() const { return true; }
    // Gives a nested scheme the same buffer, so it is appended in place.
    QByteArray &bytes() { return m_out; }

private:
    QByteArray &m_out;
};

// Reads fields in turn; once a field does not fit, every later read is a no-op and ok() is false.
class FieldReader
{
public:
    static constexpr bool reading = true;
    // Keeps a reference to data, so the array must outlive the reader. A start of 4 skips a
    // leading version number.
    explicit FieldReader(const QByteArray &data, int start = 0) : m_data(data), m_pos(start) {}

    void integer(int &v)
    {
        // take moves the position first, so the value just accepted lies 4 bytes back. On failure
        // v keeps its old value.
        if (take(4))
            v = ConfigUtils::getIntFromArray(rest(m_pos - 4));
    }
    void rgb(QRgb &v)
    {
        if (take(3))
            v = ConfigUtils::getRgbFromArray(rest(m_pos - 3));
    }
    void text(QString &v) { textField(v, ConfigUtils::getStringFromArray); }
    void base64(QString &v) { textField(v, ConfigUtils::getStringBase64FromArray); }
    void account(QString &v, bool asBase64) { asBase64 ? base64(v) : text(v); }
    void skip(qint64 bytes) { take(bytes); }
    // For a failure found outside the reader, such as a nested scheme that does not fit.
    void fail() { m_ok = false; }
    QByteArray remaining() const { return rest(m_pos); }

    bool ok() const { return m_ok; }
    int position() const { return m_pos; }

private:
    QByteArray rest(int from) const
    {
        // A view without a copy, valid only while m_data lives unchanged.
        return QByteArray::fromRawData(m_data.constData() + from, m_data.size() - from);
    }
    bool take(qint64 bytes)
    {
        // Compares with the bytes left instead of adding to the position, so a huge length cannot
        // overflow. A negative one fails too.
        if (!m_ok || bytes < 0 || bytes > m_data.size() - m_pos) {
            m_ok = false;
            return false;
        }
        m_pos += int(bytes);
        return true;
    }
    template <class Decode>
    void textField(QString &v, Decode decode)
    {
        if (!m_ok)
            return;
        // The decoders leave this at 0 when the field does not fit; even an empty text takes its 4
        // count bytes.
        int consumed = 0;
        const QString decoded = decode(rest(m_pos), consumed);
        // Turns 0 into -1 so that take fails. take(0) would succeed and let reading go on from the
        // wrong place.
        if (take(consumed > 0 ? consumed : -1))
            v = decoded;
    }

    const QByteArray &m_data;
    int m_pos;
    bool m_ok = true;
};

int readableVersion(int version)
{
    // A file newer than this program is read by the newest layout it knows.
    return std::min<int>(version, ProgramConfig::CURRENT_VERSION);
}

// opened is false when the file could not be opened or read to its end.
QByteArray readWholeFile(const QString &path, bool *opened)
{
    QFile file(path);
    *opened = file.open(QIODevice::ReadOnly);
    if (!*opened)
        return QByteArray();
    const QByteArray data = file.readAll();
    *opened = file.error() == QFileDevice::NoError;
    // readAll also returns what it had before an error, so callers must check opened and not the
    // size.
    return data;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// ConfigUtils

ConfigUtils::~ConfigUtils() = default;

void ConfigUtils::appendInt(QByteArray &out, int value)
{
    // Shifting an unsigned value keeps negative numbers well defined. The highest byte goes first:
    // 258 becomes 00 00 01 02 and -1 becomes FF FF FF FF.
    const quint32 u = quint32(value);
    out.append(char(u >> 24)).append(char(u >> 16)).append(char(u >> 8)).append(char(u));
}

void ConfigUtils::appendRgb(QByteArray &out, QRgb colour)
{
    // Alpha is dropped; reading back through qRgb makes the colour opaque.
    out.append(char(qRed(colour))).append(char(qGreen(colour))).append(char(qBlue(colour)));
}

void ConfigUtils::appendString(QByteArray &out, const QString &text)
{
    // The count includes the closing zero unit. "AB" gives 3, then 00 41 00 42 00 00, 10 bytes in
    // all; an empty text gives 1 and two zero bytes.
    appendInt(out, text.size() + 1);
    for (const QChar c : text)
        out.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xFF));
    out.append('\0').append('\0');
}

void ConfigUtils::appendStringBase64(QByteArray &out, const QString &text)
{
    const QByteArray encoded = text.toUtf8().toBase64();
    // Counts encoded bytes, with no closing zero: "A" becomes "QQ==" with a count of 4. An empty
    // text is the count 0 alone.
    appendInt(out, encoded.size());
    out.append(encoded);
}

int ConfigUtils::getIntFromArray(const QByteArray &data)
{
    // The 0 for short data looks like a stored 0, so callers that care check the size themselves.
    if (data.size() < 4)
        return 0;
    const auto *b = reinterpret_cast<const uchar *>(data.constData());
    return int(quint32(b[0]) << 24 | quint32(b[1]) << 16 | quint32(b[2]) << 8 | quint32(b[3]));
}

QRgb ConfigUtils::getRgbFromArray(const QByteArray &data)
{
    if (data.size() < 3)
        return qRgb(0, 0, 0);
    const auto *b = reinterpret_cast<const uchar *>(data.constData());
    return qRgb(b[0], b[1], b[2]);
}

namespace {

// The count that leads a text field, in units of unitBytes. The units to decode: 0 for an empty text
// or for a field that does not fit in data, which then took 0 bytes.
qint64 textUnits(const QByteArray &data, int unitBytes, int &consumed)
{
    consumed = 0;
    if (data.size() < 4)
        return 0;
    const qint64 units = ConfigUtils::getIntFromArray(data);
    // A negative count is taken as an empty text, not as damage, and uses up its 4 bytes.
    if (units <= 0) {
        consumed = 4;
        return 0;
    }
    // Done in 64 bits, so a damaged count near the int limit cannot wrap round and pass. Three
    // units of 2 bytes need 4 + 6 = 10 bytes.
    if (4 + unitBytes * units > data.size())
        return 0;
    // Fits an int because it is no larger than data.size().
    consumed = int(4 + unitBytes * units);
    return units;
}

} // namespace

QString ConfigUtils::getStringFromArray(const QByteArray &data, int &consumed)
{
    const qint64 units = textUnits(data, 2, consumed);
    const auto *b = reinterpret_cast<const uchar *>(data.constData());
    QString text;
    for (qint64 i = 0; i < units; ++i) {
        // The units start after the 4-byte count, high byte first, as appendString writes them.
        const ushort u = ushort(b[4 + 2 * i] << 8 | b[5 + 2 * i]);
        // Drops the closing zero. The text ends here even if more units follow, but consumed still
        // covers the whole field.
        if (u == 0)
            break;
        text.append(QChar(u));
    }
    return text;
}

QString ConfigUtils::getStringBase64FromArray(const QByteArray &data, int &consumed)
{
    const qint64 length = textUnits(data, 1, consumed);
    // Either an empty text or a field that did not fit; consumed, 4 or 0, tells the caller which.
    if (length == 0)
        return QString();
    QByteArray decoded = QByteArray::fromBase64(data.mid(4, int(length)));
    // The text ends at the first zero byte, as in getStringFromArray.
    const int zero = decoded.indexOf('\0');
    if (zero >= 0)
        decoded.truncate(zero);
    return QString::fromUtf8(decoded);
}

// ---------------------------------------------------------------------------------------------
// WorkScheme

WorkScheme::taqConfigColors::taqConfigColors()
{
    // The order is the index order of colors, which is also the order in the file, so a colour
    // cannot be moved without changing what old files mean.
    static const char *const defaults[COUNT] = {
        "#94B2D6", "#A6A6A6", "#000040", "#ff0000", "#000040", "#ffffff", "#687DAA", "#FFFFFF", "#515151",
        "#CADAEA", "#8b0000", "#8b0000", "#8b0000", "#FF0000", "#FFFFFF", "#000000", "#FF0000"};
    for (int i = 0; i < COUNT; ++i)
        colors[size_t(i)] = Utility::hexstringToRgb(QString::fromLatin1(defaults[i]));
}

// The inner lists are the rows of the level table and a position within one is the level: level 0
// holds 20, 12, 10, 5, 50, 20.
WorkScheme::WorkScheme()
    : levels{{{20, 18, 16, 14, 13}, {12, 10, 9, 8, 8}, {10, 10, 8, 6, 5}, {5, 5, 5, 5, 5},
              {50, 55, 60, 70, 80}, {20, 25, 30, 35, 40}}}
{
}

WorkScheme::~WorkScheme() = default;

// The lambda ties both sides with the same list. A new field must be added to it, or schemes that
// differ in that field compare equal.
bool WorkScheme::operator==(const WorkScheme &o) const
{
    const auto fields = [](const WorkScheme &s) {
        return std::tie(s.name, s.showTime, s.hideTime, s.countdown, s.cellBorderWidth, s.captionTextSize,
                        s.firstLineTextSize, s.secondLineTextSize, s.useFlashPicture, s.flashPictureMargins,
                        s.flashPictureOpacity, s.flashPicturePath, s.keyboardType, s.reserved,
                        s.calibrationCycles, s.calibrationTargets, s.quickTypingTextSize, s.shownBorderWidth,
                        s.colors, s.restTime, s.levels, s.checkerboard, s.checkerboardGroupSize,
                        s.calibrationKeyboard, s.memorySecondCardPause, s.memoryStartCountdown,
                        s.memoryRecordsTime, s.memoryRows, s.memoryColumns, s.memoryCardBack,
                        s.memoryPictureKinds, s.memoryPictureColours);
    };
    return fields(*this) == fields(o);
}

template <class Self, class Io>
void WorkScheme::transfer(Self &s, Io &io, int version)
{
    // The calls below fix the file format. A new field needs its own version test, or the reader
    // would take bytes that older files do not have.
    io.text(s.name);
    io.text(s.flashPicturePath);
    for (auto *v : {&s.showTime, &s.hideTime, &s.countdown, &s.cellBorderWidth, &s.captionTextSize,
                    &s.firstLineTextSize, &s.secondLineTextSize, &s.useFlashPicture, &s.flashPictureMargins,
                    &s.flashPictureOpacity, &s.keyboardType, &s.reserved, &s.calibrationCycles,
                    &s.calibrationTargets, &s.quickTypingTextSize, &s.shownBorderWidth})
        io.integer(*v);

    // Stored counts beyond what the record holds are skipped, so newer files still read.
    int colourCount = taqConfigColors::COUNT;
    // Writing stores COUNT; reading replaces it with the file's count. If that is smaller, the
    // remaining colours keep the values they had.
    io.integer(colourCount);
    // Testing ok() ends the loop at the first colour that does not fit, however large a damaged
    // count is.
    for (int i = 0; i < colourCount && io.ok(); ++i) {
        if (i < taqConfigColors::COUNT)
            io.rgb(s.colors.colors[size_t(i)]);
        else if constexpr (Io::reading)
            io.skip(3);
    }
    // For a file older than a tested version the field is not read and keeps its value.
    if (version >= 11)
        io.integer(s.restTime);
    if (version >= 14) {
        int levelCount = LEVEL_COUNT;
        io.integer(levelCount);
        for (int level = 0; level < levelCount && io.ok(); ++level) {
            if (level < LEVEL_COUNT) {
                // The file goes level by level while memory is indexed by row first, so the two
                // indexes are swapped here.
                for (int row = 0; row < LEVEL_ROWS; ++row)
                    io.integer(s.levels[size_t(row)][size_t(level)]);
            } else if constexpr (Io::reading) {
                // Steps over one unknown level: LEVEL_ROWS ints of 4 bytes.
                io.skip(4 * LEVEL_ROWS);
            }
        }
    }
    if (version >= 15) {
        io.integer(s.checkerboard);
        io.integer(s.checkerboardGroupSize);
    }
    if (version >= 18) {
        for (auto *v : {&s.memorySecondCardPause, &s.memoryStartCountdown, &s.memoryRecordsTime,
                        &s.memoryPictureKinds, &s.memoryPictureColours, &s.calibrationKeyboard, &s.memoryRows,
                        &s.memoryColumns})
            io.integer(*v);
    }
    if (version >= 19)
        io.integer(s.memoryCardBack);
}

void WorkScheme::writeToArray(QByteArray &out) const
{
    FieldWriter writer(out);
    transfer(*this, writer, ProgramConfig::CURRENT_VERSION);
}

bool WorkScheme::readFromArray(int version, const QByteArray &data, int &consumed)
{
    consumed = 0;
    // Starts from the present values, so fields the version lacks keep them, and a failed read
    // leaves this scheme untouched.
    WorkScheme read(*this);
    FieldReader reader(data);
    transfer(read, reader, readableVersion(version));
    if (!reader.ok())
        return false;
    *this = read;
    // Includes bytes that were skipped, so the caller can find what follows the record.
    consumed = reader.position();
    return true;
}

bool WorkScheme::writeToFile(const QString &path) const
{
    QByteArray bytes;
    // The version leads the file; the record itself does not hold one.
    appendInt(bytes, ProgramConfig::CURRENT_VERSION);
    writeToArray(bytes);

    return AtomicFile::write(path, bytes);
}

bool WorkScheme::readFromFile(const QString &path)
{
    bool opened = false;
    const QByteArray data = readWholeFile(path, &opened);
    if (!opened) {
        qWarning().noquote() << "Cannot read the scheme file" << path;
        return false;
    }
    const int version = getIntFromArray(data);
    // Fewer than 4 bytes would give version 0, so the size is tested as well.
    if (data.size() < 4 || version < ProgramConfig::OLDEST_VERSION) {
        qWarning().noquote() << "Scheme file" << path << "refused: format version" << version;
        return false;
    }
    int consumed = 0;
    // A view past the version number; data stays alive for the whole call.
    if (!readFromArray(version, QByteArray::fromRawData(data.constData() + 4, data.size() - 4), consumed)) {
        qWarning().noquote() << "Scheme file" << path << "refused: it is cut short";
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// ProgramConfig

namespace {

// The companion file's own fields, so that reading can refuse a damaged file before anything changes.
struct CompanionFields
{
    // The names match those in ProgramConfig because transferCompanion accepts either type.
    QString login, password, respondentName, headsetAddress, webServiceAddress;
    int deviceKind = 0;
};

} // namespace

ProgramConfig::ProgramConfig()
    : webServiceAddress(defaultWebServiceAddress()),
      classifierAddress(QStringLiteral("127.0.0.1")),
      clientAddress(QStringLiteral("127.0.0.1")),
      headsetAddress(QStringLiteral("192.168.127.125"))
{
}

ProgramConfig::~ProgramConfig() = default;

QString ProgramConfig::defaultWebServiceAddress()
{
    return QStringLiteral(TESSALINE_DEFAULT_WEB_SERVICE_ADDRESS);
}

// Gives references to the fields, writable for a non-const object, so the same list serves
// assignment and comparison. respondentName and formatVersion are left out.
template <class Self>
auto ProgramConfig::comparedFields(Self &c)
{
    return std::tie(c.language, c.login, c.password, c.webServiceAddress, c.eegEmulation,
                    c.webServiceEmulation, c.classifierEmulation, c.ignoreElectrodeLoss, c.classifierAddress,
                    c.classifierPort, c.clientAddress, c.clientPort, c.headsetAddress, c.currentScheme,
                    c.deviceKind, c.openVpnPath, c.useHttp, c.classifierParameters, c.soundsOff, c.runGame,
                    c.memoryStart, c.reserved1, c.reserved2, c.reserved3, c.schemes);
}

ProgramConfig &ProgramConfig::operator=(const ProgramConfig &other)
{
    if (this != &other) {
        // Assigns field by field through the references.
        comparedFields(*this) = comparedFields(other);
        // Copied but not compared, so two configurations that differ in this name alone count as
        // equal.
        respondentName = other.respondentName;
    }
    return *this;
}

bool ProgramConfig::operator==(const ProgramConfig &other) const
{
    return comparedFields(*this) == comparedFields(other);
}

template <class Self, class Io>
void ProgramConfig::transfer(Self &c, Io &io, int version)
{
    // Version 16 and older hold login and password as plain text fields, 17 and later as Base64.
    const bool base64Account = version > 16;
    io.account(c.login, base64Account);
    io.account(c.password, base64Account);
    io.text(c.headsetAddress);
    io.integer(c.eegEmulation);
    io.integer(c.webServiceEmulation);
    io.integer(c.classifierEmulation);
    io.text(c.classifierAddress);
    io.integer(c.classifierPort);
    io.text(c.clientAddress);
    io.integer(c.clientPort);
    io.text(c.respondentName);
    io.integer(c.currentScheme);
    io.integer(c.deviceKind);
    io.text(c.webServiceAddress);
    if (version >= 9)
        io.text(c.openVpnPath);
    if (version >= 10)
        io.integer(c.language);

    // Reading overwrites this with the stored count; writing stores the list's size.
    int schemeCount = c.schemes.size();
    io.integer(schemeCount);
    if constexpr (Io::reading) {
        // Every record takes bytes, so a damaged count ends at the end of the data.
        for (int i = 0; i < schemeCount && io.ok(); ++i) {
            // A new object for each record, so fields missing from an old file get the
            // constructor's defaults.
            WorkScheme scheme;
            int consumed = 0;
            if (!scheme.readFromArray(version, io.remaining(), consumed)) {
                io.fail();
                break;
            }
            // The scheme was read by a reader of its own, so this one has to be moved past it.
            io.skip(consumed);
            c.schemes.append(scheme);
        }
    } else {
        // writeToArray uses CURRENT_VERSION whatever version is passed here, so writing must be
        // called with CURRENT_VERSION.
        for (const WorkScheme &scheme : c.schemes)
            scheme.writeToArray(io.bytes());
    }

    if (version >= 12)
        io.integer(c.useHttp);
    if (version >= 13)
        io.text(c.classifierParameters);
    if (version >= 14)
        io.integer(c.ignoreElectrodeLoss);
    if (version >= 16) {
        io.integer(c.soundsOff);
        io.integer(c.runGame);
    }
    if (version >= 18) {
        io.integer(c.memoryStart);
        io.integer(c.reserved1);
        io.integer(c.reserved2);
        io.integer(c.reserved3);
    }
}

template <class Self, class Io>
void ProgramConfig::transferCompanion(Self &c, Io &io, bool base64Account)
{
    // Has no version tests: a change to this list would make existing companion files unreadable.
    io.account(c.login, base64Account);
    io.account(c.password, base64Account);
    io.text(c.respondentName);
    io.text(c.headsetAddress);
    io.integer(c.deviceKind);
    io.text(c.webServiceAddress);
}

bool ProgramConfig::readFile(const QString &path)
{
    bool opened = false;
    const QByteArray data = readWholeFile(path, &opened);
    if (!opened) {
        qWarning().noquote() << "Cannot read the configuration file" << path;
        // The companion is still read, so the account can be restored without the main file. The
        // result stays false.
        read1bin();
        return false;
    }
    if (data.size() < 4) {
        qWarning().noquote() << "Configuration file" << path << "refused: it is cut short";
        read1bin();
        return false;
    }
    const int version = getIntFromArray(data);
    if (version < OLDEST_VERSION) {
        qWarning().noquote() << "Configuration file" << path << "refused: format version" << version;
        // Keeps the refused version for the caller; the settings and the companion are left alone.
        formatVersion = version;
        return false;
    }

    ProgramConfig read(*this);
    FieldReader reader(data, 4);
    transfer(read, reader, readableVersion(version));
    if (!reader.ok()) {
        qWarning().noquote() << "Configuration file" << path << "refused: it is damaged or cut short";
        read1bin();
        return false;
    }
    *this = read;
    // Must come after the assignment, which does not copy formatVersion, and before read1bin,
    // which uses it to tell how the account is stored.
    formatVersion = version;
    read1bin();
    return true;
}

void ProgramConfig::read1bin()
{
    bool opened = false;
    const QByteArray data = readWholeFile(companionFileName(), &opened);
    // A missing companion is no error; the present values stay.
    if (!opened)
        return;
    CompanionFields read;
    FieldReader reader(data);
    transferCompanion(read, reader, formatVersion > 16);
    if (!reader.ok()) {
        qWarning().noquote() << companionFileName() << "refused: it is damaged or cut short";
        return;
    }
    login = read.login;
    password = read.password;
    respondentName = read.respondentName;
    headsetAddress = read.headsetAddress;
    deviceKind = read.deviceKind;
    // An empty address in the companion does not wipe out the one already set.
    if (!read.webServiceAddress.isEmpty())
        webServiceAddress = read.webServiceAddress;
}

bool ProgramConfig::writeFile(const QString &path)
{
    // read1bin goes by this number, and the companion written below holds a Base64 account, so it
    // has to be above 16.
    formatVersion = CURRENT_VERSION;
    QByteArray config;
    appendInt(config, CURRENT_VERSION);
    FieldWriter configWriter(config);
    transfer(*this, configWriter, CURRENT_VERSION);
    // The main file goes first; if it fails, the companion is not touched.
    if (!AtomicFile::write(path, config))
        return false;

    QByteArray companion;
    FieldWriter companionWriter(companion);
    transferCompanion(*this, companionWriter, true);
    if (!AtomicFile::write(companionFileName(), companion)) {
        // An old companion would override the fresh save at the next start.
        if (QFile::exists(companionFileName()) && !QFile::remove(companionFileName()))
            qWarning().noquote() << "Cannot remove the outdated" << companionFileName();
        // False although the main file has been saved, because the pair is incomplete.
        return false;
    }
    return true;
}

WorkScheme ProgramConfig::getCurrentScheme()
{
    // An empty list with index 0 ends here: a default scheme is added and returned. The call can
    // therefore change the configuration, which is why it is not const.
    if (currentScheme < 0 || currentScheme >= schemes.size()) {
        schemes.append(WorkScheme());
        currentScheme = 0;
    }
    return schemes.at(currentScheme);
}

void ProgramConfig::replaceCurrentScheme(const WorkScheme &scheme)
{
    // Unlike getCurrentScheme, this adds nothing; without a valid index the scheme is dropped with
    // a warning.
    if (currentScheme < 0 || currentScheme >= schemes.size()) {
        qWarning() << "replaceCurrentScheme: no current scheme at index" << currentScheme;
        return;
    }
    schemes[currentScheme] = scheme;
}

void ProgramConfig::MakeDefault(const bool &resetAccount)
{
    // Saved first because the assignment below replaces them.
    const QString keptLogin = login;
    const QString keptPassword = password;
    *this = ProgramConfig();
    if (!resetAccount) {
        login = keptLogin;
        password = keptPassword;
    }
    // The reset has emptied the list, so there must be a scheme again before the configuration is
    // used.
    LoadDefaultBlackSchemeIfNoSchemesPresent();
}

void ProgramConfig::LoadDefaultBlackSchemeIfNoSchemesPresent()
{
    // A list that already has schemes is left as it is, current index included.
    if (!schemes.isEmpty())
        return;
    WorkScheme current;
    current.name = QStringLiteral("current");
    schemes.append(current);

    // A relative path, so the file is looked for in the working directory.
    const QString blackFile = QStringLiteral("black.schm");
    if (!QFile::exists(blackFile))
        return;
    WorkScheme black;
    black.name = QStringLiteral("black");
    // The scheme is added and made current only after a full read. Otherwise "current" remains the
    // one entry.
    if (black.readFromFile(blackFile)) {
        schemes.append(black);
        currentScheme = schemes.size() - 1;
    }
}
