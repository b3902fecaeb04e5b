#pragma once

#include <QByteArray>
#include <QList>
#include <QRgb>
#include <QString>

#include <array>

// Field codecs of the configuration files. All numbers are big-endian; readers never look past the
// end of the array they are given.
class ConfigUtils
{
public:
    virtual ~ConfigUtils();

    static void appendInt(QByteArray &out, int value);
    static void appendRgb(QByteArray &out, QRgb colour);
    static void appendString(QByteArray &out, const QString &text);
    static void appendStringBase64(QByteArray &out, const QString &text);

    // 0 when the array holds fewer than 4 bytes.
    static int getIntFromArray(const QByteArray &data);
    // Black (alpha 0xFF) when the array holds fewer than 3 bytes.
    static QRgb getRgbFromArray(const QByteArray &data);
    // consumed is 0 when the field does not fit in the array; the text is then empty.
    static QString getStringFromArray(const QByteArray &data, int &consumed);
    static QString getStringBase64FromArray(const QByteArray &data, int &consumed);
};

// One named set of colours, sizes and timings of the flashing screens.
class WorkScheme : public ConfigUtils
{
public:
    struct taqConfigColors
    {
        enum { COUNT = 17 };
        taqConfigColors();
        bool operator==(const taqConfigColors &other) const { return colors == other.colors; }
        bool operator!=(const taqConfigColors &other) const { return !(*this == other); }

        std::array<QRgb, COUNT> colors;
    };

    enum { LEVEL_COUNT = 5, LEVEL_ROWS = 6 };
    // Rows of the level table; each row holds one value per game level 1 to 5.
    enum LevelRow {
        LEVEL_SHOW_TIME = 0,
        LEVEL_HIDE_TIME = 1,
        LEVEL_TARGETS = 2,
        LEVEL_CYCLES = 3,
        LEVEL_MIN_CL0 = 4,
        LEVEL_MIN_CL1 = 5
    };
    using LevelTable = std::array<std::array<int, LEVEL_COUNT>, LEVEL_ROWS>;

    WorkScheme();
    ~WorkScheme() override;
    WorkScheme(const WorkScheme &) = default;
    WorkScheme &operator=(const WorkScheme &) = default;

    bool operator==(const WorkScheme &other) const;
    bool operator!=(const WorkScheme &other) const { return !(*this == other); }

    // Appends the record in the current layout (version 19).
    void writeToArray(QByteArray &out) const;
    // Reads a record of the given format version from the start of data. Fields the version lacks
    // keep their values. A record cut short is refused: false, the scheme untouched, consumed 0.
    bool readFromArray(int version, const QByteArray &data, int &consumed);

    bool writeToFile(const QString &path) const;
    bool readFromFile(const QString &path);

    QString name;
    int showTime = 13;              // 10 ms units
    int hideTime = 6;               // 10 ms units
    int countdown = 6;              // seconds
    int cellBorderWidth = 0;
    int captionTextSize = 30;
    int firstLineTextSize = 30;
    int secondLineTextSize = 30;
    int useFlashPicture = 0;
    int flashPictureMargins = 0;
    int flashPictureOpacity = 0;    // percent of colour 14 over the flash picture
    QString flashPicturePath;
    int keyboardType = 0;           // 0 standard, 1 three keyboards, 2 SSVEP 1, 3 SSVEP 2, 4 sector
    int reserved = 10;
    int calibrationCycles = 5;
    int calibrationTargets = 18;
    int quickTypingTextSize = 20;
    int shownBorderWidth = 2;
    taqConfigColors colors;
    int restTime = 15;              // seconds
    LevelTable levels;
    int checkerboard = 0;
    int checkerboardGroupSize = 10;
    int calibrationKeyboard = 0;    // 0 letters, 1 pictures
    int memorySecondCardPause = 2;
    int memoryStartCountdown = 5;
    int memoryRecordsTime = 10;
    int memoryRows = 4;
    int memoryColumns = 4;
    int memoryCardBack = 0;
    int memoryPictureKinds = 0;     // 0 fruits and animals, 1 fruits, 2 animals
    int memoryPictureColours = 0;   // 0 coloured, 1 black and white, 2 both

private:
    template <class Self, class Io>
    static void transfer(Self &scheme, Io &io, int version);
};

// The persisted configuration: "config.cfg" with its companion "1.bin" in the working directory.
class ProgramConfig : public ConfigUtils
{
public:
    enum { CURRENT_VERSION = 19, OLDEST_VERSION = 8 };

    ProgramConfig();
    ~ProgramConfig() override;
    ProgramConfig(const ProgramConfig &) = default;
    // Copies everything but the format version.
    ProgramConfig &operator=(const ProgramConfig &other);

    // Format version and respondent name take no part.
    bool operator==(const ProgramConfig &other) const;
    bool operator!=(const ProgramConfig &other) const { return !(*this == other); }

    // Reads the configuration file, then "1.bin". A missing, unreadable or damaged file gives false
    // with the fields untouched ("1.bin" is still read); a version below 8 gives false and skips "1.bin".
    bool readFile(const QString &path);
    // Saves atomically, owner-only: the configuration file, then "1.bin". False when either failed.
    bool writeFile(const QString &path);
    void read1bin();

    WorkScheme getCurrentScheme();
    void replaceCurrentScheme(const WorkScheme &scheme);
    void MakeDefault(const bool &resetAccount);
    void LoadDefaultBlackSchemeIfNoSchemesPresent();

    static QString defaultWebServiceAddress();
    static QString companionFileName() { return QStringLiteral("1.bin"); }

    int formatVersion = CURRENT_VERSION;
    int language = 1;               // 0 ru, 1 en, 2 tr, 3 kk, 4 de, 5 fr
    QString login;
    QString password;
    QString respondentName;
    QString webServiceAddress;
    int eegEmulation = 0;
    int webServiceEmulation = 0;
    int classifierEmulation = 0;
    int ignoreElectrodeLoss = 0;
    QString classifierAddress;
    int classifierPort = 8090;
    QString clientAddress;
    int clientPort = 8091;
    QString headsetAddress;
    int currentScheme = 0;
    int deviceKind = 4;
    QString openVpnPath;
    int useHttp = 1;
    QString classifierParameters;
    int soundsOff = 0;
    int runGame = 0;
    int memoryStart = 0;
    int reserved1 = 2000;
    int reserved2 = 4000;
    int reserved3 = 10000;
    QList<WorkScheme> schemes;

private:
    template <class Self>
    static auto comparedFields(Self &config);
    template <class Self, class Io>
    static void transfer(Self &config, Io &io, int version);
    template <class Self, class Io>
    static void transferCompanion(Self &config, Io &io, bool base64Account);
};
