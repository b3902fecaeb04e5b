#pragma once

#include <QList>
#include <QString>

// One cell of an on-screen grid. A cell of kind 2 keeps its place but stays disabled and takes no id.
struct taqKeyboardButtonData
{
    QString text;   // caption, and what a chat screen types; may hold a line feed
    QString image;  // "qrc:/PICTURES/..." or empty
    qint32 kind = 0; // 0 a selectable cell, 2 a disabled placeholder

    void clear();

    bool operator==(const taqKeyboardButtonData &other) const;
    bool operator!=(const taqKeyboardButtonData &other) const { return !(*this == other); }
};
Q_DECLARE_TYPEINFO(taqKeyboardButtonData, Q_MOVABLE_TYPE);

// The built-in layouts, built afresh at every call; language: 0 Russian, 1 English, 2 Turkish, 3 Kazakh,
// 4 German, 5 French. Each layout lists its cells in screen order, row by row.
class KeyboardSignsHolder
{
public:
    using Layout = QList<taqKeyboardButtonData>;

    KeyboardSignsHolder();

    Layout getCalibrationKeyboard() const;
    Layout getCalibrationKeyboardWithPictures() const;

    // Chat keyboards: 5 rows of 9.
    Layout getChatKeyboard(int language) const;
    Layout getRusChatKeyboard() const;
    Layout getEngChatKeyboard() const;
    Layout getTurChatKeyboard() const;
    Layout getKazChatKeyboard() const;
    Layout getDeuChatKeyboard() const;
    Layout getFraChatKeyboard() const;

    // Digits, signs and smileys, the same in every language.
    Layout getAdditionalChatKeyboard(int language) const;
    Layout getRusAdditionalChatKeyboard() const;
    Layout getEngAdditionalChatKeyboard() const;

    // Pie keyboards: level 0 the main layout of group captions, 1 to 6 the characters of one group.
    Layout getChatPieKeyboardMain(int language, int level) const;
    Layout getRusChatPieKeyboardMain() const;
    Layout getRusChatPieKeyboard1() const;
    Layout getRusChatPieKeyboard2() const;
    Layout getRusChatPieKeyboard3() const;
    Layout getRusChatPieKeyboard4() const;
    Layout getRusChatPieKeyboard5() const;
    Layout getRusChatPieKeyboard6() const;
    Layout getEngChatPieKeyboardMain() const;
    Layout getEngChatPieKeyboard1() const;
    Layout getEngChatPieKeyboard2() const;
    Layout getEngChatPieKeyboard3() const;
    Layout getEngChatPieKeyboard4() const;
    Layout getEngChatPieKeyboard5() const;
    Layout getEngChatPieKeyboard6() const;
    Layout getTurChatPieKeyboardMain() const;
    Layout getTurChatPieKeyboard1() const;
    Layout getTurChatPieKeyboard2() const;
    Layout getTurChatPieKeyboard3() const;
    Layout getTurChatPieKeyboard4() const;
    Layout getTurChatPieKeyboard5() const;
    Layout getTurChatPieKeyboard6() const;
    Layout getKazChatPieKeyboardMain() const;
    Layout getKazChatPieKeyboard1() const;
    Layout getKazChatPieKeyboard2() const;
    Layout getKazChatPieKeyboard3() const;
    Layout getKazChatPieKeyboard4() const;
    Layout getKazChatPieKeyboard5() const;
    Layout getKazChatPieKeyboard6() const;
    Layout getDeuChatPieKeyboardMain() const;
    Layout getDeuChatPieKeyboard1() const;
    Layout getDeuChatPieKeyboard2() const;
    Layout getDeuChatPieKeyboard3() const;
    Layout getDeuChatPieKeyboard4() const;
    Layout getDeuChatPieKeyboard5() const;
    Layout getDeuChatPieKeyboard6() const;
    Layout getFraChatPieKeyboardMain() const;
    Layout getFraChatPieKeyboard1() const;
    Layout getFraChatPieKeyboard2() const;
    Layout getFraChatPieKeyboard3() const;
    Layout getFraChatPieKeyboard4() const;
    Layout getFraChatPieKeyboard5() const;
    Layout getFraChatPieKeyboard6() const;

    // Three Russian keyboards side by side on 5 rows of 13; each layout enables one block only.
    Layout getThreeKeybChatKeyboard0(int language) const;
    Layout getThreeKeybChatKeyboard1(int language) const;
    Layout getThreeKeybChatKeyboard2(int language) const;
    Layout getRusThreeKeybChatKeyboard0() const;
    Layout getRusThreeKeybChatKeyboard1() const;
    Layout getRusThreeKeybChatKeyboard2() const;

    // The game's 25 letters.
    Layout getGameKeyboard(int language) const;
    Layout getRusGameKeyboard() const;
    Layout getEngGameKeyboard() const;
    Layout getTurGameKeyboard() const;
    Layout getKazGameKeyboard() const;

    // Body parts by name (13 cells) or by picture (17 cells), the exit cell last.
    Layout getBodySchemeKeyboard(int language) const;
    Layout getRusBodySchemeKeyboard() const;
    Layout getEngBodySchemeKeyboard() const;
    Layout getKazBodySchemeKeyboard() const;
    Layout getBodySchemePartedKeyboard(int language) const;
    Layout getRusBodySchemePartedKeyboard() const;
    Layout getEngBodySchemePartedKeyboard() const;
    Layout getKazBodySchemePartedKeyboard() const;
};
