// Screen files come from a carer's designer or from anyone with access to the folder.
#include "customscreenfile.h"
#include "fuzzsupport.h"

// Parses each input twice, first with the chat screen's defaults and duplicate ids skipped, then
// with a default-constructed screen and default options, and traps when a result breaks a rule;
// the second result is also written out and parsed again.
extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzzsupport::enterScratchDir();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray xml = fuzzsupport::bytes(data, size);
    CustomScreenFile::ReadOptions chat;
    chat.cellDefaults = CustomScreenFile::chatCellDefaults();
    chat.skipDuplicateIds = true;
    const CustomScreenFile::ReadResult shown =
        CustomScreenFile::parse(xml, QStringLiteral("fuzz.xml"), CustomScreenFile::chatScreenDefaults(), chat);
    // A result that is not usable must hold no cells and exactly the defaults passed in, so a
    // partly read screen never shows through.
    if (!shown.usable() && (!shown.cells.isEmpty() || shown.info != CustomScreenFile::chatScreenDefaults()))
        __builtin_trap();
    // A side equal to MAX_GRID_SIDE still passes; one more traps.
    if (shown.usable() && (shown.info.rows > CustomScreenFile::MAX_GRID_SIDE || shown.info.columns > CustomScreenFile::MAX_GRID_SIDE))
        __builtin_trap();

    // What the designer reads, it saves and reads back the same.
    const CustomScreenFile::ReadResult loaded = CustomScreenFile::parse(xml, QStringLiteral("fuzz.xml"), CustomScreenInfo());
    if (!loaded.usable())
        return 0;
    const QByteArray saved = CustomScreenFile::toXml(loaded.info, loaded.cells);
    if (saved.isEmpty())
        __builtin_trap();
    const CustomScreenFile::ReadResult again = CustomScreenFile::parse(saved, QStringLiteral("saved.xml"), CustomScreenInfo());
    // Asks for the status Read itself, not just usable(), since the XML comes from toXml.
    if (again.status != CustomScreenFile::ReadResult::Read || again.info != loaded.info || again.cells != loaded.cells)
        __builtin_trap();
    return 0;
}
