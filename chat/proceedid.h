#pragma once

// Screen ids. 6 and 8 are the administration program's calibration screens, 13 and 14 the game's;
// they appear only in the styling table, the chat program shows nothing for them.
enum ProceedId : int {
    PROCEED_ID_NONE = -1,
    PROCEED_ID_CHAT = 0,
    PROCEED_ID_START = 1,
    PROCEED_ID_MAIN = 2,
    PROCEED_ID_CONTACTS = 3,
    PROCEED_ID_MESSAGES = 4,
    PROCEED_ID_THREE_KEYBOARD_CHAT = 5,
    PROCEED_ID_CALIBRATION = 6,
    PROCEED_ID_CHAT_PIE_LOADING = 7,
    PROCEED_ID_CALIBRATION_PIE = 8,
    PROCEED_ID_CHAT_PIE = 9,
    PROCEED_ID_NEWS = 10,
    PROCEED_ID_NEWS_FEED = 11,
    PROCEED_ID_CUSTOM = 12,
    PROCEED_ID_GAME_MAIN = 13,
    PROCEED_ID_GAME_LEVEL = 14,
    PROCEED_ID_BROWSER = 15,
    PROCEED_ID_BODY_SCHEME = 16,
    PROCEED_ID_BODY_SCHEME_PARTED = 17,
    PROCEED_ID_BLOCKED = 18,
    PROCEED_ID_NOTES = 19,
    PROCEED_ID_CHAT_NOTES = 20,
    PROCEED_ID_MEMORY_GAME = 21,
    PROCEED_ID_MEMORY_GAME_RESULT = 22,
    PROCEED_ID_MEMORY_GAME_START = 23,
};
