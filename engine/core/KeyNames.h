// The names keys go by on their way from the platform (keyboard, gamepad,
// scripts' `key NAME`) to the game. The game only ever sees these, in lower
// case; a gamepad's buttons arrive as the keys they stand for.
#pragma once

#include <cctype>
#include <string>
#include <string_view>

namespace engine::keys {

inline constexpr const char* kSpace = "space";
inline constexpr const char* kReturn = "return";
inline constexpr const char* kEscape = "escape";
inline constexpr const char* kTab = "tab";
inline constexpr const char* kBackTab = "shift+tab";
inline constexpr const char* kLeft = "left";
inline constexpr const char* kRight = "right";
inline constexpr const char* kUp = "up";
inline constexpr const char* kDown = "down";
inline constexpr const char* kPageUp = "pageup";
inline constexpr const char* kPageDown = "pagedown";
inline constexpr const char* kPause = "pause";  // a gamepad's Start
inline constexpr const char* kQuit = "ctrl+q";

inline constexpr const char* kAll[] = {kSpace, kReturn, kEscape, kTab,      kBackTab, kLeft, kRight,
                                       kUp,    kDown,   kPageUp, kPageDown, kPause,   kQuit};

inline constexpr bool isKnown(std::string_view name) {
    for (const char* k : kAll)
        if (name == k) return true;
    return false;
}

// Whether holding the key down presses it again and again: a held arrow or Tab walks on
// through the buttons, while every other key held is one press (a held Space is one kick).
inline constexpr bool repeats(std::string_view name) {
    return name == kLeft || name == kRight || name == kUp || name == kDown || name == kTab ||
           name == kBackTab;
}

// A name as the game hears it: lower case, other spellings ("Enter", "Esc")
// turned into the engine's own.
inline std::string normalised(std::string_view name) {
    std::string s(name);
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (s == "enter") return kReturn;
    if (s == "esc") return kEscape;
    return s;
}

// Every name, space separated, for messages.
inline std::string listed() {
    std::string out;
    for (const char* k : kAll) {
        if (!out.empty()) out += ' ';
        out += k;
    }
    return out;
}

}  // namespace engine::keys
