/*
 * Builds the cell lists of the on-screen keyboards from constant tables. A public getter calls a
 * family builder, which picks its table, by language through tableFor where the tables differ, and
 * hands the cells to append, where a Cell becomes a taqKeyboardButtonData. The two calibration
 * getters use no table and make their records in a loop. Nothing is kept between calls, so the
 * getters may be called in any order and a caller may change the list it gets. Position in the
 * list is position on screen, so moving a table entry moves its cell.
 */
#include "keyboardsignsholder.h"

#include <initializer_list>

namespace {

// The values are the numbers callers pass as plain ints. A table's index comes from the position
// in a language list, not from the value itself, so a new language needs an entry in kAllLanguages
// and a matching column or row in the chat and pie tables.
enum Language { Russian = 0, English = 1, Turkish = 2, Kazakh = 3, German = 4, French = 5 };

// One cell as the tables below write it; a bare string literal is a selectable text cell.
struct Cell
{
    // Not explicit on purpose: the tables rely on a bare literal turning into a Cell, and
    // pieLayout passes its captions to append the same way.
    constexpr Cell(const char *caption) : text(caption), image(nullptr), kind(0) {}
    // Used for cells with a picture and for the placeholder; state ends up unchanged in the
    // record's kind.
    constexpr Cell(const char *caption, const char *picture, int state) : text(caption), image(picture), kind(state) {}

    // Null for a cell without a caption; append turns that into an empty string.
    const char *text;
    const char *image;
    int kind;
};

// The one picture cell that also has a caption: a single blank, so a screen that types the caption
// types a space.
constexpr Cell kSpace{" ", "qrc:/PICTURES/space.svg", 0};
// This cell, like enter, the arrow and the smileys, has no caption, so the picture path is what
// tells one from another.
constexpr Cell kBackspace{nullptr, "qrc:/PICTURES/backspace.svg", 0};
constexpr Cell kEnter{nullptr, "qrc:/PICTURES/enter.svg", 0};
constexpr Cell kArrow{nullptr, "qrc:/PICTURES/arrow_horizontal_right.svg", 0};
constexpr Cell kSmile1{nullptr, "qrc:/PICTURES/smile_1.svg", 0};
constexpr Cell kSmile2{nullptr, "qrc:/PICTURES/smile_2.svg", 0};
constexpr Cell kSmile3{nullptr, "qrc:/PICTURES/smile_3.svg", 0};
constexpr Cell kSmile4{nullptr, "qrc:/PICTURES/smile_4.svg", 0};
// Kind 2 with neither caption nor picture. It fills a grid position so that the cells after it
// keep their places.
constexpr Cell kPlaceholder{nullptr, nullptr, 2};

// Look-alike letters are kept as they are: the screens recognise some captions by their exact text.
// Kazakh "C", "Y(Ь)" and "I(Ч)" use the Latin C, Y and I; Turkish 12 is "I", 13 "İ" (U+0130);
// German 24 is the capital sharp s "ẞ" (U+1E9E).
constexpr int kChatCells = 45;
// The first index is the screen cell, the second the language in kAllLanguages order. With 9 cells
// to a row, cell 28 is row 3, column 1, counting from 0, and the phrases at 0, 9, 18, 27 and 36
// form the left column. The space cell moves with the alphabet: 37 in Russian and English, 38 in
// Turkish, Kazakh and German, 39 in French. Cells 41 to 44 are the same in each language. Cell has
// no default constructor, so a missing entry does not compile.
constexpr Cell kChat[kChatCells][6] = {
    //       Russian          English           Turkish          Kazakh               German                 French
    /*  0 */ {"ПРИВЕТ!",      "HELLO!",         "MERHABA!",      "СӘЛЕМЕТСІЗ БЕ!",    "HALLO!",              "BONJOUR!"},
    /*  1 */ {"А",            "A",              "A",             "Ө(Ф)",              "A",                   "A"},
    /*  2 */ {"Б",            "B",              "B",             "И",                 "Ä",                   "À"},
    /*  3 */ {"В",            "C",              "C",             "C",                 "B",                   "B"},
    /*  4 */ {"Г",            "D",              "Ç",             "Қ(В)",              "C",                   "C"},
    /*  5 */ {"Д",            "E",              "D",             "У",                 "D",                   "Ç"},
    /*  6 */ {"Е",            "F",              "E",             "А",                 "E",                   "D"},
    /*  7 */ {"Ж",            "G",              "F",             "П",                 "F",                   "E"},
    /*  8 */ {"З",            "H",              "G",             "Р",                 "G",                   "É"},
    /*  9 */ {"КАК ДЕЛА?",    "HOW ARE YOU?",   "NASILSIN??",    "ҚАЛАЙСЫЗ?",         "WIE GEHT ES IHNEN?",  "COMMENT ÇA VA?"},
    /* 10 */ {"И",            "I",              "Ğ",             "Ш",                 "H",                   "È"},
    /* 11 */ {"Й",            "J",              "H",             "О",                 "I",                   "F"},
    /* 12 */ {"К",            "K",              "I",             "Л",                 "J",                   "G"},
    /* 13 */ {"Л",            "L",              "İ",             "Д",                 "K",                   "H"},
    /* 14 */ {"М",            "M",              "J",             "Y(Ь)",              "L",                   "I"},
    /* 15 */ {"Н",            "N",              "K",             "Т",                 "M",                   "J"},
    /* 16 */ {"О",            "O",              "L",             "Ғ(Щ)",              "N",                   "K"},
    /* 17 */ {"П",            "P",              "M",             "З",                 "O",                   "L"},
    /* 18 */ {"ОТЛИЧНО",      "FINE",           "İNCE",          "БӘРІ ЖАҚСЫ",        "AUSGEZEICHNET",       "EXCELLENT"},
    /* 19 */ {"Р",            "Q",              "N",             "Й",                 "Ö",                   "M"},
    /* 20 */ {"С",            "R",              "O",             "К",                 "P",                   "N"},
    /* 21 */ {"Т",            "S",              "Ö",             "Ы",                 "Q",                   "O"},
    /* 22 */ {"У",            "T",              "P",             "Е",                 "R",                   "P"},
    /* 23 */ {"Ф",            "U",              "R",             "Г",                 "S",                   "Q"},
    /* 24 */ {"Х",            "V",              "S",             "М",                 "ẞ",                   "R"},
    /* 25 */ {"Ц",            "W",              "Ş",             "Ң",                 "T",                   "S"},
    /* 26 */ {"Ч",            "X",              "T",             "I(Ч)",              "U",                   "T"},
    /* 27 */ {"ДОБАВИТЬ\nВ ЗАМЕТКИ", "ADD TO MEMO", "MEMO'YA EKLE", "ЖАЗБАЛАРҒА ҚОСУ", "HINZUFÜGEN MEMO",  "AJOUTER\nEN NOTES"},
    /* 28 */ {"Ш",            "Y",              "U",             "Н",                 "Ü",                   "U"},
    /* 29 */ {"Щ",            "Z",              "Ü",             "Я",                 "V",                   "Ù"},
    /* 30 */ {"Ъ",            "?",              "V",             "Ж",                 "W",                   "V"},
    /* 31 */ {"Ы",            "!",              "Y",             "?",                 "X",                   "W"},
    /* 32 */ {"Ь",            ".",              "Z",             "!",                 "Y",                   "X"},
    /* 33 */ {"Э",            ",",              "?",             ".",                 "Z",                   "Y"},
    /* 34 */ {"Ю",            "(",              "!",             ",",                 "?",                   "Z"},
    /* 35 */ {"Я",            ")",              ".",             "(",                 ".",                   "?"},
    /* 36 */ {"ПОСМОТРЕТЬ ВСЕ\nСООБЩЕНИЯ", "TO THE MESSAGES", "MESAJLARA", "ХАБАРЛАМАЛАРҒА", "IN DER GESCHICHTE", "VOIR TOUT\nMESSAGES"},
    /* 37 */ {kSpace,         kSpace,           ",",             ")",                 ",",                   "."},
    /* 38 */ {",",            "-",              kSpace,          kSpace,              kSpace,                ","},
    /* 39 */ {".",            ":",              "-",             "-",                 "-",                   kSpace},
    /* 40 */ {"?",            "*",              ":",             "*",                 ":",                   "-"},
    /* 41 */ {"123",          "123",            "123",           "123",               "123",                 "123"},
    /* 42 */ {kBackspace,     kBackspace,       kBackspace,      kBackspace,          kBackspace,            kBackspace},
    /* 43 */ {kEnter,         kEnter,           kEnter,          kEnter,              kEnter,                kEnter},
    /* 44 */ {kArrow,         kArrow,           kArrow,          kArrow,              kArrow,                kArrow},
};

// Forty-five cells in 5 rows of 9, the same grid as the chat keyboard. Columns 0, 7 and 8 are
// placeholders, which leaves 30 usable cells in columns 1 to 6. The array length is deduced, so
// dropping an entry still compiles but shifts the cells after it; replace an unwanted cell with
// kPlaceholder instead.
constexpr Cell kAdditional[] = {
    kPlaceholder, "1", "2", "3", "+",  kSmile1, kSmile2, kPlaceholder, kPlaceholder,
    kPlaceholder, "4", "5", "6", "-",  kSmile3, kSmile4, kPlaceholder, kPlaceholder,
    kPlaceholder, "7", "8", "9", "!",  "@",     "||",    kPlaceholder, kPlaceholder,
    kPlaceholder, "/", "0", "(", ")",  kSpace,  "=",     kPlaceholder, kPlaceholder,
    kPlaceholder, "*", "?", ":", kBackspace, kEnter, kArrow, kPlaceholder, kPlaceholder,
};

// Pie main layouts: the captions of the six groups. The Russian "_" stands for the space of group 6;
// the other languages leave it out of the caption.
constexpr int kPieGroups = 6;
// Each string is the caption of one cell and sums up one row of kPieGroupCells, so the two tables
// must be changed together. A caption can be shorter than its group: English group 6 shows five
// signs, "( ) - : *", for six cells because the space is left out, and the Kazakh captions write
// "Ө" for the cell "Ө(Ф)". These are plain pointers, so a missing caption would compile and show
// up as an empty cell.
constexpr const char *kPieCaptions[6][kPieGroups] = {
    /* Russian */ {"А Б В Г Д Е", "Ж З И Й К Л", "М Н О П Р С", "Т У Ф Х Ц Ч", "Ш Щ Ъ Ы Ь Э", "Ю Я _ , . ?"},
    /* English */ {"A B C D E F", "G H I J K L", "M N O P Q R", "S T U V W X", "Y Z ? ! . ,", "( ) - : *"},
    /* Turkish */ {"A B C Ç D E", "F G Ğ H I İ", "J K L M N O", "Ö P R S Ş T", "U Ü V Y Z ?", "! . , - :"},
    /* Kazakh  */ {"Ө И C Қ У А", "П Р Ш О Л Д", "Y Т Ғ З Й К", "Ы Е Г М Ң I", "Н Я ? ! . ,", "( ) - : *"},
    /* German  */ {"A Ä B C D E", "F G H I J K", "L M N O Ö P", "Q R S ẞ T U", "Ü V W X Y Z", ". , - : *"},
    /* French  */ {"A À B C Ç D", "E É È F H I", "J K L M N O", "P Q R S T U", "Ù V W X Y Z", "? . , - :"},
};

// Pie sub-layouts: the six cells of each group. Kazakh group 6 is the English one and French group 3
// the Turkish one; French has no "G".
constexpr Cell kPieGroupCells[6][kPieGroups][6] = {
    /* Russian */ {
        {"А", "Б", "В", "Г", "Д", "Е"},
        {"Ж", "З", "И", "Й", "К", "Л"},
        {"М", "Н", "О", "П", "Р", "С"},
        {"Т", "У", "Ф", "Х", "Ц", "Ч"},
        {"Ш", "Щ", "Ъ", "Ы", "Ь", "Э"},
        {"Ю", "Я", kSpace, ",", ".", "?"},
    },
    /* English */ {
        {"A", "B", "C", "D", "E", "F"},
        {"G", "H", "I", "J", "K", "L"},
        {"M", "N", "O", "P", "Q", "R"},
        {"S", "T", "U", "V", "W", "X"},
        {"Y", "Z", "?", "!", ".", ","},
        {"(", ")", kSpace, "-", ":", "*"},
    },
    /* Turkish */ {
        {"A", "B", "C", "Ç", "D", "E"},
        {"F", "G", "Ğ", "H", "I", "İ"},
        {"J", "K", "L", "M", "N", "O"},
        {"Ö", "P", "R", "S", "Ş", "T"},
        {"U", "Ü", "V", "Y", "Z", "?"},
        {"!", ".", ",", kSpace, "-", ":"},
    },
    /* Kazakh */ {
        {"Ө(Ф)", "И", "C", "Қ(В)", "У", "А"},
        {"П", "Р", "Ш", "О", "Л", "Д"},
        {"Y(Ь)", "Т", "Ғ(Щ)", "З", "Й", "К"},
        {"Ы", "Е", "Г", "М", "Ң(Ц)", "I(Ч)"},
        {"Н", "Я", "?", "!", ".", ","},
        {"(", ")", kSpace, "-", ":", "*"},
    },
    /* German */ {
        {"A", "Ä", "B", "C", "D", "E"},
        {"F", "G", "H", "I", "J", "K"},
        {"L", "M", "N", "O", "Ö", "P"},
        {"Q", "R", "S", "ẞ", "T", "U"},
        {"Ü", "V", "W", "X", "Y", "Z"},
        {".", ",", kSpace, "-", ":", "*"},
    },
    /* French */ {
        {"A", "À", "B", "C", "Ç", "D"},
        {"E", "É", "È", "F", "H", "I"},
        {"J", "K", "L", "M", "N", "O"},
        {"P", "Q", "R", "S", "T", "U"},
        {"Ù", "V", "W", "X", "Y", "Z"},
        {"?", ".", ",", kSpace, "-", ":"},
    },
};

// Three-keyboard screen: 5 rows of 13 columns in three blocks. The switch captions use the Latin K in
// keyboards 1 and 3 and the Cyrillic К in keyboard 2; the screen switches by position, not caption.
constexpr int kThreeKeybRows = 5;
// The sum of the block widths in kThreeKeybBlocks: 4 + 4 + 5.
constexpr int kThreeKeybColumns = 13;
// Columns 0 to 3 of the screen, 4 cells to a row, 20 in all. The switch cells "K2" and "K3" are
// entries 18 and 19, which land at 4 * 13 + 2 = 54 and 55 in the finished layout.
constexpr Cell kThreeKeybBlock0[] = {
    "Ы", "Ь",        "З",  "Б",
    "Г", "Й",        "Ч",  "Ю",
    "Х", "Ж",        "Ш",  "Ц",
    ".", ",",        "?",  "-",
    "!", kBackspace, "K2", "K3",
};
// Columns 4 to 7, again 4 cells to a row. The switch cells land at 4 * 13 + 6 = 58 and 59 in the
// layout.
constexpr Cell kThreeKeybBlock1[] = {
    "О",    "А",    "Е",  "И",
    "Н",    "Т",    "Р",  "С",
    "Л",    "В",    "К",  "П",
    "М",    "У",    "Д",  "Я",
    kSpace, kEnter, "К1", "К3",
};
// Columns 8 to 12, 5 cells to a row, 25 in all. The switch cells land at 4 * 13 + 11 = 63 and 64.
constexpr Cell kThreeKeybBlock2[] = {
    "Щ",     "Ф", "Э",    "Ъ",  "0",
    "1",     "2", "3",    "4",  "5",
    "6",     "7", "8",    "9",  "/",
    "+",     "*", "(",    ")",  kSmile1,
    kSmile2, ":", kArrow, "K1", "K2",
};
// Places one keyboard's own cells in the 13-column grid. The blocks must not overlap and must stay
// within the 13 columns, or cells would be lost.
struct ThreeKeybBlock
{
    // Counted from 0 on the full screen.
    int firstColumn;
    // Both the number of columns covered and the step from one row to the next in cells.
    int width;
    // Points at a static table and owns nothing. The length is lost here, so the table must hold
    // kThreeKeybRows * width entries; a shorter one would be read past its end.
    const Cell *cells;
};
// Indexed by keyboard number. The blocks cover columns 0 to 3, 4 to 7 and 8 to 12 without a gap.
constexpr ThreeKeybBlock kThreeKeybBlocks[3] = {
    {0, 4, kThreeKeybBlock0},
    {4, 4, kThreeKeybBlock1},
    {8, 5, kThreeKeybBlock2},
};

// Game letters; the Kazakh "Є" (U+0404) stands where the alphabet has Ә.
constexpr int kGameCells = 25;
// The order must match the rows of kGame, because tableFor returns a position in this list. German
// and French are absent and fall back to the English row.
constexpr std::initializer_list<Language> kGameLanguages = {Russian, English, Turkish, Kazakh};
// A row is one whole layout, so it can go to build directly. Longer alphabets are cut to fit 25
// cells: English stops at "Y", Russian at "Ш" and Turkish at "U".
constexpr Cell kGame[4][kGameCells] = {
    /* Russian */ {"А", "Б", "В", "Г", "Д", "Е", "Ж", "З", "И", "Й", "К", "Л", "М",
                   "Н", "О", "П", "Р", "С", "Т", "У", "Ф", "Х", "Ц", "Ч", "Ш"},
    /* English */ {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
                   "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y"},
    /* Turkish */ {"A", "B", "C", "Ç", "D", "E", "F", "G", "Ğ", "H", "I", "İ", "J",
                   "K", "L", "M", "N", "O", "Ö", "P", "R", "S", "Ş", "T", "U"},
    /* Kazakh  */ {"А", "Є", "Б", "В", "Г", "Ғ", "Д", "Е", "Ж", "З", "И", "Й", "К",
                   "Қ", "Л", "М", "Н", "Ң", "О", "Ө", "П", "Р", "С", "Т", "У"},
};

// Body parts; the Kazakh "ЖYЛДЫРУ" holds the Latin Y. The last row is the exit cell of both schemes.
constexpr int kBodyCells = 13;
// Here position and enum value differ: Kazakh is 3 in Language but 2 in this list, which is the
// column it has in kBody.
constexpr std::initializer_list<Language> kBodyLanguages = {Russian, English, Kazakh};
// Rows are cells and columns are languages, in kBodyLanguages order. Keep the exit row at the end:
// bodyPartedLayout takes it as row kBodyCells - 1. The line feeds break long captions over two
// lines.
constexpr Cell kBody[kBodyCells][3] = {
    //       Russian             English              Kazakh
    /*  0 */ {"ГОЛОВА",          "HEAD",              "БАСЫ"},
    /*  1 */ {"ГОРЛО",           "THROAT",            "ЖYЛДЫРУ"},
    /*  2 */ {"ГРУДЬ",           "CHEST",             "КЕУДЕ"},
    /*  3 */ {"ЖИВОТ",           "STOMACH",           "АСҚАЗАН"},
    /*  4 */ {"ЛЕВОЕ\nПЛЕЧО",    "LEFT\nSHOULDER",    "СОЛ\nЖАҚ ИЫҚ"},
    /*  5 */ {"ЛЕВАЯ\nРУКА",     "LEFT\nARM",         "СОЛ\nҚОЛЫ"},
    /*  6 */ {"ЛЕВАЯ\nНОГА",     "LEFT\nLEG",         "СОЛ\nАЯҒЫ"},
    /*  7 */ {"ЛЕВАЯ\nГОЛЕНЬ",   "LEFT\nSHIN",        "СОЛ\nЖАҚ ЖЫЛТЫР"},
    /*  8 */ {"ПРАВОЕ\nПЛЕЧО",   "RIGHT\nSHOULDER",   "ОҢ ИЫҚ"},
    /*  9 */ {"ПРАВАЯ\nРУКА",    "RIGHT\nARM",        "ОҢ ҚОЛЫ"},
    /* 10 */ {"ПРАВАЯ\nНОГА",    "RIGHT\nLEG",        "ОҢ АЯҒЫ"},
    /* 11 */ {"ПРАВАЯ\nГОЛЕНЬ",  "RIGHT\nSHIN",       "ОҢ\nЖАҚ ШЫРЫШ"},
    /* 12 */ {"ВЫХОД",           "EXIT",              "ШЫҒУ"},
};
// Sixteen pictures that serve any language. They also cover hands and feet, which kBody lacks, so
// the same index can mean different parts in the two schemes: 6 is the left leg in kBody and the
// left hand here.
constexpr const char *kBodyPictures[] = {
    "qrc:/PICTURES/body/head.png",           "qrc:/PICTURES/body/throat.png",
    "qrc:/PICTURES/body/chest.png",          "qrc:/PICTURES/body/stomach.png",
    "qrc:/PICTURES/body/left_shoulder.png",  "qrc:/PICTURES/body/left_arm.png",
    "qrc:/PICTURES/body/left_hand.png",      "qrc:/PICTURES/body/left_leg.png",
    "qrc:/PICTURES/body/left_shin.png",      "qrc:/PICTURES/body/left_foot.png",
    "qrc:/PICTURES/body/right_shoulder.png", "qrc:/PICTURES/body/right_arm.png",
    "qrc:/PICTURES/body/right_hand.png",     "qrc:/PICTURES/body/right_leg.png",
    "qrc:/PICTURES/body/right_shin.png",     "qrc:/PICTURES/body/right_foot.png",
};

// In enum order, so for these families the position tableFor returns equals the language value.
constexpr std::initializer_list<Language> kAllLanguages = {Russian, English, Turkish, Kazakh, German, French};

// Which of a family's tables serves the language: its own, or the English one when it has none.
int tableFor(int language, std::initializer_list<Language> tables)
{
    // The position of the entry being looked at, which is the table index to return. With
    // kBodyLanguages, Kazakh gives 2 and Turkish, not listed, gives 1 for English.
    int index = 0;
    // Stays 0 if a list has no English entry; the three lists above all have one.
    int english = 0;
    for (Language table : tables) {
        // Tested before the English check, so a language with a table of its own gets it.
        if (table == language)
            return index;
        // Remembered but not returned yet, because the wanted language may still follow, as Kazakh
        // does in kBodyLanguages.
        if (table == English)
            english = index;
        ++index;
    }
    // Reached for any int that is not in the list, negative or too large included, so the result
    // is a valid index whatever a caller passes.
    return english;
}

// The one place where a table cell becomes a record, so a new field in Cell has to be copied here
// to reach the screens.
void append(KeyboardSignsHolder::Layout &layout, const Cell &cell)
{
    taqKeyboardButtonData record;
    // The captions are decoded as UTF-8, so the literals must be compiled as UTF-8 too, or the
    // non-Latin letters come out garbled. A null pointer gives a null QString, which counts as
    // empty.
    record.text = QString::fromUtf8(cell.text);
    record.image = QString::fromUtf8(cell.image);
    record.kind = cell.kind;
    layout.append(record);
}

// Copies count cells that lie next to each other in memory; the caller vouches that cells holds
// that many.
KeyboardSignsHolder::Layout build(const Cell *cells, int count)
{
    KeyboardSignsHolder::Layout layout;
    // The final size is known, so the list allocates its room once.
    layout.reserve(count);
    for (int i = 0; i < count; ++i)
        append(layout, cells[i]);
    return layout;
}

// Takes the count from the array's type, so it cannot disagree with the table: N is 45 for
// kAdditional and 25 for a row of kGame. It accepts real arrays, not pointers.
template <int N>
KeyboardSignsHolder::Layout build(const Cell (&cells)[N])
{
    // With two arguments this picks the pointer overload above, not the template again.
    return build(cells, N);
}

// The family builders: one per family, each reading its table for one language.

KeyboardSignsHolder::Layout chatLayout(int language)
{
    // Worked out once, since the language stays the same for the whole layout.
    const int column = tableFor(language, kAllLanguages);
    KeyboardSignsHolder::Layout layout;
    layout.reserve(kChatCells);
    // One language's cells are not contiguous in kChat, so the loop goes down the rows and takes
    // one column; build could not be used here.
    for (const auto &row : kChat)
        append(layout, row[column]);
    return layout;
}

// Gives eight cells at either level: one control cell, six captions or characters, then backspace.
// A group found at main-layout position 1 to 6 is therefore opened by that same number as level.
KeyboardSignsHolder::Layout pieLayout(int language, int level)
{
    const int table = tableFor(language, kAllLanguages);
    KeyboardSignsHolder::Layout layout;
    // Any level outside 1 to 6 means the main layout. The test also protects the index level - 1
    // below: 0, -1 and 7 all end here.
    if (level < 1 || level > kPieGroups) {
        append(layout, kEnter);
        // The captions are plain pointers; each becomes a temporary text Cell for the call.
        for (const char *caption : kPieCaptions[table])
            append(layout, caption);
        append(layout, kBackspace);
        return layout;
    }
    // A group layout has the arrow at position 0, where the main layout has enter.
    append(layout, kArrow);
    // Levels count from 1 and the table from 0, so level 6 reads row 5.
    for (const Cell &cell : kPieGroupCells[table][level - 1])
        append(layout, cell);
    append(layout, kBackspace);
    return layout;
}

// Builds the full 65-cell grid with one block filled in and placeholders elsewhere, so the three
// layouts share the same positions.
KeyboardSignsHolder::Layout threeKeybLayout(int keyboard)
{
    // Not range-checked: keyboard must be 0, 1 or 2. The getters below pass constants.
    const ThreeKeybBlock &block = kThreeKeybBlocks[keyboard];
    KeyboardSignsHolder::Layout layout;
    layout.reserve(kThreeKeybRows * kThreeKeybColumns);
    for (int row = 0; row < kThreeKeybRows; ++row) {
        for (int column = 0; column < kThreeKeybColumns; ++column) {
            // Negative to the left of the block, and width or more to the right of it.
            const int inBlock = column - block.firstColumn;
            const bool own = inBlock >= 0 && inBlock < block.width;
            // For keyboard 2, row 1, column 10, inBlock is 10 - 8 = 2 and the entry is 1 * 5 + 2 =
            // 7, the cell "3". In the same place keyboards 0 and 1 get a placeholder.
            append(layout, own ? block.cells[row * block.width + inBlock] : kPlaceholder);
        }
    }
    return layout;
}

// The chosen row is still an array of 25 cells, so build reads its length from the type.
KeyboardSignsHolder::Layout gameLayout(int language)
{
    return build(kGame[tableFor(language, kGameLanguages)]);
}

// Like chatLayout, it walks the rows and takes one column. Turkish, German and French get the
// English names.
KeyboardSignsHolder::Layout bodyLayout(int language)
{
    const int column = tableFor(language, kBodyLanguages);
    KeyboardSignsHolder::Layout layout;
    layout.reserve(kBodyCells);
    for (const auto &row : kBody)
        append(layout, row[column]);
    return layout;
}

// Gives 16 pictures followed by the exit cell, 17 in all. The language affects the exit cell
// alone.
KeyboardSignsHolder::Layout bodyPartedLayout(int language)
{
    KeyboardSignsHolder::Layout layout;
    // These records have an empty caption, so a screen has to go by the picture path or the
    // position.
    for (const char *picture : kBodyPictures)
        append(layout, Cell(nullptr, picture, 0));
    // Borrowed from the named scheme, so both schemes have the same exit caption in a language.
    append(layout, kBody[kBodyCells - 1][tableFor(language, kBodyLanguages)]);
    return layout;
}

} // namespace

// Puts the record back in its freshly constructed state; kind 0 makes the cell selectable again.
void taqKeyboardButtonData::clear()
{
    text = QString();
    image = QString();
    kind = 0;
}

// Compares all three fields. Qt treats a null and an empty QString as equal, so a cleared text
// matches one set to "".
bool taqKeyboardButtonData::operator==(const taqKeyboardButtonData &other) const
{
    return text == other.text && image == other.image && kind == other.kind;
}

// The class has no data members, so any two instances give the same layouts.
KeyboardSignsHolder::KeyboardSignsHolder() = default;

// Thirty-six text cells with no picture and kind 0, independent of any language.
KeyboardSignsHolder::Layout KeyboardSignsHolder::getCalibrationKeyboard() const
{
    // "A" to "Z", then "a" to "j".
    Layout layout;
    for (int i = 0; i < 36; ++i) {
        taqKeyboardButtonData record;
        // The offsets are character codes. 65 is "A", so i = 25 gives 90, "Z". From 26 on the
        // offset is 71, which jumps over the six signs between the two alphabets: 26 gives 97,
        // "a", and 35 gives 106, "j".
        record.text = QString(QChar(i <= 25 ? i + 65 : i + 71));
        layout.append(record);
    }
    return layout;
}

KeyboardSignsHolder::Layout KeyboardSignsHolder::getCalibrationKeyboardWithPictures() const
{
    // The calibration window puts pictures of its own choosing on these cells.
    Layout layout;
    // Sixteen default records: no caption, no picture, and kind 0, so they are selectable and not
    // placeholders.
    for (int i = 0; i < 16; ++i)
        layout.append(taqKeyboardButtonData());
    return layout;
}

// An unknown language value is not an error here; tableFor turns it into English.
KeyboardSignsHolder::Layout KeyboardSignsHolder::getChatKeyboard(int language) const { return chatLayout(language); }
// This and the five getters below fix the language and return what getChatKeyboard gives for the
// same one.
KeyboardSignsHolder::Layout KeyboardSignsHolder::getRusChatKeyboard() const { return chatLayout(Russian); }
KeyboardSignsHolder::Layout KeyboardSignsHolder::getEngChatKeyboard() const { return chatLayout(English); }
KeyboardSignsHolder::Layout KeyboardSignsHolder::getTurChatKeyboard() const { return chatLayout(Turkish); }
KeyboardSignsHolder::Layout KeyboardSignsHolder::getKazChatKeyboard() const { return chatLayout(Kazakh); }
KeyboardSignsHolder::Layout KeyboardSignsHolder::getDeuChatKeyboard() const { return chatLayout(German); }
KeyboardSignsHolder::Layout KeyboardSignsHolder::getFraChatKeyboard() const { return chatLayout(French); }

// Does not go through tableFor. Russian takes one getter and any other value the other, and both
// build kAdditional.
KeyboardSignsHolder::Layout KeyboardSignsHolder::getAdditionalChatKeyboard(int language) const
{
    return language == Russian ? getRusAdditionalChatKeyboard() : getEngAdditionalChatKeyboard();
}
KeyboardSignsHolder::Layout KeyboardSignsHolder::getRusAdditionalChatKeyboard() const { return build(kAdditional); }
KeyboardSignsHolder::Layout KeyboardSignsHolder::getEngAdditionalChatKeyboard() const { return build(kAdditional); }

// Level 0, or any level outside 1 to 6, gives the main layout.
KeyboardSignsHolder::Layout KeyboardSignsHolder::getChatPieKeyboardMain(int language, int level) const
{
    return pieLayout(language, level);
}

// The seven named pie builders of one language.
#define TESSALINE_PIE_BUILDERS(Code, language)                                                                   \
    KeyboardSignsHolder::Layout KeyboardSignsHolder::get##Code##ChatPieKeyboardMain() const { return pieLayout(language, 0); } \
    KeyboardSignsHolder::Layout KeyboardSignsHolder::get##Code##ChatPieKeyboard1() const { return pieLayout(language, 1); }    \
    KeyboardSignsHolder::Layout KeyboardSignsHolder::get##Code##ChatPieKeyboard2() const { return pieLayout(language, 2); }    \
    KeyboardSignsHolder::Layout KeyboardSignsHolder::get##Code##ChatPieKeyboard3() const { return pieLayout(language, 3); }    \
    KeyboardSignsHolder::Layout KeyboardSignsHolder::get##Code##ChatPieKeyboard4() const { return pieLayout(language, 4); }    \
    KeyboardSignsHolder::Layout KeyboardSignsHolder::get##Code##ChatPieKeyboard5() const { return pieLayout(language, 5); }    \
    KeyboardSignsHolder::Layout KeyboardSignsHolder::get##Code##ChatPieKeyboard6() const { return pieLayout(language, 6); }

// Each line defines seven methods by pasting the code into the name: Rus and Russian give
// getRusChatPieKeyboard1, which returns pieLayout(Russian, 1). The header declares the resulting
// names one by one, so another language needs its declarations there as well as a line here.
TESSALINE_PIE_BUILDERS(Rus, Russian)
TESSALINE_PIE_BUILDERS(Eng, English)
TESSALINE_PIE_BUILDERS(Tur, Turkish)
TESSALINE_PIE_BUILDERS(Kaz, Kazakh)
TESSALINE_PIE_BUILDERS(Deu, German)
TESSALINE_PIE_BUILDERS(Fra, French)
#undef TESSALINE_PIE_BUILDERS

// The three-keyboard screen is Russian in every language.
KeyboardSignsHolder::Layout KeyboardSignsHolder::getThreeKeybChatKeyboard0(int) const { return threeKeybLayout(0); }
// The digit in the name is the block that stays enabled, here columns 4 to 7. The language
// argument has no name because it is ignored.
KeyboardSignsHolder::Layout KeyboardSignsHolder::getThreeKeybChatKeyboard1(int) const { return threeKeybLayout(1); }
KeyboardSignsHolder::Layout KeyboardSignsHolder::getThreeKeybChatKeyboard2(int) const { return threeKeybLayout(2); }
// The same layouts as the three getters above, without the unused argument.
KeyboardSignsHolder::Layout KeyboardSignsHolder::getRusThreeKeybChatKeyboard0() const { return threeKeybLayout(0); }
KeyboardSignsHolder::Layout KeyboardSignsHolder::getRusThreeKeybChatKeyboard1() const { return threeKeybLayout(1); }
KeyboardSignsHolder::Layout KeyboardSignsHolder::getRusThreeKeybChatKeyboard2() const { return threeKeybLayout(2); }

// German, French and unknown values give the English letters.
KeyboardSignsHolder::Layout KeyboardSignsHolder::getGameKeyboard(int language) const { return gameLayout(language); }
KeyboardSignsHolder::Layout KeyboardSignsHolder::getRusGameKeyboard() const { return gameLayout(Russian); }
KeyboardSignsHolder::Layout KeyboardSignsHolder::getEngGameKeyboard() const { return gameLayout(English); }
KeyboardSignsHolder::Layout KeyboardSignsHolder::getTurGameKeyboard() const { return gameLayout(Turkish); }
KeyboardSignsHolder::Layout KeyboardSignsHolder::getKazGameKeyboard() const { return gameLayout(Kazakh); }

// Turkish, German and French have no column in kBody and give the English names.
KeyboardSignsHolder::Layout KeyboardSignsHolder::getBodySchemeKeyboard(int language) const { return bodyLayout(language); }
KeyboardSignsHolder::Layout KeyboardSignsHolder::getRusBodySchemeKeyboard() const { return bodyLayout(Russian); }
KeyboardSignsHolder::Layout KeyboardSignsHolder::getEngBodySchemeKeyboard() const { return bodyLayout(English); }
// Resolves to column 2 of kBody, not 3, through the position in kBodyLanguages.
KeyboardSignsHolder::Layout KeyboardSignsHolder::getKazBodySchemeKeyboard() const { return bodyLayout(Kazakh); }

// Picks the language of the last cell; the pictures before it do not change.
KeyboardSignsHolder::Layout KeyboardSignsHolder::getBodySchemePartedKeyboard(int language) const
{
    return bodyPartedLayout(language);
}
KeyboardSignsHolder::Layout KeyboardSignsHolder::getRusBodySchemePartedKeyboard() const { return bodyPartedLayout(Russian); }
KeyboardSignsHolder::Layout KeyboardSignsHolder::getEngBodySchemePartedKeyboard() const { return bodyPartedLayout(English); }
KeyboardSignsHolder::Layout KeyboardSignsHolder::getKazBodySchemePartedKeyboard() const { return bodyPartedLayout(Kazakh); }
