/*
 * Keeps a table that ties text names to pointers into a configuration and a scheme owned by the
 * caller, so that settings can be changed and printed as text. The constructor fills the table
 * once; after that set() finds an entry by name and writes through its pointer, while list() walks
 * the entries and reads the current values back through valueOf(). The pointer type held in each
 * entry decides how text is parsed and printed. No values are cached here, so changes made
 * directly to the two objects show up in the next listing.
 */
#include "configfields.h"

#include <QRegularExpression>

// The order of the appends below is the order in which list() prints the fields. The names are
// what set() matches, so renaming one breaks command lines that use it.
ConfigFields::ConfigFields(ProgramConfig &c, WorkScheme &s)
{
    // Without explicit bounds a number accepts the whole int range, so the range test in set()
    // cannot fail for it.
    const auto number = [this](const char *name, int *target, int min = INT_MIN, int max = INT_MAX) {
        m_fields.append({QString::fromLatin1(name), target, min, max, false});
    };
    // The int bounds are only placeholders to reach the secret flag; set() does not look at them
    // for text.
    const auto text = [this](const char *name, QString *target, bool secret = false) {
        m_fields.append({QString::fromLatin1(name), target, INT_MIN, INT_MAX, secret});
    };

    number("language", &c.language);
    text("login", &c.login);
    text("password", &c.password, true);
    text("respondentName", &c.respondentName);
    text("webServiceAddress", &c.webServiceAddress);
    number("eegEmulation", &c.eegEmulation);
    number("webServiceEmulation", &c.webServiceEmulation);
    number("classifierEmulation", &c.classifierEmulation);
    number("ignoreElectrodeLoss", &c.ignoreElectrodeLoss);
    text("classifierAddress", &c.classifierAddress);
    number("classifierPort", &c.classifierPort, 0, 65535);
    text("clientAddress", &c.clientAddress);
    number("clientPort", &c.clientPort, 0, 65535);
    text("headsetAddress", &c.headsetAddress);
    number("deviceKind", &c.deviceKind);
    text("openVpnPath", &c.openVpnPath);
    number("useHttp", &c.useHttp);
    text("classifierParameters", &c.classifierParameters);
    number("soundsOff", &c.soundsOff);
    number("runGame", &c.runGame);
    number("memoryStart", &c.memoryStart);
    number("reserved1", &c.reserved1);
    number("reserved2", &c.reserved2);
    number("reserved3", &c.reserved3);

    text("scheme.name", &s.name);
    number("scheme.showTime", &s.showTime);
    number("scheme.hideTime", &s.hideTime);
    number("scheme.countdown", &s.countdown);
    number("scheme.cellBorderWidth", &s.cellBorderWidth);
    number("scheme.captionTextSize", &s.captionTextSize);
    number("scheme.firstLineTextSize", &s.firstLineTextSize);
    number("scheme.secondLineTextSize", &s.secondLineTextSize);
    number("scheme.useFlashPicture", &s.useFlashPicture);
    number("scheme.flashPictureMargins", &s.flashPictureMargins);
    number("scheme.flashPictureOpacity", &s.flashPictureOpacity);
    text("scheme.flashPicturePath", &s.flashPicturePath);
    number("scheme.keyboardType", &s.keyboardType);
    number("scheme.reserved", &s.reserved);
    number("scheme.calibrationCycles", &s.calibrationCycles);
    number("scheme.calibrationTargets", &s.calibrationTargets);
    number("scheme.quickTypingTextSize", &s.quickTypingTextSize);
    number("scheme.shownBorderWidth", &s.shownBorderWidth);
    // The index becomes part of the name, so element 5 is "scheme.colors.5"; the array's size
    // decides how many names exist.
    for (size_t i = 0; i < s.colors.colors.size(); ++i)
        m_fields.append({QStringLiteral("scheme.colors.%1").arg(i), &s.colors.colors[i]});
    number("scheme.restTime", &s.restTime);
    // Row comes first, then level: s.levels[2][3] is named "scheme.levels.2.3". These entries keep
    // the full int range from Field's defaults.
    for (size_t row = 0; row < s.levels.size(); ++row)
        for (size_t level = 0; level < s.levels[row].size(); ++level)
            m_fields.append({QStringLiteral("scheme.levels.%1.%2").arg(row).arg(level), &s.levels[row][level]});
    number("scheme.checkerboard", &s.checkerboard);
    number("scheme.checkerboardGroupSize", &s.checkerboardGroupSize);
    number("scheme.calibrationKeyboard", &s.calibrationKeyboard);
    number("scheme.memorySecondCardPause", &s.memorySecondCardPause);
    number("scheme.memoryStartCountdown", &s.memoryStartCountdown);
    number("scheme.memoryRecordsTime", &s.memoryRecordsTime);
    number("scheme.memoryRows", &s.memoryRows);
    number("scheme.memoryColumns", &s.memoryColumns);
    number("scheme.memoryCardBack", &s.memoryCardBack);
    number("scheme.memoryPictureKinds", &s.memoryPictureKinds);
    number("scheme.memoryPictureColours", &s.memoryPictureColours);
}

// Every check comes before the write, so a rejected value leaves the field as it was.
QString ConfigFields::set(const QString &name, const QString &value)
{
    // The match is exact and case-sensitive.
    auto field = std::find_if(m_fields.begin(), m_fields.end(), [&name](const Field &f) { return f.name == name; });
    if (field == m_fields.end())
        return QStringLiteral("unknown field '%1'").arg(name);

    // get_if gives null when the entry holds another pointer type, so the code falls through to
    // the next kind. Text is stored unchecked, and an empty value clears the field.
    if (QString **text = std::get_if<QString *>(&field->target)) {
        **text = value;
        return QString();
    }
    if (QRgb **colour = std::get_if<QRgb *>(&field->target)) {
        // Checking the form first means the three hex conversions below cannot fail, which is why
        // they pass no ok flag. "#FF8000" becomes red 255, green 128, blue 0.
        static const QRegularExpression form(QStringLiteral("^#[0-9A-Fa-f]{6}$"));
        if (!form.match(value).hasMatch())
            return QStringLiteral("%1: '%2' is not a colour of the form #RRGGBB").arg(name, value);
        **colour = qRgb(value.midRef(1, 2).toInt(nullptr, 16), value.midRef(3, 2).toInt(nullptr, 16),
                        value.midRef(5, 2).toInt(nullptr, 16));
        return QString();
    }
    // Base 10 only, so "0x10" is refused. A number too big for int, such as 3000000000, also fails
    // here and not in the range test.
    bool ok = false;
    const int number = value.toInt(&ok, 10);
    if (!ok)
        return QStringLiteral("%1: '%2' is not a whole number").arg(name, value);
    // Both bounds are allowed: a port of 65535 passes, 65536 does not.
    if (number < field->min || number > field->max)
        return QStringLiteral("%1: %2 lies outside %3 to %4").arg(name, value).arg(field->min).arg(field->max);
    *std::get<int *>(field->target) = number;
    return QString();
}

QString ConfigFields::valueOf(const Field &field)
{
    if (const QString *const *text = std::get_if<QString *>(&field.target)) {
        // An empty secret falls through and prints as empty, which is how a listing shows that it
        // is unset.
        if (field.secret && !(*text)->isEmpty())
            return QStringLiteral("(set)");
        return **text;
    }
    // The mask drops the alpha byte, and the zero padding keeps six digits: 0xFF00A0FF prints as
    // "#00A0FF", a form set() accepts again.
    if (const QRgb *const *colour = std::get_if<QRgb *>(&field.target))
        return QStringLiteral("#%1").arg(**colour & 0xFFFFFFu, 6, 16, QLatin1Char('0')).toUpper();
    return QString::number(*std::get<int *>(field.target));
}

QStringList ConfigFields::list() const
{
    QStringList out;
    for (const Field &field : m_fields)
        out << field.name + QLatin1Char('=') + valueOf(field);
    return out;
}
